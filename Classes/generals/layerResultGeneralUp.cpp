/*
 * Builds the screen that reports the outcome of one upgrade of the selected card, then hands
 * control back to the screen that opened it. init draws the shared frame, picture and name, and
 * s_eUpgradeKind picks the rest: BuildAwakening, BuildStat or a failure picture. The figures are
 * read from the statics once, while building, so later changes to them redraw nothing.
 * s_eUpgradeKind is read again on leaving, when both button handlers meet in BackParentLayer, so
 * it must keep its value while the screen is open.
 */
#include "generals/layerResultGeneralUp.h"

#include "RVP.h"
#include "SoundEffect.h"
#include "ZRUTIL.h"
#include "data/ZRCardData.h"
#include "data/ZRGameData.h"
#include "generals/UpgradeStage.h"
#include "generals/layerHPUp.h"
#include "generals/layerPowerUp.h"
#include "tutorial/ZRTutorialMgr.h"
#include "ui/Defaults.h"
#include "ui/DisplayText.h"
#include "ui/ZRCellParts.h"
#include "ui/ZR_Default.h"

#include "gx/core/Create.h"
#include "gx/scene/Scale9Sprite.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"

#include <cstdio>
#include <string>

// The statics outlive each screen, so whatever is not overwritten still holds the last result. The
// starting s_fResultValue of -1 matches no stamp, and the starting s_nTextNum of 729 lies outside
// 2 to 4, so BuildStat draws neither a stamp nor the success count from them.
int layerResultGeneralUp::s_eUpgradeKind = EUPGRADE_KIND_STAT;
float layerResultGeneralUp::s_fResultValue = -1.0f;
int layerResultGeneralUp::s_nPrevValue = -1;
int layerResultGeneralUp::s_nCurValue = -1;
int layerResultGeneralUp::s_nMaxValue = -1;
float layerResultGeneralUp::s_fPrevSpeed = 0;
float layerResultGeneralUp::s_fCurSpeed = 0;
float layerResultGeneralUp::s_fMaxSpeed = 0;
int layerResultGeneralUp::s_nTextNum = 729;
int layerResultGeneralUp::s_nSuccessCnt = 0;

namespace {

const gx::Color3B kGold(255, 204, 51);
const gx::Color3B kYellow(255, 255, 0);

std::string Common(const char* name) {
    return ZRUTIL::GetResDir(11, name);
}

std::string Lang(const char* name) {
    return ZRUTIL::GetResDir(12, name);
}

// For %f formats; Whole below is the twin for %d, since a printf-style format must match the type
// of its argument. Where the format takes one value, b stays 0 and is not printed.
std::string Printed(const char* format, double a, double b = 0) {
    return UpgradeStage::Print(format, a, b);
}

std::string Whole(const char* format, int a, int b = 0) {
    return UpgradeStage::Print(format, a, b);
}

// The card's limits at an awakening grade: STR, INT, HP and SPD.
struct Limits {
    // LimitsAt fills these by position, so their order must match its brace lists; swapping two of
    // the ints would still compile but show the wrong figures.
    int str = 0;
    int intel = 0;
    int hp = 0;
    float spd = 0;
};

// Any grade other than 2 or 3 gets the base limits, max_str and its companions.
Limits LimitsAt(const ZRCardData& card, int grade) {
    if (grade == 2)
        return {card.max_str2, card.max_int2, card.max_hp2, card.max_spd2};
    if (grade == 3)
        return {card.max_str3, card.max_int3, card.max_hp3, card.max_spd3};
    return {card.max_str, card.max_int, card.max_hp, card.max_spd};
}

} // namespace

const char* layerResultGeneralUp::StampName(float value) {
    // Exact comparison works because 1.0, 1.5 and 2.0 are exact as floats; a value slightly off,
    // such as 1.49, gets no stamp.
    if (value == 1.0f)
        return "icon_112";
    if (value == 1.5f)
        return "icon_113";
    if (value == 2.0f)
        return "icon_114";
    return "";
}

layerResultGeneralUp* layerResultGeneralUp::create() {
    return gx::initialised(new layerResultGeneralUp(), &layerResultGeneralUp::init);
}

