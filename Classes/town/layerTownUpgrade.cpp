/*
 * Shows the upgrade page of one town building and carries an upgrade from the price check to the
 * closing animation. init asks the server for the building's values, and finish_UpdateJSON stores
 * them and builds the panels on the first reply or refreshes them on later ones. m_bUpgradable and
 * m_eViewMode then decide which panel shows and what the action and back buttons do.
 * StartAnimation runs a chain of callbacks: frame textures, door textures, building frames, door
 * closing, door opening. Halfway through, PointAnimation1 asks for the values again, so the page
 * ends on the new level.
 */
#include "town/layerTownUpgrade.h"

#include "RVP.h"
#include "SoundBgm.h"
#include "SoundEffect.h"
#include "ZRTextFill.h"
#include "ZRUTIL.h"
#include "data/ZRGameData.h"
#include "data/ZRSQLite.h"
#include "network/ZRFormBody.h"
#include "network/ZRNetwork.h"
#include "network/ZRRequestAPI.h"
#include "story/GuideChapterLayer.h"
#include "town/AniDoor.h"
#include "town/TownUpgradeReply.h"
#include "town/layerCountryStreet.h"
#include "town/objInfoUser.h"
#include "town/objMainButton5.h"
#include "ui/ControlUtil.h"
#include "ui/Defaults.h"
#include "ui/DisplayText.h"
#include "ui/ZR_Actions.h"
#include "ui/ZR_Default.h"
#include "ui/layerLoadingIcon.h"
#include "ui/layerMaterialMsgBox.h"
#include "ui/layerMsgBox.h"

#include "gx/actions/CallFunc.h"
#include "gx/actions/Sequence.h"
#include "gx/core/Create.h"
#include "gx/core/Log.h"
#include "gx/scene/Animate.h"
#include "gx/scene/Director.h"
#include "gx/scene/Scene.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/texture/Animation.h"
#include "gx/texture/TextureCache.h"
#include "gx/ui/ControlButton.h"

#include <algorithm>

// Set it before create(): init copies it into m_nBuilding, so a later change does not touch a page
// that already exists.
int layerTownUpgrade::s_eViewTownNum = 1;

namespace {

constexpr int kZOrder = 3;
constexpr int kUpgradeSound = 13;
constexpr int kDoneVoice = 71;
constexpr float kOpenRate = 3;
constexpr float kCloseRate = 1;
// Horizontal offsets of the slots from the middle of the information panel. If kMaterials grows
// without a new value here, the extra slot gets 0 and lies on top of the middle one.
const float kMaterialX[layerTownUpgrade::kMaterials] = {-174, 0, 174};
const gx::Color3B kWhite(255, 255, 255);
const gx::Color3B kRed(255, 0, 0);
const gx::Color3B kGoldText(255, 204, 51);
const char* const kBuildingFramePattern = "p_animation/building upgrade/building upgrade_%05d.png";
// Numbering starts at 2, so the 63 frames are the files ending in 00002 to 00064.
constexpr int kFirstBuildingFrame = 2;

// Holds what differs between the buildings when asking for and reading their values; the rest of
// the page shares one path.
struct BuildingInfo {
    const char* infoPath;
    const char* infoObject; // null: the reply itself
    const char* levelKey;
    const char* moneyKey;
    const char* costKey;
    int confirmText;
};

// Row order is the building number less one, so embassy (1) is row 0 and manufacture (4) is row 3.
// The commander's row is the one that reads gold instead of silver.
const BuildingInfo kBuildings[] = {
    {"/embassy/Emb_Upgrade.php", "emb_data", "emb_lvl", "mem_silv", "upgrade_silv", 3603},
    {"/employ/Emp_Upgrade.php", "emp_data", "emp_lvl", "mem_silv", "upgrade_silv", 3604},
    {"/commander/Comm_Upgrade.php", nullptr, "comm_lvl", "mem_gold", "upgrade_gold", 3605},
    {"/manufacture/Mf_Upgrade.php", "mnfc_data", "mnfc_lvl", "mem_silv", "upgrade_silv", 3606},
};

// Clamps before indexing: 0 gives the first row and 9 the last. A fifth row needs the limit raised
// here and in init.
const BuildingInfo& Info(int building) {
    return kBuildings[std::clamp(building, 1, 4) - 1];
}

std::string T(int id) {
    return ZRUI::DisplayText(id);
}

std::string Common(const char* name) {
    return ZRUTIL::GetResDir(11, name);
}

// Counts and money from the server are never negative here.
int ReadCount(const ZRReply& data, const char* key) {
    // The upper bound of INT_MAX keeps the cast to int from cutting off digits.
    return static_cast<int>(data.Clamped(key, 0, INT_MAX, 0));
}

gx::Label* Label(gx::Node* parent, const std::string& text, const ZRTextStyle& style,
                 const gx::Point& position) {
    return Defaults::MakeLabelTTF(parent, text.c_str(), style, position);
}

std::string LevelText(int level) {
    return ZRUTIL::FillText("LV.%d", {level});
}

} // namespace

layerTownUpgrade* layerTownUpgrade::create() {
    return gx::initialised(new layerTownUpgrade());
}

