#pragma once
// An SNS friend who also plays. Autoreleased when constructed; the list that
// keeps it retains it. It takes over the reference to the leader card that
// it is given and releases it when destroyed. Main thread.

#include "gx/core/Ref.h"
#include "social/SNSFRIEND_DATA.h"

class ZRCardData;

class ST_AppKaKaoFriend : public gx::Ref {
public:
    ST_AppKaKaoFriend(const SNSFRIEND_DATA& data, ZRCardData* card, int level, long last_connect,
                      ESNS_INVITATION_STATE state);
    ~ST_AppKaKaoFriend() override;

    SNSFRIEND_DATA data;
    ZRCardData* card;
    // Server-clock seconds.
    long last_connect;
    int level;
    ESNS_INVITATION_STATE state;
};
