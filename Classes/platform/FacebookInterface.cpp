#include "platform/FacebookInterface.h"

#include "platform/ZRFacebookInviteListener.h"

gx::Ref* FacebookInterface::s_sender = nullptr;

void FacebookInterface::sendInviteResponse(int) {
    auto* list = dynamic_cast<ZRFacebookInviteListener*>(s_sender);
    if (!list)
        return;
    // The report may close the list; it stays alive until the call returns.
    gx::RefGuard keep(s_sender);
    list->RequestKaKaoInviteSet();
}
