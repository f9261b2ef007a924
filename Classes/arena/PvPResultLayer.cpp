/*
 * Settles a finished robbery and shows its outcome: init books the silver, builds the screen from
 * the scene's battle record and then moves a running tutorial one step on. The record's win flag
 * picks the sign of the silver, the pictures, the sound and the fireworks; its kind picks the
 * reward panel and, outside the tutorials, the hub layer that OK opens. OK has three ways out,
 * tried in this order: the first-run tutorial, the page tour and the plain return to the hub.
 */
#include "arena/PvPResultLayer.h"

#include "RVP.h"
#include "SoundEffect.h"
#include "ZRUTIL.h"
#include "arena/PvPBattleData.h"
#include "arena/PvPTreasure.h"
#include "arena/PvPTreasure_CompleteTreasure.h"
#include "data/ITEM_DATA.h"
#include "data/TREASURE_DATA.h"
#include "data/ZRGameData.h"
#include "data/ZRSQLite.h"
#include "town/gsSelectOffice.h"
#include "town/layerTownSelect.h"
#include "town/objInfoUser.h"
#include "tutorial/ZRPageTutorialMgr.h"
#include "tutorial/layerPageTutoMgr.h"
#include "tutorial/layerTutoMgr.h"
#include "ui/ControlUtil.h"
#include "ui/Defaults.h"
#include "ui/DisplayText.h"
#include "ui/ParticleFirework.h"
#include "ui/ShadowLabel.h"
#include "ui/ZRCellParts.h"

#include "gx/actions/Actions.h"
#include "gx/core/Create.h"
#include "gx/scene/Director.h"
#include "gx/scene/Scene.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/texture/TextureCache.h"
#include "gx/ui/ControlButton.h"

namespace {

const gx::Color3B kNameColour(230, 190, 120);
const gx::Color3B kYellow(255, 255, 0);
const gx::Color3B kRed(255, 0, 0);
const gx::Size kThumb(104, 104);
constexpr int kWinSound = 59;
constexpr int kLossSound = 60;
constexpr int kPopupZOrder = 10;
constexpr int kTutorialTownPage = 4;

std::string Common(const char* name) {
    return ZRUTIL::GetResDir(11, name);
}

// The "box 002" panel with its bar and caption, as the opponent and reward headers have it.
void Header(gx::Node* parent, const gx::Point& at, int text) {
    gx::Node* node = Defaults::MakeNodeFrame(parent, at);
    Defaults::MakeScale9Sprite(node, gx::Rect(), gx::Rect(12, 2, 6, 14), Common("box 002").c_str(),
                               gx::Size(620, 150), gx::Point(0, -84), 0);
    Defaults::MakeSprite(node, Common("bar 003").c_str(), gx::Point(0, 0));
    Defaults::MakeScale9Sprite(node, Common("box 003").c_str(), gx::Size(200, 32), gx::Point(0, 2), 0);
    if (ShadowLabel* caption =
            ShadowLabel::Create(ZRUI::DisplayText(text).c_str(), 26, gx::Point(0, 3), gx::Color3B::white()))
        node->addChild(caption);
}

// A count of 12 becomes "12", a line break and the text of the given number, so that figure and
// caption share one label.
std::string Record(int count, int text) {
    return std::to_string(count) + "\n" + ZRUI::DisplayText(text);
}

} // namespace

PvPResultLayer* PvPResultLayer::create(PvPBattleData* data) {
    return gx::initialised(new PvPResultLayer(), &PvPResultLayer::init, data);
}

bool PvPResultLayer::init(PvPBattleData* data) {
    // The methods below use m_pData without checking it, so null is turned away here before
    // anything is built.
    if (!data || !ZRLayer::init())
        return false;
    m_pData = data;
    UpdateSilver();
    Init_Controls();
    // The first-run tutorial goes first; the page tour is stepped only when both its manager and
    // its layer exist. The step comes after Init_Controls, so the controls, the named OK button
    // among them, are already in place.
    if (g_pLayerTutoMgr)
        g_pLayerTutoMgr->NextStep();
    else if (g_pPageTutorialMgr && g_pLayerPageTutoMgr)
        g_pLayerPageTutoMgr->NextStep();
    return true;
}

void PvPResultLayer::UpdateSilver() {
    // The cast comes before the minus sign, so the negation is done in long long: a win of 500
    // gives +500, a loss of 300 gives -300. The kind is not asked, so a treasure robbery also
    // settles whatever silver its record holds. Nothing here remembers that it ran: a second call
    // would pass the same delta on again.
    const long long delta =
        m_pData->win ? m_pData->enemy.drop_silver : -static_cast<long long>(m_pData->player.drop_silver);
    // Never below nothing, whatever the server says the player lost.
    ZRGameData::GetInst()->SettleSilver(false, 0, delta);
}

