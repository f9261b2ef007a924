// The building upgrade page against the veteran: what each building's next
// level costs against what the player has, the upgrade and what it changes
// (level, limit, money, materials, the top bar), the building, door and
// stamp animations on the virtual clock, shortfalls that never reach the
// server, the top level, refused and failed upgrades, and a reply that comes
// after the page has gone.

#include "EtcScreenWorld.h"

#include "ZRTextFill.h"
#include "ZRUTIL.h"
#include "town/AniDoor.h"
#include "town/layerTownUpgrade.h"
#include "town/objInfoUser.h"
#include "ui/Defaults.h"
#include "ui/DisplayText.h"
#include "ui/layerLoadingIcon.h"
#include "ui/layerMaterialMsgBox.h"

#include "gx/scene/Director.h"
#include "gx/scene/Scene.h"
#include "gx/scene/Sprite.h"
#include "gx/texture/Animation.h"
#include "gx/texture/Texture2D.h"
#include "gx/ui/ControlButton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using zrserver::Fault;
using zrtest::EtcScreenWorld;

// Looks the text up by id, so the tests compare a label with the same table the screens read and
// stay independent of the wording and of the language in use.
std::string T(int id) {
    return ZRUI::DisplayText(id);
}

gx::Node* Scene() {
    return gx::Director::getInstance()->getRunningScene();
}

// A missing label becomes a readable string instead of a null access, so the expectation fails
// with "<no label>" in its message and the remaining checks of that case still run.
std::string Shown(gx::Label* label) {
    return label ? label->getString() : "<no label>";
}

// Returns the count of the first entry with this number, and 0 when the list holds none. An item
// that is used up entirely, such as 3 of 1000005 paid from 3, therefore reads as 0 whether its
// entry stays in the list or is removed.
int Owned(ZRGameData* data, int item) {
    for (ZRMaterialData* m : *data->m_pMaterialList) {
        if (m->item_sq == item)
            return m->item_cnt;
    }
    return 0;
}

// One material slot of a building: which item, how many the upgrade takes, how many the player
// holds. Item 0 marks an empty slot, and the loops below test for exactly that value.
struct Mat {
    int item, need, own;
};

// One row for each building, shared by the information test and the upgrade test. The level is the
// one before the upgrade and must be next - 1, since the record is checked against level + 1. The
// money shown is gold for building 3 and silver for the others: the three silver rows start from
// 128,400, so a cost of 20,000 leaves "108,400" and one of 50,000 leaves "78,400".
struct BuildingCase {
    int building;
    ELAYER_NAME_STREET page;
    const char* infoPath;
    const char* setPath;
    int level, next, cost;
    Mat mats[3];
    int confirmText;
    // The veteran's money before, for the commander: gold and bonus gold.
    int gold, bonus;
    // After the upgrade.
    const char* moneyShown;
    // Pointers to members let one loop read a different field of the record for each building, as
    // d->*levelField.
    int ZRGameData::*levelField;
    int ZRGameData::*limitField; // null: none
    // The value after the upgrade, not the increase: the embassy's friend limit goes from 30 to
    // 35. It is checked when limitField is set, so the 0 in the other rows is not compared with
    // anything.
    int limit;
    const char* picture;
};

