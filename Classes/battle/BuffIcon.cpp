/*
 * Builds the icon sprites of one buff from its magic's type and formulas, and hangs them on the
 * unit's card. Create sets the magic and unit, then Init_Icons picks the pictures and MakeIcon
 * adds each sprite to the stat or the status list. Sprites have no position of their own until
 * AdjustPositions is called with a starting place. Each sprite has two holders, its parent node
 * and this object, and Remove or the destructor gives up this object's hold.
 */
#include "battle/BuffIcon.h"

#include "ZRUTIL.h"
#include "battle/BattleUnit.h"
#include "battle/BattleUnitStatus.h"
#include "battle/BattleUtil.h"
#include "data/MAGIC_DATA.h"
#include "ui/ControlUtil.h"

#include "gx/actions/DelayTime.h"
#include "gx/actions/FadeIn.h"
#include "gx/actions/Hide.h"
#include "gx/actions/RemoveSelf.h"
#include "gx/actions/RepeatForever.h"
#include "gx/actions/ScaleTo.h"
#include "gx/actions/Sequence.h"
#include "gx/actions/Show.h"
#include "gx/actions/Spawn.h"
#include "gx/scene/Animate.h"
#include "gx/scene/Sprite.h"

#include <vector>

namespace {

// Indexed by the magic type minus MAGICTYPE_CSZMB, so the order must follow the type numbers up to
// MAGICTYPE_DTHEL. A type added in that range needs an entry at the same position here.
const char* const kStatusIcons[] = {"cs_zmb.png",   "cc_prl.png",   "cc_slc.png",   "cc_stu.png",
                                    "cc_bld.png",   "cc_slp.png",   "cc_wpb.png",   "cc_cnf.png",
                                    "cc_fer.png",   "cc_knb.png",   "dt_m_fir.png", "dt_m_wat.png",
                                    "dt_m_stn.png", "dt_m_thu.png", "dt_m_psn.png", "dt_p_bld.png",
                                    "dt_p_bld.png", "dt_p_bld.png", "dt_p_bld.png", "buff_int.png"};

// One grid for both kinds of icon: perColumn places going down from top, then a new column to the
// right. The same step separates rows and columns, and statX and statusX are where each kind's
// first column stands.
struct Layout {
    int perColumn;
    float step, top, statX, statusX;
};

Layout LayoutFor(const BattleUnit* unit) {
    if (unit && unit->GetUnitType() == UnitType_Boss)
        return {10, 27, 148, -98, 100};
    return {9, 25, 108, -37, 35};
}

void Place(const std::vector<gx::Sprite*>& icons, int start, float columnX, const Layout& l) {
    for (size_t i = 0; i < icons.size(); ++i) {
        // With the non-boss layout, place 10 of the stat icons is column 10 / 9 = 1 and row 10 % 9
        // = 1, which gives x = -37 + 25 = -12 and y = 108 - 25 = 83.
        int k = start + static_cast<int>(i);
        // A negative place is moved to place 0, so a start of -1 puts the first two icons on top
        // of each other.
        if (k < 0)
            k = 0;
        icons[i]->setPosition(columnX + static_cast<float>(k / l.perColumn) * l.step,
                              l.top - static_cast<float>(k % l.perColumn) * l.step);
    }
}

} // namespace

std::string BuffIcon::StatusIconFile(int magicType) {
    // This check also keeps the index into kStatusIcons within the table.
    if (magicType < MAGICTYPE_CSZMB || magicType > MAGICTYPE_DTHEL)
        return "";
    return std::string("p_battle/boss/") + kStatusIcons[magicType - MAGICTYPE_CSZMB];
}

std::vector<std::string> BuffIcon::StatIconFiles(const MAGIC_DATA& magic) {
    std::vector<std::string> files;
    // Multiplying an attack interval slows the unit, so "*" marks a SPD debuff.
    if (!magic.magic_atk.empty())
        files.push_back(std::string("p_battle/boss/") +
                        (magic.magic_atk.find("0.") != std::string::npos ? "debuff" : "buff") + "_atk.png");
    if (!magic.magic_int.empty())
        files.push_back(std::string("p_battle/boss/") +
                        (magic.magic_int.find("0.") != std::string::npos ? "debuff" : "buff") + "_int.png");
    if (!magic.magic_spd.empty())
        files.push_back(std::string("p_battle/boss/") +
                        (magic.magic_spd.find('*') != std::string::npos ? "debuff" : "buff") + "_spd.png");
    return files;
}

BuffIcon* BuffIcon::Create(MAGIC_DATA* magic, BattleUnit* unit) {
    if (!magic || !unit)
        return nullptr;
    auto* icon = new BuffIcon();
    if (!icon->init()) {
        icon->release();
        return nullptr;
    }
    // Both pointers must be set before Init_Icons, which reads the magic and attaches sprites to
    // the unit.
    icon->m_pMagic = magic;
    icon->m_pUnit = unit;
    icon->Init_Icons();
    icon->autorelease();
    return icon;
}

BuffIcon::~BuffIcon() {
    for (auto* list : {&m_vecStatIcons, &m_vecStatusIcons})
        for (gx::Sprite* icon : *list)
            icon->release();
}

