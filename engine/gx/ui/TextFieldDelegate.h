#pragma once
// What a text field asks before it attaches to or detaches from the keyboard,
// takes typed text or deletes a character; each answer may refuse. Not owned
// by the field, which stops asking once the delegate is destroyed. Main
// thread only.

#include "gx/core/WeakTarget.h"
#include <string>

namespace gx {

class TextField;

class TextFieldDelegate : public WeakTarget {
public:
    ~TextFieldDelegate() override = default;

    // False keeps the keyboard away (or on).
    virtual bool textFieldWillAttach(TextField* field) {
        (void)field;
        return true;
    }
    virtual bool textFieldWillDetach(TextField* field) {
        (void)field;
        return true;
    }
    // The text about to be added (already cut to the character limit).
    virtual bool textFieldWillInsert(TextField* field, const std::string& text) {
        (void)field;
        (void)text;
        return true;
    }
    // The last character, about to be removed.
    virtual bool textFieldWillDeleteBackward(TextField* field, const std::string& character) {
        (void)field;
        (void)character;
        return true;
    }
    // After the field attached or detached.
    virtual void textFieldAttached(TextField* field) { (void)field; }
    virtual void textFieldDetached(TextField* field) { (void)field; }
};

} // namespace gx