// The veteran owns 14 of 1000001 and 3 of 1000005.
const BuildingCase kBuildings[] = {
    {1,
     ELAYER_NAME_STREET_UPGRADE_EMBASSY,
     "/embassy/Emb_Upgrade.php",
     "/embassy/Emb_Upgrade_Set.php",
     6,
     7,
     20000,
     {{1000001, 5, 14}, {1000005, 2, 3}, {0, 0, 0}},
     3603,
     350,
     45,
     "108,400",
     &ZRGameData::emb_lvl,
     &ZRGameData::max_friends,
     35,
     "town12"},
    {2,
     ELAYER_NAME_STREET_UPGRADE_EMPLOY,
     "/employ/Emp_Upgrade.php",
     "/employ/Emp_Upgrade_Set.php",
     8,
     9,
     30000,
     {{1000001, 4, 14}, {0, 0, 0}, {0, 0, 0}},
     3604,
     350,
     45,
     "98,400",
     &ZRGameData::emp_lvl,
     nullptr,
     0,
     "town22"},
    // Gold 100 and bonus gold 50 pay 120: the bonus gold covers the rest.
    {3,
     ELAYER_NAME_STREET_UPGRADE_COMMANDER,
     "/commander/Comm_Upgrade.php",
     "/commander/Comm_Upgrade_Set.php",
     12,
     13,
     120,
     {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
     3605,
     100,
     50,
     "30",
     &ZRGameData::comm_lvl,
     &ZRGameData::card_limit_cnt,
     130,
     "town33"},
    {4,
     ELAYER_NAME_STREET_UPGRADE_MANUFACTURE,
     "/manufacture/Mf_Upgrade.php",
     "/manufacture/Mf_Upgrade_Set.php",
     5,
     6,
     50000,
     {{1000005, 3, 3}, {1000001, 2, 14}, {0, 0, 0}},
     3606,
     350,
     45,
     "78,400",
     &ZRGameData::mnfc_lvl,
     nullptr,
     0,
     "town41"},
};

// Logs the veteran in and brings up the hub with its street, where the upgrade pages open. The
// loops make a new one for each case, because an upgrade changes money, materials and levels that
// the next case expects in their starting state.
class UpgradeWorld : public EtcScreenWorld {
public:
    gsSelectOffice* hub = nullptr;
    layerCountryStreet* street = nullptr;
    bool ready = false;

    // A constructor cannot stop a test with ASSERT, so the outcome is kept in ready. Each test
    // asserts it first, since street is null when the hub did not open and open() uses street
    // without a check.
    UpgradeWorld() {
        ready = loginVeteran() && data()->Receive_MyThings();
        hub = openQuietHub();
        street = hub ? hub->GetCountryStreet() : nullptr;
        ready = ready && street;
    }
    // Switches the street to the page, waits for its information request, then gives the panel 0.3
    // s to slide to its place; the position check at (320, 480) relies on that time. The cast
    // gives null if another kind of page is up, so callers assert the result. Faults and special
    // replies have to be set on the server before this call.
    layerTownUpgrade* open(ELAYER_NAME_STREET page) {
        street->NewLayer(page);
        settleRequests();
        advance(0.3f);
        return dynamic_cast<layerTownUpgrade*>(street->GetPage());
    }
    // Until the request client is free, no waiting layer is up and replies
    // have been handed over.
    void settleAll() {
        settleRequests();
        settle();
    }
    // The box is reached through its class's static pointer, which is null while none is up.
    // Confirmations, shortfalls of money and error boxes all come through here, so tests tell them
    // apart by title and text.
    static layerMsgBox* box() { return layerMsgBox::s_playerMsgBox; }
};

// ---- the information panel -------------------------------------------------

TEST(TownUpgrade, EachBuildingShowsItsNextLevelAndWhatItCosts) {
    for (const BuildingCase& c : kBuildings) {
        SCOPED_TRACE("building " + std::to_string(c.building));
        UpgradeWorld w;
        ASSERT_TRUE(w.ready);
        // A picture name that no row uses is put in first. Finding "town12" or another row's
        // picture afterwards then proves that the reply wrote it, and that it was not there
        // before.
        w.data()->ChangeBuildingImg(static_cast<ETOWN_VIEWTYPE>(c.building), "town99");
        layerTownUpgrade* page = w.open(c.page);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->GetBuilding(), c.building);
        EXPECT_EQ(page->GetLevel(), c.level);
        EXPECT_EQ(page->GetNextLevel(), c.next);
        EXPECT_TRUE(page->IsUpgradable());
        EXPECT_EQ(page->GetViewMode(), EVIEW_TOWN_UPGRADE_MODE_INFO);
        EXPECT_TRUE(page->GetInfoFrame()->isVisible());
        EXPECT_FALSE(page->GetResultFrame()->isVisible());
        EXPECT_EQ(page->GetInfoFrame()->getPosition(), gx::Point(320, 480)) << "slid in";
        EXPECT_EQ(w.data()->m_strBuildingImg[c.building], c.picture) << "the reply's picture is kept";
        EXPECT_EQ(Shown(page->GetCostLabel()), Defaults::GetMoneyNumString(c.cost, 10));
        EXPECT_EQ(page->GetActionButton()->getTitleForState(gx::ControlState::Normal), T(938));
        // Just the folder of the thumbnail is compared, so this shows that the medium-sized set is
        // used, not which level's picture was picked.
        EXPECT_NE(page->GetNextThumb()->getTexture()->getName().find("p_town_thumb/m/"), std::string::npos);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE("slot " + std::to_string(i));
            const Mat& m = c.mats[i];
            EXPECT_EQ(page->GetMaterial(i).item_sq, m.item);
            EXPECT_EQ(page->GetMaterial(i).need, m.need);
            EXPECT_EQ(page->GetMaterial(i).own, m.own);
            // The commander's slots have no button at all, while in the other buildings an empty
            // slot keeps its button and lacks the count labels. The two cases leave the loop at
            // different points for that reason.
            if (c.building == 3) {
                EXPECT_EQ(page->GetMaterialButton(i), nullptr) << "the commander asks for no materials";
                continue;
            }
            ASSERT_NE(page->GetMaterialButton(i), nullptr);
            if (m.item == 0) {
                EXPECT_EQ(page->GetMaterialOwnLabel(i), nullptr) << "an empty slot shows no counts";
                continue;
            }
            EXPECT_EQ(Shown(page->GetMaterialOwnLabel(i)), std::to_string(m.own));
            EXPECT_EQ(Shown(page->GetMaterialNeedLabel(i)), "/" + std::to_string(m.need));
            // The name's text id comes with the reply. The choice between two ids is enough
            // because the rows use just these two materials; a row with a third item needs this
            // line extended.
            EXPECT_EQ(Shown(page->GetMaterialNameLabel(i)), T(m.item == 1000001 ? 2500001 : 2500005));
            EXPECT_EQ(page->GetMaterialOwnLabel(i)->getColor(), gx::Color3B(255, 255, 255)) << "enough";
        }
    }
}