bool layerTownUpgrade::init() {
    if (!ZRLayer::init())
        return false;
    // A building outside 1..4 would index past the tables.
    m_nBuilding = std::clamp(s_eViewTownNum, 1, 4);
    setZOrder(kZOrder);
    // Sent before the frames below are made. finish_UpdateJSON works on those frames, so this
    // order counts on the reply coming in after init has returned.
    UpdateJSON();

    const gx::Point centre = RVP::GetGameCenter();
    m_pBackgroundFrame = Defaults::MakeNodeFrame(this, centre, kZOrder);
    m_pTitleFrame = Defaults::MakeNodeFrame(this, centre, kZOrder);
    // Title, panels and action button stay hidden until the first reply; before that there are no
    // values to show.
    m_pTitleFrame->setVisible(false);
    m_pInfoFrame = Defaults::MakeNodeFrame(this, centre, kZOrder);
    m_pResultFrame = Defaults::MakeNodeFrame(this, centre, kZOrder);
    m_pActionButton =
        ZR_Default::MakeScale9CButton(this, Common("button 001").c_str(), gx::Size(230, 94), 938,
                                      centre + gx::Point(3, -270), {.font = EFONT_ROLE_BOX, .size = 26});
    if (m_pActionButton)
        m_pActionButton->setName("btn.upgrade.action");
    if (m_pActionButton) {
        m_pActionButton->setZOrder(kZOrder);
        // Despite the handler's name, it runs on touch down.
        m_pActionButton->addHandler(this, GX_CONTROL(layerTownUpgrade::BtnUpgradeTouchInsideUp),
                                    gx::ControlEvent::TouchDown);
        m_pActionButton->setVisible(false);
    }
    // Over the panels and the action button.
    m_pAniFrame = Defaults::MakeNodeFrame(this, centre, kZOrder);
    m_pInfoFrame->setVisible(false);
    m_pResultFrame->setVisible(false);

    const ZRGameData* data = ZRGameData::GetInst();
    const int town = data->m_eCurTownView;
    // The background follows the town view the player is in, not m_nBuilding. The range test
    // guards the array index; outside it the page has no background picture.
    if (town >= ETOWN_VIEW_HOME && town <= ETOWN_VIEW_MANUFACTURE)
        Defaults::MakeSprite(m_pBackgroundFrame, ZRUTIL::GetResDir(7, data->m_strBuildingImg[town]).c_str(),
                             gx::Point(0, 12));
    m_pBackButton =
        ZR_Default::MakeTitleAndBackButton(m_pTitleFrame, ZRUTIL::GetResDir(12, "icon_067").c_str(), true);
    if (m_pBackButton)
        m_pBackButton->setName("btn.upgrade.back");

    const gx::Size win = gx::Director::getInstance()->getWinSize();
    // Covers the whole window and stays hidden except while the animation plays, when it takes the
    // touches meant for the buttons beneath.
    m_pBlockButton = ZR_Default::MakeIconButton(this, gx::Rect(0, 0, 10, 10), win,
                                                gx::Point(win.width / 2, win.height / 2));
    if (m_pBlockButton) {
        m_pBlockButton->setTouchPriority(-4);
        m_pBlockButton->addHandler(this, GX_CONTROL(layerTownUpgrade::BtnBlock), gx::ControlEvent::TouchDown);
        m_pBlockButton->setVisible(false);
    }
    // Paired with UnloadEffect in the destructor.
    SoundEffect::Player().PreloadEffect(kUpgradeSound);
    return true;
}

// Gives back the references the page holds. The loading icon hangs on the running scene and not on
// this page, so it has to be closed as well as released.
layerTownUpgrade::~layerTownUpgrade() {
    if (m_pLoadingIcon) {
        m_pLoadingIcon->Close();
        m_pLoadingIcon->release();
    }
    if (m_pAniDoor) {
        // Its textures may still be on their way.
        m_pAniDoor->CancelLoad();
        m_pAniDoor->release();
    }
    GX_SAFE_RELEASE(m_pBuildingAni);
    SoundEffect::Player().UnloadEffect(kUpgradeSound);
}

void layerTownUpgrade::onExit() {
    // A page that leaves while loading or animating gives the player the
    // touches, the bars and the music back.
    if (m_pLoadingIcon) {
        m_pLoadingIcon->Close();
        m_pLoadingIcon->release();
        // Cleared so that the destructor does not close and release the icon a second time.
        m_pLoadingIcon = nullptr;
    }
    // Only PlayAnimation sets this flag. Without the test, every exit would resume music and
    // enable bars that this page had not turned off.
    if (m_bAnimating)
        RestoreAfterAnimation();
    ZRLayer::onExit();
}

// Undoes what PlayAnimation switched off. It runs either at the end of the door animation or from
// onExit when the page leaves early; clearing the flag first keeps a later onExit from doing it
// again.
void layerTownUpgrade::RestoreAfterAnimation() {
    m_bAnimating = false;
    if (g_pObjInfoUser)
        g_pObjInfoUser->EnableAction(true);
    if (g_pObjMainButton5)
        g_pObjMainButton5->EnableAction(true);
    if (m_pBlockButton)
        m_pBlockButton->setVisible(false);
    SoundBgm::Player().ResumeBgm();
}

