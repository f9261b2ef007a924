#pragma once
// An SNS friend who can be invited. Autoreleased when constructed; the list
// that keeps it retains it. Main thread.

#include "gx/core/Ref.h"
#include "social/SNSFRIEND_DATA.h"

class ST_KaKaoInvitationFriend : public gx::Ref {
public:
    ST_KaKaoInvitationFriend(const SNSFRIEND_DATA& data, ESNS_INVITATION_STATE state);

    SNSFRIEND_DATA data;
    ESNS_INVITATION_STATE state;
    bool selected = false;
};