void PvPResultLayer::Init_Controls() {
    m_pFrame = Defaults::MakeNodeFrame(this, RVP::GetGameCenter());
    m_pTopBar = objInfoUser::Create(gx::Point(0, 412), 1);
    if (m_pTopBar) {
        m_pTopBar->EnableTopBtn(false);
        m_pFrame->addChild(m_pTopBar, 1);
    }
    Defaults::MakeSprite(m_pFrame, ZRUTIL::GetResDir(0, "p_battle/common/bg_003.png").c_str(),
                         gx::Point(0, -63));

    const bool win = m_pData->win;
    gx::Node* result = Defaults::MakeNodeFrame(m_pFrame, gx::Point(0, 180));
    if (gx::Sprite* box = Defaults::MakeSprite(result, Common("box 007").c_str(), gx::Point(0, 0))) {
        const gx::Size size = box->getContentSize();
        // The picture is stretched from its own size to 640 by 180; one of 320 by 90 gets a scale
        // of 2 on both axes. A sprite without a size keeps its scale, since the division would be
        // by zero.
        if (size.width > 0 && size.height > 0) {
            box->setScaleX(640 / size.width);
            box->setScaleY(180 / size.height);
        }
    }
    Defaults::MakeSprite(result, ZRUTIL::GetResDir(12, win ? "battle/icon_088" : "battle/icon_089").c_str(),
                         gx::Point(-110, 20));
    Defaults::MakeLabelTTF(result, win ? kWinText : kLossText, {.size = 36}, gx::Point(-110, -60));
    Defaults::MakeSprite(result, Common(win ? "nc_sd2_3" : "nc_sd2_7").c_str(), gx::Point(170, 0));
    // OKButtonUp unloads this sound again and picks it by the same flag, so the two choices must
    // stay alike.
    SoundEffect::Player().PlaySE(win ? kWinSound : kLossSound, false);

    Header(m_pFrame, gx::Point(0, 35), 1589);
    const BattleUser& opponent = m_pData->opponent;
    gx::Node* who = Defaults::MakeNodeFrame(m_pFrame, gx::Point(0, -55));
    ZRCellParts::MakePicture(who, ZRCellParts::LeaderPicture(&opponent.m_LeaderCard), gx::Point(-242, 0),
                             kThumb);
    Defaults::MakeScale9Sprite(who, gx::Rect(), gx::Rect(13, 44, 10, 33), Common("box 006").c_str(),
                               gx::Size(347, 100), gx::Point(0, 0), 0);
    if (ShadowLabel* nick =
            ShadowLabel::Create(opponent.user_nick.c_str(), 26, gx::Point(0, 32), kNameColour))
        who->addChild(nick);
    Defaults::MakeLabelTTF(who, ZRUI::DisplayTextLF(1570).c_str(), {.size = 26, .alignment = 0x10},
                           gx::Point(-110, -13));
    // The first figure is the sum of the other two: 7 wins and 3 losses show as 10, 7 and 3.
    const int wins = m_pData->pvp_def_win;
    const int losses = m_pData->pvp_def_lose;
    Defaults::MakeLabelTTF(who, Record(wins + losses, 1590).c_str(), {.size = 26}, gx::Point(-10, -13));
    Defaults::MakeLabelTTF(who, Record(wins, 1591).c_str(), {.size = 26, .colour = kYellow},
                           gx::Point(60, -13));
    Defaults::MakeLabelTTF(who, Record(losses, 1592).c_str(), {.size = 26, .colour = kRed},
                           gx::Point(120, -13));
    Defaults::MakeSprite(who, Common("box_027").c_str(), gx::Point(240, 30));
    Defaults::MakeLabelTTF(who, ("Lv." + opponent.user_lvl).c_str(),
                           {.font = EFONT_ROLE_NUMBER, .size = 26, .colour = gx::Color3B(0, 255, 0)},
                           gx::Point(240, 32));

    Header(m_pFrame, gx::Point(0, -163), 1593);
    // Both panels draw into the space under the header just made; a kind other than kTreasure gets
    // the silver one.
    if (m_pData->kind == PvPBattleData::kTreasure)
        Init_TreasureBattleControls();
    else
        Init_SilverBattleControls();

    // Spawn runs the three sequences side by side, so each delay counts from the same moment: the
    // bursts come 0.2, 0.5 and 1.7 seconds from now, not one after the other's end.
    if (win)
        runAction(gx::Spawn::create(
            {gx::Sequence::create({gx::DelayTime::create(0.2f),
                                   gx::CallFunc::create(this, GX_CALL(PvPResultLayer::Firework1))}),
             gx::Sequence::create({gx::DelayTime::create(0.5f),
                                   gx::CallFunc::create(this, GX_CALL(PvPResultLayer::Firework2))}),
             gx::Sequence::create({gx::DelayTime::create(1.7f),
                                   gx::CallFunc::create(this, GX_CALL(PvPResultLayer::Firework3))})}));

    m_pOK = ControlUtil::CreateButton(Common("button 001").c_str(), gx::Point(0, -390), gx::Size(230, 94),
                                      this, GX_CONTROL(PvPResultLayer::OKButtonUp), 0);
    if (m_pOK) {
        m_pOK->setName("BtnPvPResultOK");
        m_pFrame->addChild(m_pOK);
    }
    // The caption is a label of its own in the frame, not a part of the button, so whoever moves
    // the button must move both. It is made even when the button could not be.
    if (ShadowLabel* ok = ShadowLabel::Create(ZRUI::DisplayText(kOKText).c_str(), 30, gx::Point(-2, -386),
                                              gx::Color3B::white()))
        m_pFrame->addChild(ok);
}