// ---- requests ----------------------------------------------------------------

void layerTownUpgrade::UpdateJSON() {
    SendRequest(Info(m_nBuilding).infoPath, {}, GX_CALLO(layerTownUpgrade::finish_UpdateJSON));
}

// Handles the first request and each refresh. Without a usable reply it returns early and the page
// keeps what it showed before.
void layerTownUpgrade::finish_UpdateJSON(gx::Ref* sender) {
    const ZRReply reply = TakeReply(sender);
    if (!reply)
        return;
    const char* object = Info(m_nBuilding).infoObject;
    // The commander's values lie directly in the reply, the other buildings' in a named object
    // inside it.
    if (!ReadReply(object ? reply.Object(object) : reply)) {
        gx::log("layerTownUpgrade: information reply without its values");
        ZRGameData::GetInst()->RequestErrorRetryMsg();
        return;
    }
    // Building numbers 1 to 4 double as town view types, which is why the cast works.
    ZRGameData::GetInst()->ChangeBuildingImg(static_cast<ETOWN_VIEWTYPE>(m_nBuilding), m_strBuildingImg);
    // The panels are made once. Later replies, such as the one PointAnimation1 asks for, only
    // refresh them.
    if (!m_bBuilt) {
        BuildPanels();
    } else {
        UpdateGUI();
    }
}

bool layerTownUpgrade::ReadReply(const ZRReply& info) {
    const BuildingInfo& b = Info(m_nBuilding);
    // The level is the one value that must be there. The test comes before any assignment, so a
    // refused reply leaves the old values whole.
    if (!info.Has(b.levelKey))
        return false;
    m_nCurLevel = ReadCount(info, b.levelKey);
    m_nMoney = ReadCount(info, b.moneyKey);
    m_nCost = ReadCount(info, b.costKey);
    m_nNextLevel = ReadCount(info, "next_lvl");
    for (int i = 0; i < kMaterials; ++i) {
        // The reply counts materials from 1: slot 0 reads mat1_sq, mat1_cnt, mat1_own and
        // mat1_nm_sq.
        const std::string n = std::to_string(i + 1);
        SMaterial m;
        // The commander's upgrade takes no materials. Its slots stay at zero, which makes
        // MaterialsSatisfied true.
        if (m_nBuilding != ETOWN_VIEW_COMMANDER) {
            m.item_sq = ReadCount(info, ("mat" + n + "_sq").c_str());
            m.need = ReadCount(info, ("mat" + n + "_cnt").c_str());
            m.own = ReadCount(info, ("mat" + n + "_own").c_str());
            m.name_sq = ReadCount(info, ("mat" + n + "_nm_sq").c_str());
        }
        // A slot without a material asks for nothing.
        if (m.item_sq == 0)
            m = SMaterial();
        m_Mat[i] = m;
    }
    if (m_nBuilding == ETOWN_VIEW_EMPLOY) {
        // The stored time changes only when the reply holds one, and a negative time is stored as
        // 0.
        int minutes = 0;
        if (info.Read("time_min", minutes))
            ZRGameData::GetInst()->emp_full_time = std::max(minutes, 0);
    }
    // Emptied first, so a reply without these keys cannot leave the picture names of the previous
    // level behind.
    m_strBuildingImg.clear();
    m_strNextBuildingImg.clear();
    info.Read("building_img", m_strBuildingImg);
    info.Read("next_building_img", m_strNextBuildingImg);
    m_nDescSq = ReadCount(info, "desc_sq");
    m_nNextDescSq = ReadCount(info, "next_desc_sq");
    // A next level of 0 means there is nothing further to buy; the result panel then shows MAX and
    // the action button leads back to the town selection.
    m_bUpgradable = m_nNextLevel != 0;
    return true;
}

void layerTownUpgrade::JSON_EmbUpgrade_Set() {
    SendUpgrade("/embassy/Emb_Upgrade_Set.php");
}

void layerTownUpgrade::JSON_EmpUpgrade_Set() {
    SendUpgrade("/employ/Emp_Upgrade_Set.php");
}

void layerTownUpgrade::JSON_CommUpgrade_Set() {
    SendUpgrade("/commander/Comm_Upgrade_Set.php");
}

void layerTownUpgrade::JSON_MfUpgrade_Set() {
    SendUpgrade("/manufacture/Mf_Upgrade_Set.php");
}

// Does not look at money or materials. BtnUpgradeTouchInsideUp checks both before it opens the
// question box that leads here.
void layerTownUpgrade::SendUpgrade(const char* path) {
    // One upgrade at a time: a second would pay twice.
    if (IsRequesting()) {
        ZRGameData::GetInst()->RequestRetryMsg();
        return;
    }
    // The reply changes the record even after the page went.
    TownUpgradeReply::Start(this, path);
}

// ---- panels ------------------------------------------------------------------

void layerTownUpgrade::BuildPanels() {
    m_bBuilt = true;
    m_pTitleFrame->setVisible(true);
    // At the highest level the information panel is left unbuilt and its pointers stay null, so
    // UpdateGUI has to test them before use.
    if (m_bUpgradable)
        BuildInfoPanel();
    BuildResultPanel();
    if (m_pActionButton)
        m_pActionButton->setVisible(true);
    if (m_bUpgradable) {
        EnableViewer(EVIEW_TOWN_UPGRADE_MODE_INFO);
        OpenAction(0.2f);
    } else {
        EnableViewer(EVIEW_TOWN_UPGRADE_MODE_RESULT);
    }
}