TEST(TownUpgrade, AShortMaterialIsShownInRedAndTints) {
    UpgradeWorld w;
    ASSERT_TRUE(w.ready);
    // Slot 1 asks for 20 and the player has 14, so it is short by 6, while 128,400 silver easily
    // covers the cost of 100. The material is thus the one thing that can turn red.
    w.server().addJson("/employ/Emp_Upgrade.php",
                       R"({"result":1,"emp_data":{"emp_lvl":"8","mem_silv":"128400","mat1_sq":"1000001",)"
                       R"("mat1_cnt":"20","mat1_own":"14","mat1_nm_sq":"2500001","upgrade_silv":"100",)"
                       R"("next_lvl":"9","building_img":"town22","next_building_img":"town23"}})");
    layerTownUpgrade* page = w.open(ELAYER_NAME_STREET_UPGRADE_EMPLOY);
    ASSERT_NE(page, nullptr);
    gx::Label* own = page->GetMaterialOwnLabel(0);
    ASSERT_NE(own, nullptr);
    // Between red and white, back and forth every 0.5 s.
    int lowest = 255, highest = 0;
    // Green tells the two ends of the tint apart, being low at red and high at white, while red
    // stays at 255 throughout. The extremes start reversed so the first sample replaces both. The
    // limits of 20 and 235 leave room because a step need not land exactly on either end.
    for (int i = 0; i < 70; ++i) {
        w.step();
        lowest = std::min<int>(lowest, own->getColor().g);
        highest = std::max<int>(highest, own->getColor().g);
        EXPECT_EQ(own->getColor().r, 255);
    }
    EXPECT_LT(lowest, 20);
    EXPECT_GT(highest, 235);
    // The needed count stays white: the tint belongs to the owned count alone.
    EXPECT_EQ(page->GetMaterialNeedLabel(0)->getColor(), gx::Color3B(255, 255, 255));
}

// ---- the upgrade -----------------------------------------------------------

TEST(TownUpgrade, AnUpgradePaysChangesTheRecordAndPlaysTheAnimations) {
    for (const BuildingCase& c : kBuildings) {
        SCOPED_TRACE("building " + std::to_string(c.building));
        UpgradeWorld w;
        ASSERT_TRUE(w.ready);
        ZRGameData* d = w.data();
        // Both golds are set for every building. In the silver buildings they must come through
        // untouched, and for the commander they make the mixed payment: 100 gold goes first, then
        // 20 of the 50 bonus gold, which leaves 0 and 30.
        d->mem_gold = c.gold;
        d->mem_bonus_gold = c.bonus;
        layerTownUpgrade* page = w.open(c.page);
        ASSERT_NE(page, nullptr);
        // Taken after the page has opened, because the information reply can carry mem_silv as
        // well. The difference measured below is then the upgrade's payment and nothing else.
        const int silver = d->mem_silv;
        int owned[3] = {};
        for (int i = 0; i < 3; ++i)
            owned[i] = Owned(d, c.mats[i].item);

        zrtest::tapNode(page->GetActionButton());
        ASSERT_NE(w.box(), nullptr);
        EXPECT_EQ(w.box()->GetTextLabel()->getString(), T(c.confirmText));
        EXPECT_TRUE(w.server().requestsTo(c.setPath).empty()) << "nothing before the confirmation";
        zrtest::tapNode(w.box()->GetButton1());
        w.settleAll();

        auto sent = w.server().requestsTo(c.setPath);
        ASSERT_EQ(sent.size(), 1u);
        // The request names neither level, cost nor materials; the path alone says which building
        // is to be upgraded.
        EXPECT_EQ(sent[0].body, "");
        EXPECT_EQ(d->*c.levelField, c.level + 1);
        if (c.limitField) {
            EXPECT_EQ(d->*c.limitField, c.limit);
        }
        if (c.building == 3) {
            EXPECT_EQ(d->mem_gold, 0);
            EXPECT_EQ(d->mem_bonus_gold, 30);
            EXPECT_EQ(d->mem_silv, silver);
            EXPECT_EQ(Shown(g_pObjInfoUser->GetGoldLabel()), c.moneyShown);
        } else {
            EXPECT_EQ(d->mem_silv, silver - c.cost);
            EXPECT_EQ(d->mem_gold, c.gold);
            EXPECT_EQ(Shown(g_pObjInfoUser->GetSilverLabel()), c.moneyShown);
        }
        // Each material drops by what the slot asked for, so the embassy leaves 14 - 5 = 9 of
        // 1000001 and 3 - 2 = 1 of 1000005. Empty slots are passed over, as item 0 has nothing to
        // compare.
        for (int i = 0; i < 3; ++i) {
            if (c.mats[i].item) {
                EXPECT_EQ(Owned(d, c.mats[i].item), owned[i] - c.mats[i].need)
                    << "material " << c.mats[i].item;
            }
        }
        EXPECT_FALSE(d->m_bWaiting);

        // The frames load behind the loading icon, then the building animation
        // plays with the bars away and every touch blocked.
        ASSERT_TRUE(w.stepUntil([&] { return page->GetBuildingAnimation() != nullptr; }));
        EXPECT_TRUE(zrtest::findNodes<layerLoadingIcon>(Scene()).empty()) << "the icon closed";
        // 63 frames over about 5.25 s come to 12 frames a second. A change in the number of frames
        // or their speed moves all the times checked from here on.
        EXPECT_EQ(page->GetBuildingAnimation()->getFrames().size(), 63u);
        EXPECT_TRUE(page->GetBlockButton()->isVisible());
        ASSERT_NE(page->GetAnimationSprite(), nullptr);
        EXPECT_TRUE(page->GetAnimationSprite()->isVisible());
        EXPECT_GE(zrtest::effectPlays(13), 1u);
        // Opening the page has already asked for the information, so the count is kept here and
        // compared later. Exactly one more request must come while the stamp runs.
        const size_t infoCalls = w.server().requestsTo(c.infoPath).size();

        // About 5.25 s of building, then the doors close and the stamp runs.
        w.advance(5.3f);
        // The 5.3 s end just after the building animation, when the doors have been created and
        // are on their way. The next 0.3 s bring them from 495 on either side to 175, where they
        // meet.
        AniDoor* door = page->GetAniDoor();
        ASSERT_NE(door, nullptr);
        ASSERT_NE(door->GetDoor(0), nullptr);
        w.advance(0.3f);
        // Closed, give or take the shake.
        EXPECT_NEAR(door->GetDoor(0)->getPositionX(), -175, 4.5);
        EXPECT_NEAR(door->GetDoor(1)->getPositionX(), 175, 4.5);
        EXPECT_GE(zrtest::effectPlays(21), 1u);
        // Mid-stamp: the information again, the result panel behind the doors.
        w.advance(0.8f);
        // The request made in mid-stamp has to be answered and its reply handed over before the
        // mode, the button and the level label can show the result.
        w.settleAll();
        EXPECT_EQ(w.server().requestsTo(c.infoPath).size(), infoCalls + 1);
        EXPECT_EQ(page->GetViewMode(), EVIEW_TOWN_UPGRADE_MODE_RESULT);
        EXPECT_TRUE(page->GetResultFrame()->isVisible());
        EXPECT_EQ(page->GetActionButton()->getTitleForState(gx::ControlState::Normal), T(19));
        EXPECT_EQ(Shown(page->GetLevelToLabel()), ZRUTIL::FillText("LV.%d", {c.next}));
        EXPECT_GE(zrtest::effectPlays(7), 1u) << "the construction stamp";
        // The stamp ends, the doors open and everything comes back.
        w.advance(1.5f);
        // The end of the whole run undoes what its start did: the animation frame and the tap
        // blocker are hidden, the doors are back outside at 495, and the top bar returns to its
        // home position. If the blocker stayed up, the page could no longer be used.
        EXPECT_FALSE(page->GetAnimationFrame()->isVisible());
        EXPECT_FALSE(page->GetBlockButton()->isVisible());
        EXPECT_FALSE(door->GetDoor(0)->isVisible());
        EXPECT_EQ(door->GetDoor(1)->getPositionX(), 495);
        EXPECT_EQ(g_pObjInfoUser->GetFrame()->getPosition(), g_pObjInfoUser->GetHomePosition());
    }
}

