#include "social/ST_KaKaoInvitationFriend.h"

ST_KaKaoInvitationFriend::ST_KaKaoInvitationFriend(const SNSFRIEND_DATA& data, ESNS_INVITATION_STATE state)
    : data(data), state(state) {
    autorelease();
}
