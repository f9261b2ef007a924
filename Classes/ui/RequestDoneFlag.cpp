/*
 * Creates the autoreleased flag and turns the worker's call-back into a Raise.
 */
#include "ui/RequestDoneFlag.h"

RequestDoneFlag* RequestDoneFlag::create() {
    auto* flag = new RequestDoneFlag();
    flag->autorelease();
    return flag;
}

void RequestDoneFlag::RequestCallback(gx::Ref* sender) {
    (void)sender;
    Raise();
}