// Runs two upgrades on one page and compares the animation's address. The same pointer means that
// the frames were kept, so the second run needs no loading icon and can start as soon as the reply
// is in.
TEST(TownUpgrade, ASecondUpgradeReusesTheLoadedAnimation) {
    UpgradeWorld w;
    ASSERT_TRUE(w.ready);
    layerTownUpgrade* page = w.open(ELAYER_NAME_STREET_UPGRADE_EMBASSY);
    ASSERT_NE(page, nullptr);
    // The lambda returns nothing, as ASSERT_NE requires of the function it stands in. It covers
    // tap, confirmation and reply, and leaves the animation's time to the caller.
    auto upgrade = [&] {
        zrtest::tapNode(page->GetActionButton());
        ASSERT_NE(w.box(), nullptr);
        zrtest::tapNode(w.box()->GetButton1());
        w.settleAll();
    };
    upgrade();
    ASSERT_TRUE(w.stepUntil([&] { return page->GetBuildingAnimation() != nullptr; }));
    gx::Animation* first = page->GetBuildingAnimation();
    // Long enough for the whole run, which the test above steps through in 5.3 + 0.3 + 0.8 + 1.5 =
    // 7.9 s. The page has to be free again before its button can be tapped.
    w.advance(9.0f);
    w.settleAll();
    ASSERT_EQ(page->GetViewMode(), EVIEW_TOWN_UPGRADE_MODE_RESULT);

    // The result panel's button goes back to the information panel.
    zrtest::tapNode(page->GetActionButton());
    w.advance(0.5f);
    EXPECT_EQ(page->GetViewMode(), EVIEW_TOWN_UPGRADE_MODE_INFO);
    EXPECT_EQ(page->GetTitleFrame()->getPosition(), gx::Point(320, 480));
    upgrade();
    // The information asked for during the first stamp still gives level 6, as the test server's
    // reply does not follow the upgrade. The second upgrade therefore ends on 7 again, not on 8.
    EXPECT_EQ(w.data()->emb_lvl, 7) << "the level of the new information, plus one";
    EXPECT_TRUE(zrtest::findNodes<layerLoadingIcon>(Scene()).empty());
    EXPECT_EQ(page->GetBuildingAnimation(), first);
    EXPECT_TRUE(page->GetBlockButton()->isVisible()) << "playing at once";
    EXPECT_EQ(w.server().requestsTo("/embassy/Emb_Upgrade_Set.php").size(), 2u);
}

// ---- what never reaches the server -----------------------------------------

