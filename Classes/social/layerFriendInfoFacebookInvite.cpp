// layerFriendInfoFacebook: the invitation tab: its list, the invitation
// information with the reward tiers, and the tiers' panel.

#include "social/layerFriendInfoFacebook.h"

#include "ZRTextFill.h"
#include "ZRUTIL.h"
#include "data/ZRGameData.h"
#include "data/ZRSQLite.h"
#include "network/ZRFormBody.h"
#include "social/FriendBoxes.h"
#include "social/listFriendlnvitationKaKaoEX.h"
#include "ui/Defaults.h"
#include "ui/ZR_Default.h"
#include "ui/layerMsgBox.h"

#include "gx/core/Log.h"
#include "gx/scene/Scale9Sprite.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"
#include "gx/ui/ControlEvent.h"

#include <algorithm>
#include <climits>

namespace {

// The tier boxes' x; their y is kTierY.
const float kTierX[layerFriendInfoFacebook::kTiers] = {-225.5f, -114, 0, 112, 226.5f};
constexpr float kTierY = 117.5f;
// The amounts' right edges.
const float kAmountX[layerFriendInfoFacebook::kTiers] = {-175, -63, 51, 164, 277};
// Tiers 2 to 5: the gauge pieces and the check marks.
const gx::Point kGaugeAt[layerFriendInfoFacebook::kTiers] = {
    {0, 0}, {-114, 117}, {0, 117}, {113, 117}, {226, 117}};
// Entry 0 here and in kGaugeAt is a placeholder: the panel's loop moves on from tier 0 before it
// reads either table.
const gx::Point kCheckAt[layerFriendInfoFacebook::kTiers] = {
    {0, 0}, {-113.5f, 131}, {0.5f, 131}, {113.5f, 131}, {226.5f, 131}};
// Taller reward pictures are scaled down to this height and smaller ones keep their size: a height
// of 100 gives a scale of 0.75, a height of 60 is left alone.
constexpr float kRewardHeight = 75;
// The reward type whose picture names are numbered and which gets no "x amount" label.
constexpr int kInviteReward = 6;
const gx::Color3B kCountColour(255, 204, 51);

ZRGameData* Data() {
    return ZRGameData::GetInst();
}

} // namespace

void layerFriendInfoFacebook::CreateFriendFacebookInvatitaion() {
    // The list object is made once and kept, so a second call reuses it and just asks the server
    // again.
    if (!m_pInviteList)
        m_pInviteList = new listFriendlnvitationKaKaoEX(this);
    ZRGameData* data = Data();
    // Opened again in the same run: the friends to invite come from the cache.
    if (data->m_bFacebookFriendSynced && data->m_pZRKaKaoFriendList->empty() && g_pDataDB) {
        std::vector<SNSFRIEND_DATA> cached;
        g_pDataDB->Kakao_GetFriend(ZRSQLite::KAKAO_ALLFRIEND, cached);
        for (const SNSFRIEND_DATA& record : cached) {
            // The comparison takes the low byte of frd_block alone; whatever the higher bits hold
            // does not change the result.
            const bool locked = (record.frd_block & 0xFF) == SNSFRIEND_DATA::kBlocked;
            data->m_pZRKaKaoFriendList->pushBack(
                new ST_KaKaoInvitationFriend(record, locked ? ESNS_STATE_BLOCKED : ESNS_STATE_READY));
        }
    }
    // The request goes out after the refill, because its reply marks the friends already invited
    // among the entries of that list.
    RequestInviteInfo();
}

void layerFriendInfoFacebook::RequestInviteInfo() {
    // Set before sending, so that the button of either box, the busy one below or the one
    // finish_InviteInfo shows, makes RequestRetry repeat this request and not a step of the
    // synchronisation. A good reply or the next RunStep clears it.
    m_bRetryInvite = true;
    if (!SendRequest(kInviteInfoPath, {}, GX_CALLO(layerFriendInfoFacebook::finish_InviteInfo)) &&
        layerMsgBox::s_playerMsgBox)
        layerMsgBox::s_playerMsgBox->SetEvent(this, gx::ControlEvent::TouchDown,
                                              GX_CONTROL(layerFriendInfoFacebook::RequestRetry));
}