void layerTownUpgrade::BuildInfoPanel() {
    // The thumbnail doubles as the sign that the panel exists. UpdateGUI calls this on each
    // refresh, and without the test every call would stack another set of labels and pictures.
    if (m_pNextThumb)
        return;
    m_pNextThumb = Defaults::MakeSprite(m_pInfoFrame, ZRUTIL::GetResDir(9, m_strNextBuildingImg).c_str(),
                                        gx::Point(-160, 177.5f), gx::Size(200, 199));
    Label(m_pInfoFrame, T(907), {.size = 26, .colour = kGoldText}, gx::Point(144.5f, 240));
    Label(m_pInfoFrame, T(909), {.size = 26, .colour = kGoldText}, gx::Point(144.5f, 140));
    m_pDescLabel = Label(m_pInfoFrame, ZRUI::DisplayTextLF(m_nDescSq), {.size = 22}, gx::Point(144.5f, 191));
    m_pNextDescLabel =
        Label(m_pInfoFrame, ZRUI::DisplayTextLF(m_nNextDescSq), {.size = 22}, gx::Point(144.5f, 106));
    // The commander gets a fixed picture and text instead of slots. m_pMatSlot stays null for it,
    // and UpdateGUI skips such slots.
    if (m_nBuilding == ETOWN_VIEW_COMMANDER) {
        Defaults::MakeSprite(m_pInfoFrame, ZRUTIL::GetResDir(12, "nc_sd2_1").c_str(), gx::Point(0, -36));
        Label(m_pInfoFrame, T(746), {.size = 22}, gx::Point(0, -120));
    } else {
        for (int i = 0; i < kMaterials; ++i)
            BuildMaterialSlot(i);
    }
    Label(m_pInfoFrame, T(908), {.size = 26, .colour = kGoldText}, gx::Point(-120, -190));
    Defaults::MakeSprite(m_pInfoFrame,
                         Common(m_nBuilding == ETOWN_VIEW_COMMANDER ? "icon_079" : "icon 026").c_str(),
                         gx::Point(0, -190));
    m_pCostLabel = Label(m_pInfoFrame, Defaults::GetMoneyNumString(m_nCost, 10),
                         {.font = EFONT_ROLE_NUMBER, .alignment = 0x10}, gx::Point(40, -190));
}

// Fills one slot from m_Mat[i]. The slot node is made once and keeps its place, while its contents
// are thrown away and made anew on each call.
void layerTownUpgrade::BuildMaterialSlot(int i) {
    if (!m_pMatSlot[i])
        m_pMatSlot[i] = Defaults::MakeNodeFrame(m_pInfoFrame, gx::Point(kMaterialX[i], 0));
    gx::Node* slot = m_pMatSlot[i];
    slot->removeAllChildren();
    // The children were just removed, so the old pointers must go too; an empty slot returns early
    // and would otherwise hand out dead labels through the getters.
    m_pMatButton[i] = nullptr;
    m_pMatName[i] = m_pMatOwn[i] = m_pMatNeed[i] = nullptr;
    const SMaterial& m = m_Mat[i];
    // A control handler is not told which slot it belongs to, so each slot has a function of its
    // own.
    static const gx::ControlFn kClicks[kMaterials] = {GX_CONTROL(layerTownUpgrade::MaterialClick_1),
                                                      GX_CONTROL(layerTownUpgrade::MaterialClick_2),
                                                      GX_CONTROL(layerTownUpgrade::MaterialClick_3)};
    // Stays for an empty slot and for an item that has no record or no picture in the item table;
    // only the second case is logged.
    std::string picture = "mat_none";
    ITEM_DATA item;
    if (m.item_sq != 0) {
        if (g_pDataDB && g_pDataDB->GetItemData(m.item_sq, item) && !item.bg_img.empty())
            picture = item.bg_img;
        else
            gx::log("layerTownUpgrade: material %d is not in the item table", m.item_sq);
    }
    m_pMatButton[i] = ControlUtil::CreateButton(ZRUTIL::GetResDir(6, picture).c_str(), gx::Point(0, -36),
                                                gx::Size(100, 100), this, kClicks[i], 0);
    if (m_pMatButton[i]) {
        // Gives btn.upgrade.material0 to btn.upgrade.material2; adding to '0' works for single
        // digits only.
        m_pMatButton[i]->setName(std::string("btn.upgrade.material") + static_cast<char>('0' + i));
        slot->addChild(m_pMatButton[i]);
    }
    // An empty slot ends here, with a picture but no name and no counts.
    if (m.item_sq == 0)
        return;
    m_pMatName[i] = Label(slot, T(m.name_sq), {.size = 20, .colour = kGoldText}, gx::Point(0, -111));
    // The owned and needed counts are two labels at the same point with different alignment, so
    // they read as one text such as 3/5 while only the owned part changes colour.
    m_pMatOwn[i] = Label(slot, ZRUTIL::FillText("%d", {m.own}),
                         {.font = EFONT_ROLE_NUMBER, .size = 24, .alignment = 0x12}, gx::Point(0, -140));
    m_pMatNeed[i] = Label(slot, ZRUTIL::FillText("/%d", {m.need}),
                          {.font = EFONT_ROLE_NUMBER, .size = 24, .alignment = 0x10}, gx::Point(0, -140));
    // Owning 3 of 5 blinks between red and white; owning exactly 5 of 5 does not.
    if (m.own < m.need && m_pMatOwn[i]) {
        m_pMatOwn[i]->setColor(kRed);
        ZR_Actions::TextLoopTintTo(m_pMatOwn[i], 0.5f, kRed, kWhite);
    }
}

