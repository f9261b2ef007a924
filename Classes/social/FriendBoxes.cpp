#include "social/FriendBoxes.h"

#include "ZRTextFill.h"
#include "ui/DisplayText.h"
#include "ui/layerMsgBox.h"

namespace FriendBoxes {

std::string Text(int id) {
    return ZRUI::DisplayText(id);
}

std::string Named(int id, const std::string& nick) {
    return ZRUTIL::FillText(ZRUI::DisplayText(id), {nick});
}

namespace {

layerMsgBox* Show(int type, int title, const std::string& text, const std::string* note, int button1,
                  int button2) {
    layerMsgBox* box = layerMsgBox::sharedlayerMsgBox();
    if (!box)
        return nullptr;
    const std::string b2 = button2 ? Text(button2) : std::string();
    if (note)
        box->Init(type, Text(title).c_str(), text.c_str(), note->c_str(), Text(button1).c_str(),
                  button2 ? b2.c_str() : nullptr);
    else
        box->Init(type, Text(title).c_str(), text.c_str(), Text(button1).c_str(),
                  button2 ? b2.c_str() : nullptr);
    return box;
}

} // namespace

layerMsgBox* Tell(int title, const std::string& text, int button) {
    return Show(ELAYER_MSG_BOX_TYPE_OK, title, text, nullptr, button, 0);
}

layerMsgBox* Tell(int title, const std::string& text, const std::string& note, int button) {
    return Show(ELAYER_MSG_BOX_TYPE_OK, title, text, &note, button, 0);
}

layerMsgBox* Ask(int title, const std::string& text, int yes, int no) {
    return Show(ELAYER_MSG_BOX_TYPE_YESNO, title, text, nullptr, yes, no);
}

layerMsgBox* Ask(int title, const std::string& text, const std::string& note, int yes, int no) {
    return Show(ELAYER_MSG_BOX_TYPE_YESNO, title, text, &note, yes, no);
}

} // namespace FriendBoxes