void layerFriendInfoFacebook::finish_InviteInfo(gx::Ref* sender) {
    const ZRReply reply = TakeReplyAsIs(sender);
    ZRGameData* data = Data();
    int result = 0;
    // A reply without a "result" is treated like no reply at all. m_bRetryInvite stays set on this
    // path and on the refusal below, so the retry button comes back to RequestInviteInfo.
    if (!reply || !reply.Read("result", result)) {
        gx::log("layerFriendInfoFacebook: no usable invitation information");
        data->RequestErrorRetryMsg(this, GX_CONTROL(layerFriendInfoFacebook::RequestRetry),
                                   gx::ControlEvent::TouchDown);
        return;
    }
    if (result != 1) {
        data->RequestErrorData(result, this, GX_CONTROL(layerFriendInfoFacebook::RequestRetry),
                               gx::ControlEvent::TouchDown);
        return;
    }
    m_bRetryInvite = false;
    // The count is bounded to 0..INT_MAX before it is narrowed to int, so the tier comparisons and
    // UpdateInviteFriendCount work from a value that is not negative.
    m_nInviteCount = static_cast<int>(reply.Clamped("invite_cnt", 0, INT_MAX, 0));
    // Friends invited before: matched by the whole key.
    const std::vector<std::string> invited = reply.Texts("playerkey_list");
    // A match sets the state to sent whatever it was before, blocked included; entries whose key
    // the server does not name keep their state.
    for (ST_KaKaoInvitationFriend* entry : *data->m_pZRKaKaoFriendList)
        if (std::find(invited.begin(), invited.end(), entry->data.frd_playerkey) != invited.end())
            entry->state = ESNS_STATE_SENT;
    const ZRReply::Rows tiers = reply.List("gift_list");
    // All five tiers are written whatever the server sends. With three rows, tiers 3 and 4 are
    // read from an empty ZRReply; a sixth row would be ignored.
    for (int i = 0; i < kTiers; ++i) {
        const ZRReply tier =
            i < static_cast<int>(tiers.Count()) ? tiers.At(static_cast<size_t>(i)) : ZRReply();
        m_Tiers[i].invite_cnt = static_cast<int>(tier.Clamped("invite_cnt", 0, INT_MAX, 0));
        m_Tiers[i].reward_type = tier.Int("reward_type");
        m_Tiers[i].reward_value = static_cast<int>(tier.Clamped("reward_value", 0, INT_MAX, 0));
    }
    // This has to follow the count and the tiers, since the panel is built a single time from the
    // values they hold at this moment.
    CreateGUIFacebookInvitation();
    // The player may have changed tabs while the request was out, so the shared count is touched
    // only when the invitation tab is the one showing. The table below is created either way and
    // then shown or hidden by the same test.
    if (m_eTab == ETAB_KIND_FACEBOOK_INVITE)
        ShowCount(data->m_pZRKaKaoFriendList->size());
    if (m_pInviteList) {
        m_pInviteList->CreateTableView(this, 0, -96, gx::Size(600, 300), gx::Size(600, 70));
        m_pInviteList->show(m_eTab == ETAB_KIND_FACEBOOK_INVITE);
    }
}

// Not a pure lookup: each call for type 6 advances m_nRewardPicture, so the first such tier gets
// "invite_01" and the second "invite_02". Calling it again for the same tier would give the next
// picture. The kind is 13 for these names and 11 for the others, the empty one included.
std::string layerFriendInfoFacebook::GetRewardImgName(int rewardType, int& kind) {
    kind = 11;
    switch (rewardType) {
    case 1:
        return "gold_001";
    case 2:
        return "silver_001";
    case 3:
        return "ticket";
    case 4:
        return "union_pt";
    case 5:
        return "icon_077";
    case 7:
    case 8:
        return "nicon_021";
    case kInviteReward:
        kind = 13;
        return ZRUTIL::FillText("invite_%02d", {++m_nRewardPicture});
    default:
        return "";
    }
}