void BuffIcon::Init_Icons() {
    int type = m_pMagic->MagicType;
    std::string status = StatusIconFile(type);
    if (!status.empty())
        MakeIcon(status, true);
    // Statuses show no stat icons; damage over time may show both.
    if (type >= MAGICTYPE_CSZMB && type <= MAGICTYPE_CCKNB)
        return;
    // From MAGICTYPE_DTRID on, the status icon stands alone. Types that pass both checks also get
    // their stat icons.
    if (type >= MAGICTYPE_DTRID)
        return;
    for (const std::string& file : StatIconFiles(*m_pMagic))
        MakeIcon(file, false);
}

void BuffIcon::MakeIcon(const std::string& file, bool statusColumn) {
    gx::Sprite* sprite = gx::Sprite::create(ZRUTIL::GetResDir(0, file));
    // A missing picture keeps its place, so the layout stays the same.
    if (!sprite)
        sprite = gx::Sprite::create();
    if (!sprite)
        return;
    // The icon starts at five times its size and invisible, then shrinks and fades into place in
    // 0.2 seconds.
    sprite->setScale(5.0f);
    sprite->setOpacity(0);
    sprite->runAction(
        gx::Spawn::createWithTwoActions(gx::ScaleTo::create(0.2f, 1.0f), gx::FadeIn::create(0.2f)));
    // Without a card node the unit itself carries the icons.
    gx::Node* holder = m_pUnit->GetCardNode() ? m_pUnit->GetCardNode() : static_cast<gx::Node*>(m_pUnit);
    holder->addChild(sprite);
    // Keeps the pointers in the lists valid even if the card node drops its children first.
    sprite->retain();
    if (statusColumn) {
        m_vecStatusIcons.push_back(sprite);
        m_vecStatusFiles.push_back(file);
    } else {
        m_vecStatIcons.push_back(sprite);
        m_vecStatFiles.push_back(file);
    }
    // Only a MAGICTYPE_DEBUF magic gets the start flash, one on each of its stat icons.
    if (m_pMagic->MagicType == MAGICTYPE_DEBUF && !statusColumn) {
        gx::Sprite* start = gx::Sprite::create();
        if (!start)
            return;
        start->setPosition(12, 12);
        sprite->addChild(start);
        // The delay matches the 0.2 seconds the icon takes to shrink in. If the frames can't be
        // loaded, the sequence still ends by removing the flash sprite.
        std::vector<gx::FiniteTimeAction*> steps{gx::DelayTime::create(0.2f)};
        std::string pattern = ZRUTIL::GetResDir(0, "p_battle/effect_magic/magic_buff/buff_start_%02d.png");
        if (gx::Animate* frames = ControlUtil::CreateAnimate(pattern.c_str(), 1, 6, 1.0f / 12))
            steps.push_back(frames);
        steps.push_back(gx::RemoveSelf::create());
        start->runAction(gx::Sequence::create(steps));
    }
}

void BuffIcon::AdjustPositions(int start, bool statusColumn) {
    Layout l = LayoutFor(m_pUnit);
    if (statusColumn)
        Place(m_vecStatusIcons, start, l.statusX, l);
    else
        Place(m_vecStatIcons, start, l.statX, l);
}

void BuffIcon::Blink() {
    m_bBlink = true;
    for (auto* list : {&m_vecStatIcons, &m_vecStatusIcons}) {
        for (gx::Sprite* icon : *list) {
            // Calling Blink again replaces the running blink rather than adding a second one.
            // Stopping by tag leaves the icon's opening animation alone.
            icon->stopActionByTag(kBlinkTag);
            // One cycle lasts 0.3 seconds, 0.15 hidden and 0.15 shown.
            gx::Action* blink = gx::RepeatForever::create(
                gx::Sequence::create({gx::Hide::create(), gx::DelayTime::create(kBlinkHalf),
                                      gx::Show::create(), gx::DelayTime::create(kBlinkHalf)}));
            blink->setTag(kBlinkTag);
            icon->runAction(blink);
        }
    }
}

void BuffIcon::NoBlink() {
    m_bBlink = false;
    for (auto* list : {&m_vecStatIcons, &m_vecStatusIcons}) {
        for (gx::Sprite* icon : *list) {
            icon->stopActionByTag(kBlinkTag);
            // The blink may have been stopped in its hidden half, which would leave the icon
            // unseen.
            icon->setVisible(true);
        }
    }
}

void BuffIcon::Remove() {
    if (m_bRemoved)
        return;
    m_bRemoved = true;
    for (auto* list : {&m_vecStatIcons, &m_vecStatusIcons}) {
        for (gx::Sprite* icon : *list) {
            icon->stopAllActions();
            icon->removeFromParent();
            icon->release();
        }
        // Emptying the list stops the destructor from releasing these sprites again. The file name
        // lists are kept.
        list->clear();
    }
    if (m_pUnit) {
        // Puts the card's colour back to plain white, whatever tint it had.
        if (gx::Sprite* card = m_pUnit->GetCardSprite())
            card->setColor(gx::Color3B(255, 255, 255));
        if (BattleUnitStatus* status = m_pUnit->GetStatus())
            status->removeStatus(m_pMagic->MagicType);
    }
    // Comes last because leaving the parent can drop the last reference to this object.
    removeFromParent();
}
