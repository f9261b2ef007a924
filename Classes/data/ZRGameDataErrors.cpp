// ZRGameData: the standard error boxes around server requests. Until the
// message boxes exist each box is one log line naming it:
//   error box: kind 0 title 3554 text 18 buttons 3503
// (kind 0 one button, kind 1 two; "text" is a text id, or the client's own
// text in quotes; "note" is the second text of the two-button kinds; a
// callback given is named "with callback").

#include "data/ZRGameData.h"

#include "gx/core/Log.h"

namespace {

// The text id of a refusal code; wide, so the lowest int has one too.
long long TextID(int code) {
    return code < 0 ? -static_cast<long long>(code) : code;
}

const char* Callback(const gx::Ref* target) {
    return target ? " with callback" : "";
}

} // namespace

void ZRGameData::RequestRetryMsg() {
    gx::log("error box: kind 0 title 3554 text 3796 buttons 3503");
}

void ZRGameData::RequestErrorRetryMsg(gx::Ref* target, gx::ControlFn selector, unsigned events) {
    (void)selector;
    (void)events;
    gx::log("error box: kind 0 title 3557 text 3665 buttons 3503%s", Callback(target));
}

void ZRGameData::RequestErrorRetryMsgYN(gx::Ref* target, gx::ControlFn yesSelector, gx::ControlFn noSelector,
                                        unsigned events) {
    (void)yesSelector;
    (void)noSelector;
    (void)events;
    gx::log("error box: kind 1 title 3557 text 3665 buttons 700 701%s", Callback(target));
}

void ZRGameData::RequestErrorData(const char* text) {
    gx::log("error box: kind 0 title 3554 text \"%s\" buttons 3503", text ? text : "");
}

void ZRGameData::RequestErrorData(int code, gx::Ref* target, gx::ControlFn selector, unsigned events) {
    (void)selector;
    (void)events;
    gx::log("error box: kind 0 title 3554 text %lld buttons 3503%s", TextID(code), Callback(target));
}

void ZRGameData::RequestErrorDataYN(int code, gx::Ref* target, gx::ControlFn selector, unsigned events) {
    (void)selector;
    (void)events;
    gx::log("error box: kind 1 title 3554 text %lld note 3665 buttons 687 1056%s", TextID(code),
            Callback(target));
}