// Built even when the page opens on the information panel, because PointAnimation1 switches to it
// after an upgrade. The empty labels are filled by the call at the end.
void layerTownUpgrade::BuildResultPanel() {
    Label(m_pResultFrame, T(939), {.size = 30}, gx::Point(0, 240));
    // At the highest level the reply may name no next picture; the current building is shown then.
    const std::string& thumb = m_strNextBuildingImg.empty() ? m_strBuildingImg : m_strNextBuildingImg;
    m_pResultThumb = Defaults::MakeSprite(m_pResultFrame, ZRUTIL::GetResDir(10, thumb).c_str(),
                                          gx::Point(-139, 21), gx::Size(304, 302));
    Label(m_pResultFrame, T(940), {.size = 24, .colour = kGoldText}, gx::Point(150, 160));
    Label(m_pResultFrame, T(941), {.size = 24, .colour = kGoldText}, gx::Point(150, 80));
    Label(m_pResultFrame, T(942), {.size = 24, .colour = kGoldText}, gx::Point(150, -40));
    m_pLevelFrom = Label(m_pResultFrame, "", {.font = EFONT_ROLE_NUMBER, .size = 26}, gx::Point(90, 125));
    m_pArrowIcon = Defaults::MakeSprite(m_pResultFrame, Common("icon_054").c_str(), gx::Point(150, 125));
    m_pLevelTo = Label(m_pResultFrame, "", {.font = EFONT_ROLE_NUMBER, .size = 26}, gx::Point(210, 125));
    m_pResultDesc = Label(m_pResultFrame, "", {.size = 20}, gx::Point(150, 40));
    m_pResultNextDesc = Label(m_pResultFrame, "", {.size = 20}, gx::Point(150, -80));
    UpdateResultPanel();
}

void layerTownUpgrade::UpdateResultPanel() {
    if (!m_pLevelTo)
        return;
    // With a next level of 5 the labels read LV.4 and LV.5. At the highest level, say 7, they read
    // LV.7 and MAX.
    if (m_bUpgradable) {
        m_pLevelFrom->setString(LevelText(m_nNextLevel - 1));
        m_pLevelTo->setString(LevelText(m_nNextLevel));
    } else {
        m_pLevelFrom->setString(LevelText(m_nCurLevel));
        m_pLevelTo->setString("MAX");
    }
    m_pResultDesc->setString(ZRUI::DisplayTextLF(m_nDescSq));
    // At the highest level there is no next description, so the current one moves to the lower
    // label and the upper one is hidden.
    m_pResultDesc->setVisible(m_bUpgradable);
    m_pResultNextDesc->setString(ZRUI::DisplayTextLF(m_bUpgradable ? m_nNextDescSq : m_nDescSq));
    const std::string& thumb = m_strNextBuildingImg.empty() ? m_strBuildingImg : m_strNextBuildingImg;
    // A picture that cannot be loaded leaves the old one in place.
    if (gx::Texture2D* texture = gx::TextureCache::getInstance()->addImage(ZRUTIL::GetResDir(10, thumb)))
        m_pResultThumb->setTexture(texture);
}

void layerTownUpgrade::UpdateGUI() {
    // Makes the panel if the first reply allowed no upgrade but this one does; otherwise it
    // returns at once.
    if (m_bUpgradable)
        BuildInfoPanel();
    // Both description labels are made in the same call, so testing one covers the other.
    if (m_pDescLabel) {
        m_pDescLabel->setString(ZRUI::DisplayTextLF(m_nDescSq));
        m_pNextDescLabel->setString(ZRUI::DisplayTextLF(m_nNextDescSq));
    }
    if (m_pNextThumb) {
        if (gx::Texture2D* texture =
                gx::TextureCache::getInstance()->addImage(ZRUTIL::GetResDir(8, m_strNextBuildingImg)))
            m_pNextThumb->setTexture(texture);
    }
    if (m_pCostLabel)
        m_pCostLabel->setString(Defaults::GetMoneyNumString(m_nCost, 10));
    for (int i = 0; i < kMaterials; ++i) {
        if (!m_pMatSlot[i])
            continue;
        BuildMaterialSlot(i);
        // Hides the materials once the last upgrade has been bought.
        m_pMatSlot[i]->setVisible(m_bUpgradable);
    }
    UpdateResultPanel();
}