bool layerResultGeneralUp::init() {
    if (!ZRLayer::init())
        return false;
    gx::Node* frame = Defaults::MakeNodeFrame(this, RVP::GetGameCenter());
    Defaults::MakeSprite(frame, Common("bg_001").c_str(), gx::Point(0, 0));
    const bool hp = s_eUpgradeKind == EUPGRADE_KIND_HP;
    m_pBtnBack = ZR_Default::MakeTitleAndBackButton(frame, Lang(hp ? "icon 025" : "icon_043").c_str(), false);
    // While a tutorial manager exists the back button is disabled and gets no handler, which
    // leaves the OK button as the way out.
    if (m_pBtnBack) {
        m_pBtnBack->setName("btn.resultgeneralup.back");
        if (g_pTutorialMgr)
            m_pBtnBack->setEnabled(false);
        else
            m_pBtnBack->addHandler(this, GX_CONTROL(layerResultGeneralUp::BtnBack),
                                   gx::ControlEvent::TouchDown);
    }
    Defaults::MakeSprite(frame, Common("bar 003").c_str(), gx::Point(0, 258));
    Defaults::MakeScale9Sprite(frame, Common("box 003").c_str(), gx::Size(250, 32), gx::Point(0, 258), 0);
    Defaults::MakeLabelTTF(frame, hp ? 744 : 728, {.size = 24, .colour = kYellow}, gx::Point(0, 258));
    if (gx::Scale9Sprite* panel = Defaults::MakeScale9Sprite(frame, Common("box 002").c_str(),
                                                             gx::Size(614, 428), gx::Point(0, 10), 0))
        panel->setOpacity(127);

    // The general.
    const ZRCardData* card = ZRGameData::GetInst()->m_pSelectCard;
    Defaults::MakeScale9Sprite(frame, Common("box 011").c_str(), gx::Size(258, 365), gx::Point(-162, 20), 0);
    // With no selected card the picture path and the name are both empty, and the rest of the
    // screen is still built.
    ZRCellParts::MakePicture(frame, card ? ZRUTIL::GetResDir(1, card->card_img) : std::string(),
                             gx::Point(-162, 25), gx::Size(245, 341));
    Defaults::MakeScale9Sprite(frame, Common("box 011").c_str(), gx::Size(243, 32), gx::Point(-162, -180), 0);
    bool found = false;
    const std::string name =
        card ? ZRUTIL::StringEllipsis(ZRUI::DisplayTextIfAny(card->card_nm_sq, found).c_str(), 9) : "";
    Defaults::MakeLabelTTF(frame, name.c_str(), {.size = 24}, gx::Point(-162, -180));

    // BuildAwakening dereferences the selected card without checking it, so the test in its case
    // must stay; BuildStat works from the statics alone and needs no card.
    switch (s_eUpgradeKind) {
    case EUPGRADE_KIND_AWAKE:
        if (card)
            BuildAwakening(frame);
        break;
    case EUPGRADE_KIND_FAILED:
        Defaults::MakeSprite(frame, Lang("fail").c_str(), gx::Point(150, 20), gx::Size(311.4f, 189.9f));
        break;
    case EUPGRADE_KIND_STAT:
    case EUPGRADE_KIND_SPEED:
    case EUPGRADE_KIND_HP:
        BuildStat(frame);
        break;
    default:
        break;
    }
    m_pBtnOK = ZR_Default::MakeScale9CButton(frame, Common("button 001").c_str(), gx::Size(230, 94), 704,
                                             gx::Point(0, -275), {.size = 36, .effect = EFONT_EFF_STROKE});
    if (m_pBtnOK) {
        m_pBtnOK->setName("btn.resultgeneralup.ok");
        m_pBtnOK->addHandler(this, GX_CONTROL(layerResultGeneralUp::BtnOKTouchInsideUp),
                             gx::ControlEvent::TouchDown);
    }
    return true;
}

void layerResultGeneralUp::BuildAwakening(gx::Node* frame) {
    const ZRCardData& card = *ZRGameData::GetInst()->m_pSelectCard;
    // Going from 1 to 2 compares max_str with max_str2, and from 2 to 3 compares max_str2 with
    // max_str3. Other values fall back to the base limits before and the grade 2 limits after.
    const Limits before = LimitsAt(card, s_nPrevValue == 2 ? 2 : 1);
    const Limits after = LimitsAt(card, s_nCurValue == 3 ? 3 : 2);
    const int titles[4] = {747, 748, 749, 761};
    const std::string old[4] = {Whole("%d", before.str), Whole("%d", before.intel), Whole("%d", before.hp),
                                Printed("%.02f", before.spd)};
    const std::string now[4] = {Whole("%d", after.str), Whole("%d", after.intel), Whole("%d", after.hp),
                                Printed("%.02f", after.spd)};
    for (int i = 0; i < 4; ++i) {
        // The four rows step down by 87, to y 130, 43, -44 and -131.
        const float y = 130 - 87.0f * static_cast<float>(i);
        Defaults::MakeScale9Sprite(frame, Common("box 008").c_str(), gx::Size(267, 79), gx::Point(150, y), 0);
        Defaults::MakeLabelTTF(frame, titles[i], {.size = 22, .colour = kGold}, gx::Point(150, y + 22));
        Defaults::MakeLabelTTF(frame, old[i].c_str(), {.size = 24}, gx::Point(90, y - 12));
        Defaults::MakeSprite(frame, Common("icon 024").c_str(), gx::Point(150, y - 12));
        Defaults::MakeLabelTTF(frame, now[i].c_str(), {.size = 24, .colour = kGold}, gx::Point(210, y - 12));
    }
}

