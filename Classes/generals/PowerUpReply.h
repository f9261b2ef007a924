#pragma once
// The power-up request ("/commander/StatSTR_Set.php") and what its reply
// changes: the general's STR, INT or SPD bonus or its awakening grade, the
// gold an awakening pays, and the treasures spent, whether or not the
// power-up screen is still there (a record reply, ZRRecordReply). While the
// screen is in the scene a success starts its animation and a failure gives
// it its buttons back.
//
// The reply handling (Read) also serves the first-run tutorial's canned
// replies, which are never sent. The general and the treasure are the ones
// of the moment the request was made.
//
// Ownership: holds one reference to itself from Start until its reply has
// been handled; the screen is not retained (it lets go of the reply when it
// leaves). Main thread only.

#include "ui/ZRRecordReply.h"

class ZRCardData;
class ZRTreasureData;
class layerPowerUp;

class PowerUpReply : public ZRRecordReply {
public:
    static constexpr const char* kPath = "/commander/StatSTR_Set.php";

    // What the power-up works on, read when it is started.
    struct Before {
        ZRCardData* card = nullptr;
        ZRTreasureData* treasure = nullptr;
        int count = 0;
        int mode = 0; // 0 stat, 1 awakening
        int prevValue = 0;
        float prevSpeed = 0;
        bool tutorial = false;
    };
    // What the screen shows of it.
    struct Outcome {
        float critical = 0;
        int goldReward = 0;
        bool treasureGone = false;
    };

    // Sends the power-up; null, after the busy box and with nothing sent,
    // when the request slot is busy.
    static PowerUpReply* Start(layerPowerUp* screen, const Before& before);
    // The reply into the game data and the result screen's statics.
    static Outcome Read(const ZRReply& reply, const Before& before);

protected:
    bool Apply(const ZRReply& reply) override;
    void Show(const ZRReply& reply) override;
    void ShowFailed() override;

private:
    PowerUpReply() = default;

    Before m_Before;
    Outcome m_Outcome;
};