void layerTownUpgrade::EnableViewer(int mode) {
    // Any value other than RESULT counts as INFO, so m_eViewMode holds one of the two modes and
    // exactly one panel is visible.
    m_eViewMode = mode == EVIEW_TOWN_UPGRADE_MODE_RESULT ? mode : EVIEW_TOWN_UPGRADE_MODE_INFO;
    const bool info = m_eViewMode == EVIEW_TOWN_UPGRADE_MODE_INFO;
    m_pInfoFrame->setVisible(info);
    m_pResultFrame->setVisible(!info);
    // One button serves both panels; its title has to change with the mode, because
    // BtnUpgradeTouchInsideUp acts by it.
    if (m_pActionButton)
        m_pActionButton->setTitleForState(T(info ? 938 : 19), gx::ControlState::Normal);
}

// Slides the title in from 640 to the left and the information panel from 640 to the right. The
// result panel is not moved, so EnableViewer has to choose the information panel first.
void layerTownUpgrade::OpenAction(float seconds) {
    const gx::Point centre = RVP::GetGameCenter();
    // A slide still running would go on moving the frames after they are put at their starting
    // places.
    m_pTitleFrame->stopAllActions();
    m_pInfoFrame->stopAllActions();
    m_pTitleFrame->setPosition(centre - gx::Point(kSlide, 0));
    m_pInfoFrame->setPosition(centre + gx::Point(kSlide, 0));
    ZR_Actions::MoveToEaseOut(m_pTitleFrame, seconds, centre, kOpenRate);
    ZR_Actions::MoveToEaseOut(m_pInfoFrame, seconds, centre, kOpenRate);
}

void layerTownUpgrade::SwapToInfo() {
    UpdateResultPanel();
    ZR_Actions::MoveByEaseOut(m_pTitleFrame, 0.2f, gx::Point(-kSlide, 0), kCloseRate, this,
                              GX_CALL(layerTownUpgrade::EndSwapToInfo));
    ZR_Actions::MoveByEaseOut(m_pResultFrame, 0.2f, gx::Point(2 * kSlide, 0), kCloseRate);
}

void layerTownUpgrade::EndSwapToInfo() {
    // The slide moved the panel by 1280 from where it stood, so it goes back to the centre before
    // it is hidden; further slides would otherwise add up.
    m_pResultFrame->setPosition(RVP::GetGameCenter());
    EnableViewer(EVIEW_TOWN_UPGRADE_MODE_INFO);
    OpenAction(0.2f);
}

void layerTownUpgrade::CloseAction(float seconds, gx::Ref* target, gx::CallFn selector) {
    // Going back from a result with a next level only returns to the information panel. The page
    // stays open and target->selector() is not called, so a caller must not take CloseAction as a
    // promise to close.
    if (m_eViewMode == EVIEW_TOWN_UPGRADE_MODE_RESULT && m_bUpgradable) {
        SwapToInfo();
        return;
    }
    gx::Node* panel = m_eViewMode == EVIEW_TOWN_UPGRADE_MODE_INFO ? m_pInfoFrame : m_pResultFrame;
    const float panelSlide = panel == m_pInfoFrame ? kSlide : 2 * kSlide;
    // The callback hangs on the title's slide alone. The panel's takes equally long, so the caller
    // hears once and not twice.
    ZR_Actions::MoveByEaseOut(m_pTitleFrame, seconds, gx::Point(-kSlide, 0), kCloseRate, target, selector);
    ZR_Actions::MoveByEaseOut(panel, seconds, gx::Point(panelSlide, 0), kCloseRate);
}

// ---- buttons -----------------------------------------------------------------

bool layerTownUpgrade::MaterialsSatisfied() const {
    for (const SMaterial& m : m_Mat) {
        // Empty slots are passed over, and owning exactly the needed count is enough.
        if (m.item_sq != 0 && m.own < m.need)
            return false;
    }
    return true;
}

