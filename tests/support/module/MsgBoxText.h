#pragma once
// The texts of the live message box (layerMsgBox::s_playerMsgBox), "" without
// one, for tests that check which standard box a screen showed. Main thread.

#include "ui/layerMsgBox.h"

#include "gx/text/Label.h"

#include <string>

namespace zrtest {

inline std::string boxTitle() {
    layerMsgBox* box = layerMsgBox::s_playerMsgBox;
    return box && box->GetTitleLabel() ? box->GetTitleLabel()->getString() : "";
}

inline std::string boxText() {
    layerMsgBox* box = layerMsgBox::s_playerMsgBox;
    return box && box->GetTextLabel() ? box->GetTextLabel()->getString() : "";
}

} // namespace zrtest
