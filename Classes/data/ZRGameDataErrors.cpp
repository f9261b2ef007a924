// ZRGameData: the standard error boxes around server requests, all on the
// one live layerMsgBox. Each box also writes one log line naming it:
//   error box: kind 0 title 3554 text 18 buttons 3503
// (kind 0 one button, kind 1 two; "text" is a text id, or the client's own
// text in quotes; "note" is the second text of the two-button kinds; a
// callback given is named "with callback").

#include "data/ZRGameData.h"

#include "data/ZRSQLite.h"
#include "ui/DisplayText.h"
#include "ui/layerMsgBox.h"

#include "gx/core/Log.h"

#include <climits>
#include <string>

namespace {

// The text id of a refusal code; wide, so the lowest int has one too.
long long TextID(int code) {
    return code < 0 ? -static_cast<long long>(code) : code;
}

// The text of a refusal code; a code past the ids there are shows the fallback text.
std::string CodeText(int code) {
    const long long id = TextID(code);
    return ZRUI::DisplayText(id > INT_MAX ? ZRSQLite::kFallbackTextID : static_cast<int>(id));
}

const char* Callback(const gx::Ref* target) {
    return target ? " with callback" : "";
}

std::string T(int id) {
    return ZRUI::DisplayText(id);
}

layerMsgBox* OneButton(const std::string& title, const std::string& text) {
    layerMsgBox* box = layerMsgBox::sharedlayerMsgBox();
    if (box)
        box->Init(ELAYER_MSG_BOX_TYPE_OK, title.c_str(), text.c_str(), T(3503).c_str(), nullptr);
    return box;
}

} // namespace

void ZRGameData::RequestRetryMsg() {
    gx::log("error box: kind 0 title 3554 text 3796 buttons 3503");
    OneButton(T(3554), T(3796));
}

void ZRGameData::RequestErrorRetryMsg(gx::Ref* target, gx::ControlFn selector, unsigned events) {
    gx::log("error box: kind 0 title 3557 text 3665 buttons 3503%s", Callback(target));
    layerMsgBox* box = OneButton(T(3557), T(3665));
    if (box && target)
        box->SetEvent(target, events, selector);
}

void ZRGameData::RequestErrorRetryMsgYN(gx::Ref* target, gx::ControlFn yesSelector, gx::ControlFn noSelector,
                                        unsigned events) {
    gx::log("error box: kind 1 title 3557 text 3665 buttons 700 701%s", Callback(target));
    layerMsgBox* box = layerMsgBox::sharedlayerMsgBox();
    if (!box)
        return;
    box->Init(ELAYER_MSG_BOX_TYPE_YESNO, T(3557).c_str(), T(3665).c_str(), T(700).c_str(), T(701).c_str());
    if (target)
        box->SetEvent(target, events, yesSelector, noSelector);
}

void ZRGameData::RequestErrorData(const char* text) {
    // Copied first: a caller's text may sit in the text table's shared buffer,
    // which the title's look-up would overwrite.
    const std::string own = text ? text : "";
    gx::log("error box: kind 0 title 3554 text \"%s\" buttons 3503", own.c_str());
    const std::string title = T(3554);
    OneButton(title, own);
}

void ZRGameData::RequestErrorData(int code, gx::Ref* target, gx::ControlFn selector, unsigned events) {
    gx::log("error box: kind 0 title 3554 text %lld buttons 3503%s", TextID(code), Callback(target));
    layerMsgBox* box = OneButton(T(3554), CodeText(code));
    if (box && target)
        box->SetEvent(target, events, selector);
}

void ZRGameData::RequestErrorDataYN(int code, gx::Ref* target, gx::ControlFn selector, unsigned events) {
    gx::log("error box: kind 1 title 3554 text %lld note 3665 buttons 687 1056%s", TextID(code),
            Callback(target));
    layerMsgBox* box = layerMsgBox::sharedlayerMsgBox();
    if (!box)
        return;
    box->Init(ELAYER_MSG_BOX_TYPE_YESNO, T(3554).c_str(), CodeText(code).c_str(), T(3665).c_str(), T(687).c_str(),
              T(1056).c_str());
    if (target)
        box->SetEvent(target, events, selector);
}