// On the result panel the button moves on: to the town selection at the highest level, otherwise
// to the next upgrade. On the information panel it checks money first, then materials, and only
// then asks for confirmation.
void layerTownUpgrade::BtnUpgradeTouchInsideUp(gx::Ref*, unsigned) {
    SoundEffect::Player().PlaySE(0, false);
    if (m_eViewMode == EVIEW_TOWN_UPGRADE_MODE_RESULT) {
        if (!m_bUpgradable) {
            // Under a parent of another type the cast gives null and the touch does nothing.
            if (auto* street = dynamic_cast<layerCountryStreet*>(getParent()))
                street->NewLayer(ELAYER_NAME_STREET_TOWN_SELECT);
            return;
        }
        SwapToInfo();
        return;
    }
    // Touches during a running request are dropped, since its reply may change the values tested
    // below.
    if (!m_bUpgradable || IsRequesting())
        return;
    const ZRGameData* data = ZRGameData::GetInst();
    const bool commander = m_nBuilding == ETOWN_VIEW_COMMANDER;
    // Reads the player's record and not m_nMoney from the last reply. Gold counts together with
    // bonus gold; widening before the addition keeps two large amounts from overflowing int.
    const long long have =
        commander ? static_cast<long long>(data->mem_gold) + data->mem_bonus_gold : data->mem_silv;
    const long long left = have - m_nCost;
    // With 300 against a cost of 500, left is -200 and the message names the missing 200. Having
    // exactly the cost passes.
    if (left < 0) {
        layerMsgBox* box = layerMsgBox::sharedlayerMsgBox();
        if (box) {
            const std::string text = ZRUTIL::FillText(T(commander ? 3601 : 3602), {static_cast<int>(-left)});
            box->Init(ELAYER_MSG_BOX_TYPE_OK, T(3554).c_str(), text.c_str(), T(3503).c_str(), nullptr);
        }
        return;
    }
    if (MaterialsSatisfied()) {
        layerMsgBox* box = layerMsgBox::sharedlayerMsgBox();
        if (box) {
            box->Init(ELAYER_MSG_BOX_TYPE_YESNO, T(3554).c_str(), T(Info(m_nBuilding).confirmText).c_str(),
                      T(3504).c_str(), T(3505).c_str());
            box->SetEvent(this, gx::ControlEvent::TouchDown, GX_CONTROL(layerTownUpgrade::MsgBoxBtnYes));
        }
        return;
    }
    // Reached when the money is enough but a material is short, so never for the commander.
    layerMaterialMsgBox* box = layerMaterialMsgBox::sharedMaterialImgMsgBox();
    if (!box)
        return;
    // Empty slots keep a null texture and go to the box with counts of 0.
    gx::Texture2D* textures[kMaterials] = {};
    for (int i = 0; i < kMaterials; ++i) {
        if (m_Mat[i].item_sq == 0)
            continue;
        ITEM_DATA item;
        std::string picture = "mat_none";
        if (g_pDataDB && g_pDataDB->GetItemData(m_Mat[i].item_sq, item) && !item.bg_img.empty())
            picture = item.bg_img;
        textures[i] = gx::TextureCache::getInstance()->addImage(ZRUTIL::GetResDir(6, picture));
    }
    box->Init(T(3554).c_str(), T(3600).c_str(), textures[0], m_Mat[0].own, m_Mat[0].need, textures[1],
              m_Mat[1].own, m_Mat[1].need, textures[2], m_Mat[2].own, m_Mat[2].need);
}

void layerTownUpgrade::MsgBoxBtnYes(gx::Ref*, unsigned) {
    switch (m_nBuilding) {
    case ETOWN_VIEW_EMBASSY:
        JSON_EmbUpgrade_Set();
        break;
    case ETOWN_VIEW_EMPLOY:
        JSON_EmpUpgrade_Set();
        break;
    case ETOWN_VIEW_COMMANDER:
        JSON_CommUpgrade_Set();
        break;
    // m_nBuilding is clamped to 1..4 in init, so only manufacture is left for this branch.
    default:
        JSON_MfUpgrade_Set();
        break;
    }
}

void layerTownUpgrade::MaterialClick_1(gx::Ref*, unsigned) {
    ShowItemGuide(m_Mat[0].item_sq);
}

void layerTownUpgrade::MaterialClick_2(gx::Ref*, unsigned) {
    ShowItemGuide(m_Mat[1].item_sq);
}

void layerTownUpgrade::MaterialClick_3(gx::Ref*, unsigned) {
    ShowItemGuide(m_Mat[2].item_sq);
}

void layerTownUpgrade::ShowItemGuide(int item_sq) {
    // One guide at a time: m_pGuide is set while one is open, and BtnGuideBack clears it.
    if (m_pGuide)
        return;
    GuideChapterLayer* guide = GuideChapterLayer::Create(EGUIDE_TYPE_MATERIAL, item_sq);
    if (!guide)
        return;
    if (gx::ControlButton* back = guide->GetBackButton())
        back->addHandler(this, GX_CONTROL(layerTownUpgrade::BtnGuideBack), gx::ControlEvent::TouchUpInside);
    addChild(guide, 10);
    // Not retained; the guide lives as a child of this page.
    m_pGuide = guide;
    // Nothing of the page under the guide takes a touch.
    for (gx::Node* frame : {m_pTitleFrame, m_pInfoFrame})
        if (frame)
            frame->setVisible(false);
}

// Forgets the guide, so another can be opened, and shows the frames again. Which panel is seen
// still depends on m_eViewMode, because the result frame was not touched.
void layerTownUpgrade::BtnGuideBack(gx::Ref*, unsigned) {
    m_pGuide = nullptr;
    for (gx::Node* frame : {m_pTitleFrame, m_pInfoFrame})
        if (frame)
            frame->setVisible(true);
}

// Does nothing: the block button only has to take the touch.
void layerTownUpgrade::BtnBlock(gx::Ref*, unsigned) {}

// ---- the animation -----------------------------------------------------------

void layerTownUpgrade::StartAnimation() {
    // A second upgrade on the same page finds the frames loaded and plays at once.
    if (m_pBuildingAni) {
        PlayAnimation();
        return;
    }
    if (!m_pAniDoor)
        m_pAniDoor = new AniDoor();
    if (!m_pLoadingIcon) {
        m_pLoadingIcon = layerLoadingIcon::create();
        if (m_pLoadingIcon) {
            // The scene owns the icon as a child; the extra reference keeps the pointer valid
            // until the page closes it.
            m_pLoadingIcon->retain();
            if (gx::Scene* scene = gx::Director::getInstance()->getRunningScene())
                scene->addChild(m_pLoadingIcon, 100);
        }
    }
    // TextureLoaded counts up from here to 63, so the reset must come before the first request.
    m_nFrameCount = 0;
    for (int n = kFirstBuildingFrame; n < kFirstBuildingFrame + kBuildingFrames; ++n)
        gx::TextureCache::getInstance()->addImageAsync(
            ZRUTIL::GetResDir(0, ZRUTIL::FillText(kBuildingFramePattern, {n})), this,
            GX_CALLO(layerTownUpgrade::TextureLoaded));
}