TEST(TownUpgrade, TooLittleMoneyOrMaterialsShowsWhyAndSendsNothing) {
    struct Case {
        const char* name;
        ELAYER_NAME_STREET page;
        const char* infoPath;
        const char* reply;
        int silver, gold, bonus;
        int textId, shortfall; // of the one-button box; 0 for the material box
        const char* setPath;
    };
    // The shortfalls follow from the numbers: 1000 - 900 = 100 silver, and 200 - (100 + 50) = 50
    // gold, since bonus gold counts towards the price. In the third case 5000 silver covers the
    // cost of 10 and slot 3 has 14 for 1, so slot 1 alone stops the upgrade, and the empty slot 2
    // lies between them.
    const Case cases[] = {
        {"silver 900, cost 1000", ELAYER_NAME_STREET_UPGRADE_EMBASSY, "/embassy/Emb_Upgrade.php",
         R"({"result":1,"emb_data":{"emb_lvl":"6","mem_silv":"900","upgrade_silv":"1000","next_lvl":"7"}})",
         900, 0, 0, 3602, 100, "/embassy/Emb_Upgrade_Set.php"},
        {"gold 100 and bonus 50, cost 200", ELAYER_NAME_STREET_UPGRADE_COMMANDER,
         "/commander/Comm_Upgrade.php",
         R"({"result":1,"comm_lvl":12,"mem_gold":100,"upgrade_gold":"200","next_lvl":"13"})", 0, 100, 50,
         3601, 50, "/commander/Comm_Upgrade_Set.php"},
        {"4 of 1000005 needed, 3 owned", ELAYER_NAME_STREET_UPGRADE_MANUFACTURE,
         "/manufacture/Mf_Upgrade.php",
         R"({"result":1,"mnfc_data":{"mnfc_lvl":"5","mat1_sq":"1000005","mat1_cnt":"4","mat1_own":"3",)"
         R"("mat2_sq":"0","mat3_sq":"1000001","mat3_cnt":"1","mat3_own":"14","upgrade_silv":"10","next_lvl":"6"}})",
         5000, 0, 0, 0, 0, "/manufacture/Mf_Upgrade_Set.php"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UpgradeWorld w;
        ASSERT_TRUE(w.ready);
        w.server().addJson(c.infoPath, c.reply, true);
        ZRGameData* d = w.data();
        // The record gets the same money as the replies name, so the page and the player's record
        // agree. The third reply names no silver and the 5000 set here stays in force.
        d->mem_silv = c.silver;
        d->mem_gold = c.gold;
        d->mem_bonus_gold = c.bonus;
        layerTownUpgrade* page = w.open(c.page);
        ASSERT_NE(page, nullptr);
        zrtest::tapNode(page->GetActionButton());
        // The material box is a class of its own with its own static pointer. In that case the
        // ordinary box must stay null, which shows that the shortage was not reported twice.
        if (c.textId == 0) {
            layerMaterialMsgBox* box = layerMaterialMsgBox::s_playerMsgBox;
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->GetTextLabel()->getString(), T(3600));
            // Looks for the digits of owned and needed, 3 and 4, without fixing how the label
            // arranges them.
            EXPECT_NE(box->GetCountLabel(0)->getString().find('3'), std::string::npos);
            EXPECT_NE(box->GetCountLabel(0)->getString().find('4'), std::string::npos);
            EXPECT_TRUE(!box->GetPicture(1) || !box->GetPicture(1)->isVisible()) << "the empty slot";
            EXPECT_EQ(w.box(), nullptr);
        } else {
            ASSERT_NE(w.box(), nullptr);
            EXPECT_EQ(w.box()->GetType(), ELAYER_MSG_BOX_TYPE_OK);
            EXPECT_EQ(w.box()->GetTitleLabel()->getString(), T(3554));
            EXPECT_EQ(w.box()->GetTextLabel()->getString(), ZRUTIL::FillText(T(c.textId), {c.shortfall}));
            // Closing the box is part of the test: its button must not start the upgrade either,
            // which the empty request list below confirms.
            zrtest::tapNode(w.box()->GetButton1());
        }
        w.settleAll();
        EXPECT_TRUE(w.server().requestsTo(c.setPath).empty());
        EXPECT_EQ(d->mem_silv, c.silver);
        EXPECT_EQ(d->mem_gold, c.gold);
    }
}

TEST(TownUpgrade, TheTopLevelOpensOnTheResultPanelAndReturnsToTheTownSelect) {
    UpgradeWorld w;
    ASSERT_TRUE(w.ready);
    w.server().addJson("/manufacture/Mf_Upgrade.php",
                       R"({"result":1,"mnfc_data":{"mnfc_lvl":"20","mem_silv":"1","next_lvl":"0",)"
                       R"("building_img":"town49","next_building_img":"","desc_sq":"9400502"}})",
                       true);
    layerTownUpgrade* page = w.open(ELAYER_NAME_STREET_UPGRADE_MANUFACTURE);
    ASSERT_NE(page, nullptr);
    // A next level of 0 means there is none. The page then opens directly on the result panel,
    // with "MAX" in place of a level and with the current picture, because the next one is empty.
    EXPECT_FALSE(page->IsUpgradable());
    EXPECT_EQ(page->GetViewMode(), EVIEW_TOWN_UPGRADE_MODE_RESULT);
    EXPECT_FALSE(page->GetInfoFrame()->isVisible());
    EXPECT_EQ(Shown(page->GetLevelToLabel()), "MAX");
    EXPECT_EQ(page->GetActionButton()->getTitleForState(gx::ControlState::Normal), T(19));
    EXPECT_NE(page->GetResultThumb()->getTexture()->getName().find("p_town_thumb/l/town49"),
              std::string::npos)
        << "the current picture when there is no next";
    // The same button with the same text leads elsewhere here. After an upgrade it returns to the
    // information panel, but at the top level there is nothing left to ask for, so it leaves for
    // the town select page.
    zrtest::tapNode(page->GetActionButton());
    EXPECT_EQ(layerCountryStreet::s_eLayerName, ELAYER_NAME_STREET_TOWN_SELECT);
    w.settleAll();
    EXPECT_TRUE(w.server().requestsTo("/manufacture/Mf_Upgrade_Set.php").empty());
}