void layerFriendInfoFacebook::CreateGUIFacebookInvitation() {
    // A repeated invitation request may refill m_Tiers and the count, but the labels, gauge pieces
    // and check marks built by the first call stay as they are.
    if (m_bInvitePanelBuilt)
        return;
    m_bInvitePanelBuilt = true;
    gx::Node* frame = m_pInviteFrame;
    Defaults::MakeLabelTTF(frame, 986, {.size = 30}, gx::Point(-122, 200));
    Defaults::MakeScale9Sprite(frame, ZRUTIL::GetResDir(13, "abox_006").c_str(), gx::Size(226, 32),
                               gx::Point(162, 201), 0);
    Defaults::MakeLabelTTF(frame, 978, {.size = 30}, gx::Point(117, 201));
    m_pInviteCountLabel = Defaults::MakeLabelTTF(
        frame, ZRUTIL::FillText("%d", {m_nInviteCount}).c_str(),
        {.font = EFONT_ROLE_NUMBER, .size = 30, .colour = kCountColour}, gx::Point(217.5f, 201));
    Defaults::MakeScale9Sprite(frame, ZRUTIL::GetResDir(11, "box_021").c_str(), gx::Size(605, 124),
                               gx::Point(0.5f, 118), 0);
    for (int i = 0; i < kTiers; ++i) {
        const EV_FACEBOOK_INVITE& tier = m_Tiers[i];
        const gx::Point at(kTierX[i], kTierY);
        Defaults::MakeSprite(frame, ZRUTIL::GetResDir(13, i == kTiers - 1 ? "abox_010" : "abox_009").c_str(),
                             at);
        int kind = 11;
        // Called exactly once per tier, in tier order, because the numbered pictures depend on the
        // number of calls.
        const std::string picture = GetRewardImgName(tier.reward_type, kind);
        if (!picture.empty()) {
            // Gold and silver sit a little to the right.
            const float shift = tier.reward_type == 1 || tier.reward_type == 2 ? 3 : 0;
            m_pReward[i] = Defaults::MakeSprite(frame, ZRUTIL::GetResDir(kind, picture).c_str(),
                                                gx::Point(at.x + shift, at.y + 15));
            if (m_pReward[i]) {
                const float height = m_pReward[i]->getContentSize().height;
                if (height > kRewardHeight)
                    m_pReward[i]->setScale(kRewardHeight / height);
            }
        }
        // The amount is drawn twice, first in black and then 2 to the left with y 105.5 instead of
        // 103.5, so the black copy shows as a shadow. The order of the two calls matters, since
        // the later label must lie on top.
        if (tier.reward_type != kInviteReward) {
            const std::string amount = ZRUTIL::FillText("x %d", {tier.reward_value});
            Defaults::MakeLabelTTF(
                frame, amount.c_str(),
                {.font = EFONT_ROLE_NUMBER, .size = 24, .colour = gx::Color3B::black(), .alignment = 0x12},
                gx::Point(kAmountX[i], 103.5f));
            Defaults::MakeLabelTTF(frame, amount.c_str(),
                                   {.font = EFONT_ROLE_NUMBER, .size = 24, .alignment = 0x12},
                                   gx::Point(kAmountX[i] - 2, 105.5f));
        }
        Defaults::MakeLabelTTF(frame,
                               ZRUTIL::FillText("%d %s", {tier.invite_cnt, FriendBoxes::Text(362)}).c_str(),
                               {.size = 24}, gx::Point(at.x, at.y - 39));
        // The first tier has neither gauge piece nor check mark, so index 0 of both arrays stays
        // null.
        if (i == 0)
            continue;
        // With 12 friends invited, a tier that needs 10 shows its gauge piece and check mark and
        // one that needs 20 has them hidden. Both sprites are created in either case.
        const bool reached = m_nInviteCount >= tier.invite_cnt;
        m_pGauge[i] = Defaults::MakeSprite(frame, ZRUTIL::GetResDir(11, "abox_007").c_str(), kGaugeAt[i]);
        m_pTierCheck[i] =
            Defaults::MakeSprite(frame, ZRUTIL::GetResDir(13, "aicon_005").c_str(), kCheckAt[i]);
        if (m_pGauge[i])
            m_pGauge[i]->setVisible(reached);
        if (m_pTierCheck[i])
            m_pTierCheck[i]->setVisible(reached);
    }
    // Touches on the strip do not reach the list.
    gx::ControlButton* strip =
        ZR_Default::MakeIconButton(frame, gx::Rect(0, 0, 603, 100), gx::Size(603, 100), gx::Point(0, 108));
    if (strip) {
        strip->setTouchPriority(-3);
        strip->addHandler(this, GX_CONTROL(layerFriendInfoFacebook::BtnNothing), gx::ControlEvent::TouchDown);
    }
}

void layerFriendInfoFacebook::UpdateInviteFriendCount() {
    // The count stops at INT_MAX, as one more step would overflow a signed int.
    if (m_nInviteCount < INT_MAX)
        ++m_nInviteCount;
    // The label exists only after the panel has been built; before that the new count is just kept
    // in the member.
    if (m_pInviteCountLabel)
        m_pInviteCountLabel->setString(ZRUTIL::FillText("%d", {m_nInviteCount}));
}