void layerTownUpgrade::TextureLoaded(gx::Ref*) {
    // A page that left loads no more.
    if (++m_nFrameCount == kBuildingFrames && m_pAniDoor && isRunning())
        m_pAniDoor->LoadConstructionAsyncTexture(this, GX_CALL(layerTownUpgrade::EndLoadTexture));
}

// Runs once the door's textures are in. The frames are taken from files already loaded by
// TextureLoaded's round, so building the animation here need not wait for them.
void layerTownUpgrade::EndLoadTexture() {
    if (m_pLoadingIcon) {
        m_pLoadingIcon->Close();
        m_pLoadingIcon->release();
        m_pLoadingIcon = nullptr;
    }
    gx::Animation* animation = gx::Animation::create();
    for (int n = kFirstBuildingFrame; n < kFirstBuildingFrame + kBuildingFrames; ++n) {
        const std::string path = ZRUTIL::GetResDir(0, ZRUTIL::FillText(kBuildingFramePattern, {n}));
        // A missing frame is logged and left out, which makes the animation shorter but does not
        // stop it.
        if (!animation->addSpriteFrameWithFile(path))
            gx::log("layerTownUpgrade: no frame %s", path.c_str());
    }
    // 63 frames at a twelfth of a second each last 5.25 seconds.
    animation->setDelayPerUnit(kFrameDelay);
    // Kept for later upgrades on this page; the destructor releases it.
    animation->retain();
    m_pBuildingAni = animation;
    m_pAniDoor->LoadConstruction();
    PlayAnimation();
}

void layerTownUpgrade::PlayAnimation() {
    // Frames that arrive after the page left play nothing.
    if (!isRunning())
        return;
    // Set before anything is switched off, so that onExit restores the bars, touches and music if
    // the page leaves midway.
    m_bAnimating = true;
    if (m_pBlockButton)
        m_pBlockButton->setVisible(true);
    if (g_pObjInfoUser)
        g_pObjInfoUser->EnableAction(false);
    if (g_pObjMainButton5)
        g_pObjMainButton5->EnableAction(false);
    m_pAniFrame->setVisible(true);
    // Made once and reused; PointAnimation2 hides it, hence the call that shows it again below.
    if (!m_pAniSprite) {
        m_pAniSprite = Defaults::MakeSprite(m_pAniFrame, nullptr, gx::Point(0, 0));
        m_pAniSprite->setScale(2.0f);
    }
    m_pAniSprite->setVisible(true);
    m_pAniSprite->stopAllActions();
    // With no frame loaded the door starts straight away, so the page still reaches
    // EndDoorAnimation and gives the touches back.
    if (m_pBuildingAni->getFrames().empty()) {
        EndAnimation();
    } else {
        m_pAniSprite->runAction(
            gx::Sequence::create({gx::Animate::create(m_pBuildingAni),
                                  gx::CallFunc::create(this, GX_CALL(layerTownUpgrade::EndAnimation))}));
    }
    SoundBgm::Player().PauseBgm();
    SoundEffect::Player().PlaySE(kUpgradeSound, false);
}

// Hands the door both middle steps: PointAnimation1 changes the page and PointAnimation2 opens the
// door again.
void layerTownUpgrade::EndAnimation() {
    m_pAniDoor->CloseDoor(m_pAniFrame, 0, this, GX_CALL(layerTownUpgrade::PointAnimation1),
                          GX_CALL(layerTownUpgrade::PointAnimation2));
}

void layerTownUpgrade::PointAnimation1() {
    // The reply comes later and reaches the panels through UpdateGUI; until then the result panel
    // switched on below holds the earlier values.
    UpdateJSON();
    // Slides may have left the frames off centre, so they are stopped and put back before the
    // result shows.
    m_pTitleFrame->stopAllActions();
    m_pResultFrame->stopAllActions();
    m_pTitleFrame->setPosition(RVP::GetGameCenter());
    m_pResultFrame->setPosition(RVP::GetGameCenter());
    EnableViewer(EVIEW_TOWN_UPGRADE_MODE_RESULT);
}

// The building picture has to be gone before the door opens, or it would still cover the result
// panel.
void layerTownUpgrade::PointAnimation2() {
    if (m_pAniSprite)
        m_pAniSprite->setVisible(false);
    m_pAniDoor->OpenDoor(this, GX_CALL(layerTownUpgrade::EndDoorAnimation));
}

void layerTownUpgrade::EndDoorAnimation() {
    m_pAniFrame->setVisible(false);
    m_pAniDoor->End();
    // Last step of the chain: touches, bars and music return here, after the door has been put
    // away.
    RestoreAfterAnimation();
    SoundEffect::Player().PlayVoice(kDoneVoice);
}