// Negative counts and costs from the server count as none: an upgrade never
// pays the player, nor returns materials.
TEST(TownUpgrade, NegativeServerValuesCountAsNothing) {
    UpgradeWorld w;
    ASSERT_TRUE(w.ready);
    w.server().addJson("/embassy/Emb_Upgrade.php",
                       R"({"result":1,"emb_data":{"emb_lvl":"6","mem_silv":"-9","mat1_sq":"1000001",)"
                       R"("mat1_cnt":"-3","mat1_own":"-1","mat1_nm_sq":"2500001","upgrade_silv":"-500",)"
                       R"("next_lvl":"7"}})",
                       true);
    ZRGameData* d = w.data();
    layerTownUpgrade* page = w.open(ELAYER_NAME_STREET_UPGRADE_EMBASSY);
    ASSERT_NE(page, nullptr);
    // Without the floor at 0, paying a cost of -500 would add 500 silver and taking -3 pieces
    // would hand out 3. With it the upgrade is free, yet still goes through confirmation and
    // request, and raises the level to 7.
    EXPECT_EQ(page->GetCost(), 0);
    EXPECT_EQ(page->GetMaterial(0).need, 0);
    EXPECT_EQ(page->GetMaterial(0).own, 0);
    // Read after opening, as the reply has a negative mem_silv too. The check is that the upgrade
    // itself moves neither silver nor materials, whatever the record held at this point.
    const int silver = d->mem_silv;
    const int owned = Owned(d, 1000001);
    zrtest::tapNode(page->GetActionButton());
    ASSERT_NE(w.box(), nullptr);
    zrtest::tapNode(w.box()->GetButton1());
    w.settleAll();
    ASSERT_EQ(w.server().requestsTo("/embassy/Emb_Upgrade_Set.php").size(), 1u);
    EXPECT_EQ(d->emb_lvl, 7);
    EXPECT_EQ(d->mem_silv, silver);
    EXPECT_EQ(Owned(d, 1000001), owned);
}

// ---- refused, failed, late -------------------------------------------------

TEST(TownUpgrade, ARefusedOrFailedUpgradeShowsTheStandardBoxAndChangesNothing) {
    struct Case {
        const char* name;
        bool refuse; // else the connection drops
        int title, text;
    };
    // A refusal shows the text of its code, a failure the retry box.
    const Case cases[] = {
        {"refused", true, 3554, 7},
        {"no reply", false, 3557, 3665},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UpgradeWorld w;
        ASSERT_TRUE(w.ready);
        // Either trouble is tied to the path of the upgrade request, so the page still opens
        // normally with its information and fails at the last step.
        if (c.refuse)
            w.server().addJson("/embassy/Emb_Upgrade_Set.php", R"({"result":-7})", true);
        else
            w.server().injectFault("/embassy/Emb_Upgrade_Set.php", Fault::drop());
        ZRGameData* d = w.data();
        layerTownUpgrade* page = w.open(ELAYER_NAME_STREET_UPGRADE_EMBASSY);
        ASSERT_NE(page, nullptr);
        const int silver = d->mem_silv;
        const int owned = Owned(d, 1000001);
        zrtest::tapNode(page->GetActionButton());
        zrtest::tapNode(w.box()->GetButton1());
        w.settleAll();
        // The pointer that gave the confirmation now gives the error box; the title and text show
        // that it is the new one.
        ASSERT_NE(w.box(), nullptr);
        EXPECT_EQ(w.box()->GetTitleLabel()->getString(), T(c.title));
        EXPECT_EQ(w.box()->GetTextLabel()->getString(), T(c.text));
        // Level, friend limit, silver and materials change on a good reply and not when the
        // request goes out, so a refusal or a lost connection has nothing to undo.
        EXPECT_EQ(d->emb_lvl, 6);
        EXPECT_EQ(d->max_friends, 30);
        EXPECT_EQ(d->mem_silv, silver);
        EXPECT_EQ(Owned(d, 1000001), owned);
        EXPECT_FALSE(d->m_bWaiting);
        EXPECT_FALSE(page->GetBlockButton()->isVisible()) << "no animation";
        EXPECT_EQ(page->GetViewMode(), EVIEW_TOWN_UPGRADE_MODE_INFO);
    }
}

TEST(TownUpgrade, AFailedInformationRequestShowsTheRetryBoxAndBuildsNothing) {
    UpgradeWorld w;
    ASSERT_TRUE(w.ready);
    w.server().injectFault("/employ/Emp_Upgrade.php", Fault::httpStatus(500));
    layerTownUpgrade* page = w.open(ELAYER_NAME_STREET_UPGRADE_EMPLOY);
    // The page exists before its information arrives, so open() returns it even when the request
    // fails. IsBuilt() is what tells whether its panels were made.
    ASSERT_NE(page, nullptr);
    w.settleAll();
    EXPECT_NE(w.box(), nullptr);
    EXPECT_FALSE(page->IsBuilt());
    EXPECT_FALSE(w.data()->m_bWaiting);
    EXPECT_EQ(w.data()->emp_full_time, 180) << "unchanged";
}