void PvPResultLayer::Init_SilverBattleControls() {
    gx::Node* node = Defaults::MakeNodeFrame(m_pFrame, gx::Point(0, -250));
    Defaults::MakeScale9Sprite(node, Common("box 013").c_str(), gx::Size(520, 80), gx::Point(0, 0), 0);
    const bool win = m_pData->win;
    // This is the record's own figure, not the difference SettleSilver really made. It is not
    // given a sign here; the word and colour at the end of the row tell a gain from a loss.
    const std::string amount = std::to_string(win ? m_pData->enemy.drop_silver : m_pData->player.drop_silver);
    // The row grows outwards from the amount, 6 units per character on either side. "12500" has 5
    // characters, so w is 30: the icon stands at -95, the caption at -160 and the closing word at
    // 110.
    const float w = 6.0f * amount.size();
    Defaults::MakeLabelTTF(node, amount.c_str(), {.size = 34}, gx::Point(-20, 0));
    Defaults::MakeLabelTTF(node, 1594, {.size = 34}, gx::Point(-w - 130, 0));
    Defaults::MakeSprite(node, Common("icon 026").c_str(), gx::Point(-w - 65, 0));
    Defaults::MakeLabelTTF(node, win ? 1599 : 1574, {.size = 34, .colour = win ? kYellow : kRed},
                           gx::Point(w + 80, 0));
}

void PvPResultLayer::Init_TreasureBattleControls() {
    gx::Node* node = Defaults::MakeNodeFrame(m_pFrame, gx::Point(0, -252));
    ITEM_DATA item;
    TREASURE_DATA treasure;
    // The second lookup needs the first, so hasTreasure also implies an open database. When a row
    // is missing, the parts drawn from it are left out, while the frame and, after a loss, the
    // loss text still appear.
    const bool hasItem = g_pDataDB && g_pDataDB->GetItemData(m_pData->item_sq, item);
    const bool hasTreasure = hasItem && g_pDataDB->GetTreasureData(item.itm_trea_sq, treasure);
    if (hasItem) {
        // The piece's picture and the row's bg_img go to the same point, one after the other. The
        // braced list holds copies of both names for the length of the loop, so the references
        // stay valid.
        for (const std::string& name : {ITEM_DATA::GetTreasurePieceImgName(item.trea_piece), item.bg_img}) {
            if (name.empty())
                continue;
            gx::Sprite* picture =
                Defaults::MakeSprite(node, ZRUTIL::GetResDir(5, name).c_str(), gx::Point(-242, 0));
            // Both pictures are brought to a width of 115 with their proportions kept: one 230
            // wide gets a scale of 0.5. A width of 0 is left alone, as it would be a division by
            // zero.
            if (picture && picture->getContentSize().width > 0)
                picture->setScale(115 / picture->getContentSize().width);
        }
    }
    Defaults::MakeScale9Sprite(node, gx::Rect(), gx::Rect(13, 44, 10, 33), Common("box 006").c_str(),
                               gx::Size(347, 100), gx::Point(0, -1), 0);
    if (hasTreasure) {
        Defaults::MakeSprite(node, PvPTreasure::GradeIcon(treasure.trea_grade).c_str(), gx::Point(-140, 30));
    }
    if (hasItem)
        if (ShadowLabel* name = ShadowLabel::Create(ZRUI::DisplayText(item.itm_nm_sq).c_str(), 26,
                                                    gx::Point(0, 30), kNameColour))
            node->addChild(name);
    // A loss ends here, so the explanation, the popup and the new treasure below belong to a win.
    if (!m_pData->win) {
        Defaults::MakeLabelTTF(node, 1575, {.size = 26}, gx::Point(0, -13));
        return;
    }
    if (hasTreasure)
        Defaults::MakeLabelTTF(node, ZRUI::DisplayTextLF(treasure.trea_expl_sq).c_str(), {.size = 24},
                               gx::Point(0, -15));
    // The popup does not depend on the two lookups above: it goes by the record's number alone,
    // and 0 or less means that no treasure was completed.
    if (m_pData->new_trea_sq > 0) {
        if (PvPTreasure_CompleteTreasure* popup =
                PvPTreasure_CompleteTreasure::Create(m_pData->new_trea_sq, nullptr))
            m_pFrame->addChild(popup, kPopupZOrder);
        // The completed treasure is entered into the game data here only while the first-run
        // tutorial's driver exists.
        if (g_pLayerTutoMgr)
            ZRGameData::GetInst()->AddTreasureData(m_pData->new_trea_sq, 1);
    }
}

