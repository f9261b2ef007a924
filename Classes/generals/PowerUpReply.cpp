/*
 * Uses treasures on a general and turns the reply into new card values, gold, a smaller treasure
 * stock and the statics of the result screen. Start keeps a copy of Before, Apply checks that the
 * general is still owned and calls Read, and Show hands the stored Outcome to the screen. Read is
 * static and works from its arguments and the shared game data, so it needs no request behind it.
 */
#include "generals/PowerUpReply.h"

#include "data/ZRCardData.h"
#include "data/ZRGameData.h"
#include "data/ZRTreasureData.h"
#include "generals/layerPowerUp.h"
#include "generals/layerResultGeneralUp.h"
#include "network/ZRFormBody.h"
#include "town/objInfoUser.h"

#include <algorithm>
#include <climits>

PowerUpReply* PowerUpReply::Start(layerPowerUp* screen, const Before& before) {
    if (!screen || !before.card || !before.treasure)
        return nullptr;
    auto* reply = new PowerUpReply();
    // The body and the later Read use the same copied values, so the count sent is also the count
    // removed.
    reply->m_Before = before;
    const ZRFormBody body = ZRFormBody()
                                .add("fm_mc_sq", before.card->mc_sq)
                                .add("fm_trea_sq", before.treasure->trea_sq)
                                .add("fm_trea_cnt", before.count);
    const bool sent = reply->Send(screen, kPath, body);
    reply->release();
    return sent ? reply : nullptr;
}

PowerUpReply::Outcome PowerUpReply::Read(const ZRReply& reply, const Before& before) {
    Outcome out;
    ZRGameData* data = ZRGameData::GetInst();
    // Used below without a null check: Apply has tested it, and a caller that goes straight to
    // Read must pass a general.
    ZRCardData* card = before.card;
    using R = layerResultGeneralUp;
    if (before.mode == 0) {
        // These are increments, added to the card's bonuses below, and 0 leaves a stat alone.
        const int plusStr = static_cast<int>(reply.Clamped("plus_str", -100000, 100000, 0));
        const int plusInt = static_cast<int>(reply.Clamped("plus_int", -100000, 100000, 0));
        const float minusSpd = std::clamp(reply.Float("minus_spd", 0), -100.0f, 100.0f);
        out.critical = reply.Float("critical", 0);
        // The tutorial counts as one success, whatever the reply holds.
        const int success = before.tutorial ? 1 : reply.Int("success_cnt", 0);
        R::s_nSuccessCnt = success;
        // The three blocks write to the same statics, so the last nonzero value decides what is
        // shown: with STR 5 and INT 3 both reach the card, but the result shows the INT figures
        // and text 3.
        if (plusStr != 0) {
            card->plus_str += plusStr;
            R::s_eUpgradeKind = EUPGRADE_KIND_STAT;
            R::s_fResultValue = out.critical;
            R::s_nPrevValue = before.prevValue;
            R::s_nCurValue = card->GetSTR();
            R::s_nMaxValue = card->GetMaxSTR();
            R::s_nTextNum = 2;
        }
        if (plusInt != 0) {
            card->plus_int += plusInt;
            R::s_eUpgradeKind = EUPGRADE_KIND_STAT;
            R::s_fResultValue = out.critical;
            R::s_nPrevValue = before.prevValue;
            R::s_nCurValue = card->GetINT();
            R::s_nMaxValue = card->GetMaxINT();
            R::s_nTextNum = 3;
        }
        // Speed is fractional and has float statics of its own; the integer value statics are not
        // written in this block.
        if (minusSpd != 0) {
            card->minus_spd += minusSpd;
            R::s_eUpgradeKind = EUPGRADE_KIND_SPEED;
            R::s_fResultValue = out.critical;
            R::s_fPrevSpeed = before.prevSpeed;
            R::s_fCurSpeed = card->GetSPD();
            R::s_fMaxSpeed = card->GetMaxSPD();
            R::s_nTextNum = 4;
        }
        // A reply with 0 for all three changes no stat and is shown as a failure, with the
        // critical value cleared.
        if (static_cast<float>(plusStr + plusInt) + minusSpd == 0) {
            out.critical = 0;
            R::s_eUpgradeKind = EUPGRADE_KIND_FAILED;
            R::s_fResultValue = 0;
            R::s_nPrevValue = before.prevValue;
            R::s_nCurValue = card->GetINT();
            R::s_nMaxValue = card->GetMaxINT();
            R::s_nTextNum = 3;
        }
    } else {
        // Kept for two uses: it is the fallback when the reply has no grade, so the card then
        // stays as it is, and it is the previous value on the result screen. The range 1 to 3 is
        // the one CardMarks::ValidGrade accepts.
        const int old = card->awk_grade;
        card->awk_grade = static_cast<int>(reply.Clamped("awk_grade", 1, 3, old));
        // In the tutorial the gold is not touched and goldReward stays 0.
        if (!before.tutorial) {
            out.goldReward = static_cast<int>(reply.Clamped("get_gold", 0, INT_MAX, 0));
            // The reply's balance when it has one, else the reward once.
            long long gold = 0;
            // Both branches clamp in long long before the cast to int: 2147483000 held plus a
            // reward of 1000 makes 2147484000, which is cut to INT_MAX instead of overflowing.
            if (reply.Read("mem_gold", gold))
                data->mem_gold = static_cast<int>(std::clamp<long long>(gold, 0, INT_MAX));
            else
                data->mem_gold = static_cast<int>(std::clamp<long long>(
                    static_cast<long long>(data->mem_gold) + out.goldReward, 0, INT_MAX));
            if (g_pObjInfoUser)
                g_pObjInfoUser->UpdateGold();
        }
        R::s_eUpgradeKind = EUPGRADE_KIND_AWAKE;
        R::s_fResultValue = 0;
        R::s_nPrevValue = old;
        R::s_nCurValue = card->awk_grade;
        R::s_nMaxValue = 0;
        R::s_nTextNum = 7224;
        R::s_nSuccessCnt = 0;
    }
    // Runs for both modes and for a failed try as well, so the treasures are spent either way. The
    // selection is cleared first, because the selected treasure may be the one that is removed.
    data->SetSelectTreasureData(nullptr);
    out.treasureGone = data->RemoveTreasureData(before.treasure, before.count);
    return out;
}

bool PowerUpReply::Apply(const ZRReply& reply) {
    // The general may have gone with another reply (sold, consumed).
    ZRGameData* data = ZRGameData::GetInst();
    // Tested before Read, so that a false return leaves the card, the gold and the treasures as
    // they were.
    if (!m_Before.card || !data->m_pCardList || !data->m_pCardList->contains(m_Before.card))
        return false;
    m_Outcome = Read(reply, m_Before);
    return true;
}

void PowerUpReply::Show(const ZRReply&) {
    if (auto* screen = dynamic_cast<layerPowerUp*>(Screen()))
        screen->ReplyApplied(m_Outcome);
}

void PowerUpReply::ShowFailed() {
    if (auto* screen = dynamic_cast<layerPowerUp*>(Screen()))
        screen->RequestFailed();
}