TEST(TownUpgrade, AReplyAfterThePageWentChangesTheRecordOnly) {
    UpgradeWorld w;
    ASSERT_TRUE(w.ready);
    w.server().injectFault("/commander/Comm_Upgrade_Set.php", Fault::delay(30));
    ZRGameData* d = w.data();
    d->mem_gold = 300;
    d->mem_bonus_gold = 0;
    layerTownUpgrade* page = w.open(ELAYER_NAME_STREET_UPGRADE_COMMANDER);
    ASSERT_NE(page, nullptr);
    zrtest::tapNode(page->GetActionButton());
    zrtest::tapNode(w.box()->GetButton1());
    // The page may leave only once the server has the request. Leaving earlier would test an
    // upgrade that was perhaps never sent.
    ASSERT_TRUE(
        w.stepUntil([&] { return !w.server().requestsTo("/commander/Comm_Upgrade_Set.php").empty(); }));
    EXPECT_TRUE(d->m_bWaiting);

    // The street leaves the page (the hub switching away, say).
    w.street->NewLayer(ELAYER_NAME_STREET_TOWN_SELECT);
    // From here on the test does not touch the page pointer, as the street has let go of that
    // page. What follows is read from the record, the top bar and the scene.
    w.step();
    w.server().releaseDelays();
    ASSERT_TRUE(w.stepUntil([&] { return !g_pAPICall->IsBusy(); }));
    w.settle();
    // The town select page asks for its event buttons (under the waiting
    // layer) once the client is free: that request is waited out as well.
    w.settleRequests();

    // The reply is applied without the page: level 12 becomes 13, the card limit 130, and 300 gold
    // less the cost of 120 leaves 180, which the top bar shows as well.
    EXPECT_EQ(d->comm_lvl, 13);
    EXPECT_EQ(d->card_limit_cnt, 130);
    EXPECT_EQ(d->mem_gold, 180);
    EXPECT_EQ(Shown(g_pObjInfoUser->GetGoldLabel()), "180");
    EXPECT_FALSE(d->m_bWaiting) << "the waiting layer went with the reply";
    EXPECT_TRUE(zrtest::findNodes<layerLoadingIcon>(Scene()).empty()) << "no animation without the page";
}

// The page leaves while its information is asked for, while its
// confirmation is up, while the frames load and while the animation plays:
// the waiting layer, the confirmation's call, the loading icon, the hidden
// bars and the tap blocker do not outlive it.
TEST(TownUpgrade, APageThatLeavesMidWayLeavesNothingBehind) {
    // The stages follow the course of an upgrade, and each has its own world, so nothing left by
    // one stage can hide or cause a failure in the next.
    enum Stage { kAsking, kConfirming, kLoading, kPlaying };
    for (Stage stage : {kAsking, kConfirming, kLoading, kPlaying}) {
        SCOPED_TRACE("stage " + std::to_string(stage));
        UpgradeWorld w;
        ASSERT_TRUE(w.ready);
        ZRGameData* d = w.data();
        if (stage == kAsking) {
            w.server().injectFault("/embassy/Emb_Upgrade.php", Fault::delay(1));
            // Goes to the street directly instead of through open(), which would wait for the
            // reply. Here the page has to leave while the request is still held back.
            w.street->NewLayer(ELAYER_NAME_STREET_UPGRADE_EMBASSY);
            w.step();
            EXPECT_TRUE(d->m_bWaiting);
        } else if (stage == kConfirming) {
            layerTownUpgrade* page = w.open(ELAYER_NAME_STREET_UPGRADE_EMBASSY);
            ASSERT_NE(page, nullptr);
            zrtest::tapNode(page->GetActionButton());
            ASSERT_NE(w.box(), nullptr);
        } else {
            layerTownUpgrade* page = w.open(ELAYER_NAME_STREET_UPGRADE_EMBASSY);
            ASSERT_NE(page, nullptr);
            zrtest::tapNode(page->GetActionButton());
            zrtest::tapNode(w.box()->GetButton1());
            // Waits just until the request client is free. The frames are then still loading,
            // which is the moment this stage needs and which the loading icon confirms.
            ASSERT_TRUE(w.stepUntil([&] { return !g_pAPICall->IsBusy(); }));
            ASSERT_FALSE(zrtest::findNodes<layerLoadingIcon>(Scene()).empty()) << "loading";
            if (stage == kPlaying) {
                ASSERT_TRUE(w.stepUntil([&] { return page->GetBuildingAnimation() != nullptr; }));
                // 5.5 s is about 0.25 s past the end of the building animation, so the page leaves
                // with the doors in motion, the bars away and the blocker up.
                w.advance(5.5f);
                ASSERT_TRUE(page->GetBlockButton()->isVisible()) << "the doors are closing";
            }
        }
        // To a page that asks the server nothing.
        w.street->NewLayer(ELAYER_NAME_STREET_CARD_BOOK);
        // The confirmation is not part of the page and stays up after it. Its Yes must then find
        // no page to call, and no request may go out.
        if (stage == kConfirming) {
            w.advance(0.1f);
            ASSERT_NE(w.box(), nullptr);
            zrtest::tapNode(w.box()->GetButton1());
            EXPECT_TRUE(w.server().requestsTo("/embassy/Emb_Upgrade_Set.php").empty())
                << "Yes reached no page";
        }
        w.server().releaseDelays();
        ASSERT_TRUE(w.stepUntil([&] { return !g_pAPICall->IsBusy(); }));
        // Gives timers and animations that might have survived the page time to run, so a late one
        // would show in the checks below: as a bar out of place, a loading icon or a changed
        // street page.
        w.advance(3.0f);
        EXPECT_FALSE(d->m_bWaiting);
        EXPECT_TRUE(zrtest::findNodes<layerLoadingIcon>(Scene()).empty());
        EXPECT_EQ(g_pObjInfoUser->GetFrame()->getPosition(), g_pObjInfoUser->GetHomePosition());
        EXPECT_EQ(g_pObjMainButton5->GetFrame()->getPosition(), g_pObjMainButton5->GetHomePosition());
        EXPECT_EQ(layerCountryStreet::s_eLayerName, ELAYER_NAME_STREET_CARD_BOOK);
    }
}