void layerResultGeneralUp::BuildStat(gx::Node* frame) {
    const char* stamp = StampName(s_fResultValue);
    if (*stamp)
        m_pStamp = Defaults::MakeSprite(frame, Lang(stamp).c_str(), gx::Point(0, 60));
    const bool hp = s_eUpgradeKind == EUPGRADE_KIND_HP;
    float y = 120;
    int statName = 1024;
    // Only an s_nTextNum of 2 to 4 adds the success count box and its own stat title, for example
    // 3 + 614 = 617; otherwise, and for HP, the title stays 1024. The extra box takes y 120 and
    // pushes the other two down to 30 and -60; without it they sit at 120 and 30.
    if (!hp && s_nTextNum >= 2 && s_nTextNum <= 4) {
        Defaults::MakeScale9Sprite(frame, Common("box 008").c_str(), gx::Size(253, 73), gx::Point(150, y), 0);
        Defaults::MakeLabelTTF(frame, 57, {.size = 22, .colour = kGold}, gx::Point(150, y + 18));
        Defaults::MakeLabelTTF(frame, Whole("%d", s_nSuccessCnt).c_str(), {.size = 26},
                               gx::Point(150, y - 14));
        statName = s_nTextNum + 614;
        y -= 90;
    }
    const bool speed = s_eUpgradeKind == EUPGRADE_KIND_SPEED;
    // Speed uses the float statics with two decimals, the other kinds the int ones: 120 raised to
    // 135 with a limit of 200 reads +15 here and 135/200 in the box below.
    const std::string change =
        speed ? Printed("%.02f", s_fCurSpeed - s_fPrevSpeed) : Whole("+%d", s_nCurValue - s_nPrevValue);
    Defaults::MakeScale9Sprite(frame, Common("box 008").c_str(), gx::Size(253, 73), gx::Point(150, y), 0);
    Defaults::MakeLabelTTF(frame, statName, {.size = 22, .colour = kGold}, gx::Point(150, y + 18));
    Defaults::MakeLabelTTF(frame, change.c_str(), {.size = 26}, gx::Point(150, y - 14));
    y -= 90;
    const std::string value =
        speed ? Printed("%.02f/%.02f", s_fCurSpeed, s_fMaxSpeed) : Whole("%d/%d", s_nCurValue, s_nMaxValue);
    Defaults::MakeScale9Sprite(frame, Common("box 008").c_str(), gx::Size(253, 73), gx::Point(150, y), 0);
    Defaults::MakeLabelTTF(frame, 730, {.size = 22, .colour = kYellow}, gx::Point(150, y + 18));
    Defaults::MakeLabelTTF(frame, value.c_str(), {.size = 26, .colour = kYellow}, gx::Point(150, y - 14));
}

void layerResultGeneralUp::BackParentLayer() {
    // FreeLayerResult takes this layer off its parent, which may drop the last reference; the
    // guard keeps the object alive until this method returns.
    gx::RefGuard keep(this);
    switch (s_eUpgradeKind) {
    case EUPGRADE_KIND_STAT:
    case EUPGRADE_KIND_SPEED:
    case EUPGRADE_KIND_FAILED:
    case EUPGRADE_KIND_AWAKE:
        // With a parent of another type, or none, the cast gives null and the screen stays as it
        // is. Only an awakening calls SetMode(1), before the result is freed.
        if (auto* powerUp = dynamic_cast<layerPowerUp*>(getParent())) {
            if (s_eUpgradeKind == EUPGRADE_KIND_AWAKE)
                powerUp->SetMode(1);
            powerUp->FreeLayerResult();
        }
        break;
    case EUPGRADE_KIND_HP:
        if (auto* hpUp = dynamic_cast<layerHPUp*>(getParent()))
            hpUp->FreeLayerResult();
        break;
    default:
        break;
    }
}

void layerResultGeneralUp::BtnBack(gx::Ref*, unsigned) {
    SoundEffect::Player().PlaySE(1, false);
    BackParentLayer();
}

void layerResultGeneralUp::BtnOKTouchInsideUp(gx::Ref*, unsigned) {
    SoundEffect::Player().PlaySE(0, false);
    BackParentLayer();
}