// With fast set, the particles get a speed of 100 with a variance of 80, so roughly 20 to 180;
// otherwise the effect keeps the speed it came with. When no effect can be made the burst is
// simply left out.
void PvPResultLayer::Firework(unsigned count, const gx::Point& at, int preset, bool fast) {
    ParticleFirework* firework = ParticleFirework::createWithTotalParticles(count);
    if (!firework)
        return;
    firework->setPosition(at);
    firework->setColor(preset);
    if (fast) {
        firework->setSpeed(100);
        firework->setSpeedVariance(80);
    }
    m_pFrame->addChild(firework, 5);
}

void PvPResultLayer::Firework1() {
    Firework(300, gx::Point(-150, 200), 1, false);
}

void PvPResultLayer::Firework2() {
    Firework(150, gx::Point(170, 250), 2, false);
}

void PvPResultLayer::Firework3() {
    Firework(500, gx::Point(0, 330), 3, true);
}

void PvPResultLayer::OKButtonUp(gx::Ref*, unsigned) {
    // Disabled before anything else, so that a second tap cannot start the way out again.
    if (m_pOK)
        m_pOK->setEnabled(false);
    SoundEffect::Player().UnloadEffect(m_pData->win ? kWinSound : kLossSound);
    SoundEffect::Player().ReleaseSEBattle(EBATTLE_SOUND_TYPE_3);
    gx::Director* director = gx::Director::getInstance();
    if (g_pLayerTutoMgr) {
        // Both statics are set before gsSelectOffice::scene() is called, so that the hub can open
        // on the right layer and page from the start.
        gsSelectOffice::s_eStartLayerName = ESELECT_OFFICE_LAYER_STREET;
        layerTownSelect::s_nPageIndex = kTutorialTownPage;
        gx::Scene* hub = gsSelectOffice::scene();
        if (!hub)
            return;
        // The driver goes along into the hub layer and takes its overlays.
        if (gx::Node* office = hub->getChildByTag(gsSelectOffice::kSceneTag))
            g_pLayerTutoMgr->MoveInto(office);
        // The driver is pointed at the new scene and stepped on before replaceScene, while the
        // scene it comes from is still up.
        g_pLayerTutoMgr->ChangeScene(hub, true);
        g_pLayerTutoMgr->SetCenter(true);
        g_pLayerTutoMgr->NextStep();
        g_pLayerTutoMgr->EnableObjGUI(false);
        director->replaceScene(hub);
    } else if (g_pPageTutorialMgr) {
        // The tour ends over this scene; its last tap leaves it.
        if (g_pLayerPageTutoMgr)
            g_pLayerPageTutoMgr->NextStep();
    } else {
        // As in the branch above, the start layer is chosen before the hub is made; a value set
        // later would come too late for this hub.
        gsSelectOffice::s_eStartLayerName = m_pData->kind == PvPBattleData::kTreasure
                                                ? ESELECT_OFFICE_LAYER_PVP_TREASURE
                                                : ESELECT_OFFICE_LAYER_ARENA_LOBBY;
        ZRGameData::GetInst()->ForceRemoveWaitingLayer();
        gx::Scene* hub = gsSelectOffice::scene();
        if (!hub)
            return;
        director->replaceScene(hub);
    }
    // The page tour reaches this line too, although it has replaced no scene; a hub that could not
    // be made returns before it.
    gx::TextureCache::getInstance()->removeUnusedTextures();
}