// ---- the doors -------------------------------------------------------------

TEST(TownUpgrade, TheDoorBuildsTheStampsOfAGradeOnce) {
    struct Case {
        float grade;
        int language;
        bool built;
    };
    // Stamps exist for grades 1, 1.5 and 2 in languages 0 to 2 among these cases. Grades 0 and 3
    // and language 7 have none, and the door must accept them without building anything.
    const Case cases[] = {{1.0f, 1, true},  {1.5f, 2, true},  {2.0f, 0, true},
                          {0.0f, 1, false}, {1.0f, 7, false}, {3.0f, 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("grade " + std::to_string(c.grade) + " language " + std::to_string(c.language));
        EtcScreenWorld w;
        // Set before Load, which picks the stamps by language as well as by grade.
        w.data()->m_eLanguage = c.language;
        AniDoor* door = new AniDoor();
        // A new door starts at -1, which differs from grade 0: 0 is a grade that was loaded and
        // has no stamp. After Load the grade is kept even if no stamps could be built.
        EXPECT_EQ(door->GetGrade(), -1.0f);
        door->Load(c.grade);
        EXPECT_EQ(door->GetGrade(), c.grade);
        ASSERT_EQ(door->GetStamp(0) != nullptr, c.built);
        ASSERT_EQ(door->GetStamp(1) != nullptr, c.built);
        if (c.built) {
            EXPECT_EQ(door->GetStamp(0)->getFrames().size(), 6u);
            EXPECT_EQ(door->GetStamp(1)->getFrames().size(), 7u);
            gx::Animation* kept = door->GetStamp(0);
            door->Load(c.grade);
            EXPECT_EQ(door->GetStamp(0), kept) << "the same grade is not built again";
            // Loading another grade drops the stamps of the one before, so pointers taken from
            // GetStamp must not be used past this call.
            door->Load(0);
            EXPECT_EQ(door->GetStamp(0), nullptr);
        }
        door->release();
        w.data()->m_eLanguage = 1;
    }
}

TEST(TownUpgrade, TheDoorWithoutAStampWaitsAndCallsBothPoints) {
    // Counts the door's callbacks, so a call that comes twice is noticed as well as one that is
    // missing. It lives on the stack and has to outlast every action that may still call it.
    struct Calls : gx::Ref {
        int middle = 0, end = 0, opened = 0;
        void Middle() { ++middle; }
        void End() { ++end; }
        void Opened() { ++opened; }
    };
    EtcScreenWorld w;
    gx::Node* parent = gx::Node::create();
    Scene()->addChild(parent);
    Calls calls;
    AniDoor* door = new AniDoor();
    door->Load(0);
    door->CloseDoor(parent, 0, &calls, GX_CALL(Calls::Middle), GX_CALL(Calls::End));
    ASSERT_NE(door->GetDoor(0), nullptr);
    EXPECT_EQ(door->GetDoor(0)->getPosition(), gx::Point(-495, 0));
    // The checks enclose each moment from both sides: at 0.95 s the middle has not been called, at
    // 1.05 s it has, once. The end follows by 1.55 s, and opening finishes between 0.35 s and 0.45
    // s.
    w.advance(0.95f);
    EXPECT_EQ(calls.middle, 0);
    w.advance(0.1f);
    EXPECT_EQ(calls.middle, 1) << "after 0.5 s and a wait of 0.5 s";
    EXPECT_EQ(calls.end, 0);
    w.advance(0.5f);
    EXPECT_EQ(calls.end, 1);
    // Exact here, where the upgrade test allows 4.5 for the shake: by the time of the end call the
    // door stands still in its closed place.
    EXPECT_EQ(door->GetDoor(0)->getPosition(), gx::Point(-175, 0));
    door->OpenDoor(&calls, GX_CALL(Calls::Opened));
    w.advance(0.35f);
    EXPECT_EQ(calls.opened, 0);
    w.advance(0.1f);
    EXPECT_EQ(calls.opened, 1);
    EXPECT_EQ(door->GetDoor(1)->getPosition(), gx::Point(495, 0));
    // Opening moves the doors outside and End() then hides them. The stamp sprite exists and is
    // hidden even for grade 0, which has no stamp to play.
    door->End();
    EXPECT_FALSE(door->GetDoor(0)->isVisible());
    EXPECT_FALSE(door->GetStampSprite()->isVisible());
    door->release();
    parent->removeFromParent();
}

} // namespace
