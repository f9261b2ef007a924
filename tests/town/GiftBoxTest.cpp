// The gift box: one row per gift of the veteran's list, what claiming one
// gift of each kind adds to the game data and shows, receiving all, an
// empty box, and the general limit with its way to the commander upgrade.

#include "GiftBoxWorld.h"

#include "ZRTextFill.h"
#include "ZRUTIL.h"
#include "shop/layerGiftAnimation.h"
#include "town/layerTownUpgrade.h"
#include "town/objInfoUser.h"
#include "ui/Defaults.h"
#include "ui/DisplayText.h"

#include "gx/scene/Sprite.h"
#include "gx/texture/Texture2D.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using zrtest::GiftBoxWorld;

const char* const kClaim = listGift::kClaimPath;

std::string T(int id) {
    return ZRUI::DisplayText(id);
}

// The file a sprite shows, without the placeholder mark; "" without one.
std::string PictureOf(const gx::Sprite* sprite) {
    // A sprite that is hidden or has no texture counts as showing nothing, so a picture that is
    // loaded but not visible fails the row check.
    if (!sprite || !sprite->isVisible() || !sprite->getTexture())
        return "";
    std::string name = sprite->getTexture()->getName();
    const std::string mark = "(placeholder)";
    // The mark is cut only from the end and only if something is left in front:
    // "a.png(placeholder)" becomes "a.png", while a name that is nothing but the mark stays whole.
    if (name.size() > mark.size() && name.compare(name.size() - mark.size(), mark.size(), mark) == 0)
        name.resize(name.size() - mark.size());
    return name;
}

bool EndsWith(const std::string& s, const std::string& tail) {
    // An empty tail fails on purpose, so a gift without an icon path cannot match every picture.
    // The length test must come before the subtraction, which would wrap around for a string
    // shorter than the tail.
    return !tail.empty() && s.size() >= tail.size() &&
           s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

std::string CountText(int n) {
    // Fills the screen's own count template, so a test states just the number.
    return ZRUTIL::FillText(T(layerETC_Gift::kCountText), {n});
}

// A general the veteran does not own yet.
std::string CardData(int mcSq) {
    // Only mc_sq varies, the number a card is looked up by. The other fields are fixed because the
    // checks below rely on them, such as name 2001011 and rarity 6.
    return R"({"card_sq":"1011","card_nm_sq":"2001011","card_img":"card_1011","card_affil":"ZASHU",)"
           R"("card_rarity":"6","card_cost":"20","mc_sq":")" +
           std::to_string(mcSq) + R"(","using_slot":"99"})";
}

// One expected row of the list. The table below is in list order, so its index is also the row
// number the claiming tests pass: 1 is the silver, 5 the general, 8 the treasure.
struct RowCase {
    EGIFT_KIND kind;
    int number;
    const char* title;
    const char* date;
    int value;
};

// The veteran's nine gifts, one of each kind.
const RowCase kRows[] = {
    {EGIFT_BONUS_GOLD, 9001, "Council stipend", "25/12/30", 0},
    {EGIFT_SILVER, 9002, "Tax convoy", "25/12/30", 0},
    {EGIFT_TICKET_COUNT, 9003, "Recruit writs", "25/12/30", 0},
    {EGIFT_POINT, 9004, "Arena honour", "25/12/30", 0},
    {EGIFT_SEAL, 9005, "Seal of the pass", "25/12/30", 0},
    {EGIFT_CARD, 9006, "A general joins", "25/12/31", 1011},
    {EGIFT_POTION, 9007, "Field ration", "25/12/31", 3},
    {EGIFT_TICKET, 9008, "Winter ticket", "25/12/31", 25},
    {EGIFT_TREASURE, 9009, "Old relic", "25/12/31", 10},
};

TEST(GiftBox, TheListShowsOneRowPerGiftWithItsCountAndButtons) {
    GiftBoxWorld w;
    layerETC_Gift* screen = w.openGiftBox();
    ASSERT_NE(screen, nullptr);
    // Opening the screen fetches the list once; the menu and the table do not ask for it again.
    EXPECT_EQ(w.server().requestsTo(layerETC_Gift::kListPath).size(), 1u);
    EXPECT_EQ(w.data()->m_pWaitingLayer, nullptr);
    EXPECT_EQ(g_pObjMainButton5->GetEnableBtn(), EOBJ_BUTTON5_ALL);
    EXPECT_EQ(w.giftCounter(), 9);
    ASSERT_NE(screen->GetCountLabel(), nullptr);
    EXPECT_EQ(screen->GetCountLabel()->getString(), CountText(9));
    ASSERT_NE(screen->GetReceiveAllButton(), nullptr);
    EXPECT_EQ(screen->GetReceiveAllButton()->getTitleForState(gx::ControlState::Normal), T(2533));
    EXPECT_EQ(screen->GetReceiveAllButton()->getPosition(), gx::Point(0, 171.5f));
    ASSERT_NE(screen->GetBackButton(), nullptr);

    listGift* list = screen->GetList();
    // Stops the test on a wrong count, since the loop below indexes the list by the length of
    // kRows.
    ASSERT_EQ(list->GetCount(), std::size(kRows));
    for (size_t i = 0; i < std::size(kRows); ++i) {
        const RowCase& c = kRows[i];
        SCOPED_TRACE(c.title);
        const ST_Gift* gift = list->GetGift(i);
        EXPECT_EQ(gift->kind, c.kind);
        EXPECT_EQ(gift->pres_sq, c.number);
        EXPECT_EQ(gift->value, c.value);
        ZRGiftTableViewCell* cell = GiftBoxWorld::rowCell(screen, i);
        ASSERT_NE(cell, nullptr);
        // The cell's own row number has to agree with the list index, or its button and its gift
        // would drift apart.
        EXPECT_EQ(cell->m_nRow, static_cast<int>(i));
        EXPECT_EQ(cell->m_pTitle->getString(), c.title);
        EXPECT_EQ(cell->m_pDate->getString(), c.date);
        // Checked ahead of the picture so that a missing path is reported as such, and not as a
        // picture that does not match.
        EXPECT_NE(gift->GetIconFilePath(), "") << "every kind of the fixture has its picture";
        // The texture's name may carry a folder in front, so just its end is compared with the
        // icon path.
        EXPECT_TRUE(EndsWith(PictureOf(cell->m_pPicture), gift->GetIconFilePath()))
            << PictureOf(cell->m_pPicture);
    }
}

// ---- claiming one gift ------------------------------------------------------

struct ClaimCase {
    const char* name;
    size_t row;
    // One entry of the reply's delivery array as raw JSON; GiftBoxWorld::delivery wraps it into a
    // whole reply.
    std::string element;
    // What the game data must hold afterwards, given the world.
    std::function<void(GiftBoxWorld&)> check;
    // The delivery box's text (made once the texts are open); null: no box.
    std::function<std::string()> boxText;
    bool reveal; // the reward overlay shows
};

// Built by a call from inside the test. The checks and box texts are stored as functions because
// they need a live world, which does not exist yet when the list is made.
std::vector<ClaimCase> ClaimCases() {
    // Makes the expected text of a single delivery's box: single(11, 5000) fills text 3769 with
    // text 11 and 5000. A nameId of 0 stands for the general and puts in the name Liang Oru
    // directly. The inner lambda captures by copy because it runs long after this call has
    // returned.
    auto single = [](int nameId, int n) {
        return [=] { return ZRUTIL::FillText(T(3769), {nameId ? T(nameId) : std::string("Liang Oru"), n}); };
    };
    return {
        {"bonus gold", 0, R"({"type":"1","add_bonus_gold":"30"})",
         [](GiftBoxWorld& w) {
             // The veteran starts with 45 bonus gold, so 30 more make 75. The gold label shows a
             // sum, 350 and those 75, hence 425.
             EXPECT_EQ(w.data()->mem_bonus_gold, 45 + 30);
             EXPECT_EQ(g_pObjInfoUser->GetGoldLabel()->getString(), Defaults::GetMoneyNumString(350 + 75, 8));
         },
         single(10, 30), false},
        {"silver", 1, R"({"type":"2","add_silver":"5000"})",
         [](GiftBoxWorld& w) {
             // 128400 and 5000 make the 133400 that the label must show at once, without another
             // fetch.
             EXPECT_EQ(w.data()->mem_silv, 128400 + 5000);
             EXPECT_EQ(g_pObjInfoUser->GetSilverLabel()->getString(), Defaults::GetMoneyNumString(133400, 8));
         },
         single(11, 5000), false},
        {"recruit tickets", 2, R"({"type":"3","add_gt_cnt":"2"})",
         [](GiftBoxWorld& w) { EXPECT_EQ(w.data()->mem_gt_cnt, 3 + 2); }, single(32, 2), false},
        {"honour", 3, R"({"type":"4","add_point":"150"})",
         [](GiftBoxWorld& w) { EXPECT_EQ(w.data()->mem_honor_cnt, 2150 + 150); }, single(37, 150), false},
        {"seals", 4, R"({"type":"5","add_seal":"3"})",
         [](GiftBoxWorld& w) { EXPECT_EQ(w.data()->mem_seal_cnt, 7 + 3); }, single(31, 3), false},
        {"general", 5, R"({"type":"6","success_yn":"Y","card_data":)" + CardData(50101) + "}",
         [](GiftBoxWorld& w) {
             ZRCardData* card = w.data()->GetCardDataByMcSq(50101);
             // In a lambda this leaves only the lambda, so the test's later checks still run; it
             // is here to protect the uses of card below.
             ASSERT_NE(card, nullptr);
             // A new general goes to the end of the list.
             EXPECT_EQ(w.data()->m_pCardList->back(), card);
             EXPECT_EQ(card->card_nm_sq, 2001011);
             // A general given directly is not marked new, whereas one drawn from a ticket is, as
             // the ticket case checks.
             EXPECT_FALSE(card->is_new);
         },
         single(0, 1), false},
        {"potion", 6, R"({"type":"7","add_portion":"3"})", [](GiftBoxWorld&) {}, single(4513, 1), false},
        {"ticket with a general", 7,
         R"({"type":"8","success_yn":"Y","ticket_nm_sq":"2506","card_data":)" + CardData(50102) + "}",
         [](GiftBoxWorld& w) {
             ZRCardData* card = w.data()->GetCardDataByMcSq(50102);
             ASSERT_NE(card, nullptr);
             EXPECT_TRUE(card->is_new);
             layerGiftAnimation* overlay = layerGiftAnimation::s_playerGiftAni;
             ASSERT_NE(overlay, nullptr);
             // The overlay is filled from two places: picture, name and rarity come from the card,
             // the label from the ticket's own ticket_nm_sq.
             EXPECT_EQ(overlay->GetPicture(), card->card_img);
             EXPECT_EQ(overlay->GetLabel(), "2506");
             EXPECT_EQ(overlay->GetNameTextId(), 2001011);
             EXPECT_EQ(overlay->GetRarity(), 6);
         },
         nullptr, true},
        {"ticket with a treasure", 7,
         R"({"type":"8","success_yn":"Y","ticket_nm_sq":"2506","treasure_data":{"trea_sq":"10",)"
         R"("trea_img":"trea_010","trea_nm_sq":"2600010","trea_rarity":"5"}})",
         [](GiftBoxWorld& w) {
             // The list cannot be empty here, because the test adds treasure 4 before the claim;
             // the delivered one is appended after it.
             ZRTreasureData* t = w.data()->m_pTreasureList->back();
             ASSERT_NE(t, nullptr);
             EXPECT_EQ(t->trea_sq, 10);
             // A treasure not owned before starts with a count of 1.
             EXPECT_EQ(t->trea_cnt, 1);
             layerGiftAnimation* overlay = layerGiftAnimation::s_playerGiftAni;
             ASSERT_NE(overlay, nullptr);
             EXPECT_EQ(overlay->GetPicture(), "trea_010");
             EXPECT_EQ(overlay->GetNameTextId(), 2600010);
             EXPECT_EQ(overlay->GetRarity(), 5);
         },
         nullptr, true},
        {"treasure owned already", 8, R"({"type":"9","success_yn":"Y","treasure_data":{"trea_sq":"4"}})",
         [](GiftBoxWorld& w) {
             // Treasure 4 is already owned once, so the delivery must raise that entry from 1 to
             // 2. Counting the entries catches a second one added beside it.
             size_t fours = 0;
             for (ZRTreasureData* t : *w.data()->m_pTreasureList)
                 if (t->trea_sq == 4) {
                     ++fours;
                     EXPECT_EQ(t->trea_cnt, 2);
                 }
             EXPECT_EQ(fours, 1u);
         },
         nullptr, false},
    };
}

TEST(GiftBox, ClaimingOneGiftAddsWhatTheReplyDeliveredAndTakesItsRow) {
    for (const ClaimCase& c : ClaimCases()) {
        SCOPED_TRACE(c.name);
        GiftBoxWorld w;
        layerETC_Gift* screen = w.openGiftBox(
            [&](zrserver::Server& s) { s.addJson(kClaim, GiftBoxWorld::delivery({c.element})); });
        ASSERT_NE(screen, nullptr);
        // The veteran's treasure 4, as its things list gives it.
        w.data()->AddTreasureData(4, 1);
        // Read after the list has loaded, as the base for the one card that a general or a ticket
        // with a general adds.
        const size_t cards = w.data()->m_pCardList->size();
        // The number has to be read before the claim, since the gift leaves the list with it.
        const int number = screen->GetList()->GetGift(c.row)->pres_sq;

        ASSERT_TRUE(w.claim(screen, c.row));
        const auto sent = w.server().requestsTo(kClaim);
        ASSERT_EQ(sent.size(), 1u);
        // The request names the gift by its own number and not by its row: claiming row 1 sends
        // 9002.
        EXPECT_EQ(sent[0].field("fm_pres_sq"), std::to_string(number));
        EXPECT_EQ(w.data()->m_pWaitingLayer, nullptr);
        c.check(w);
        // True for the general and also for the ticket that holds one, since both elements carry
        // card_data. The ticket with a treasure must leave the card list as it was.
        const bool general = c.element.find("card_data") != std::string::npos;
        EXPECT_EQ(w.data()->m_pCardList->size(), cards + (general ? 1 : 0));

        std::vector<int> left = GiftBoxWorld::numbers(screen);
        EXPECT_EQ(left.size(), 8u);
        // The count of 8 alone would also pass if the wrong row had gone, so the claimed number
        // itself must be missing.
        EXPECT_EQ(std::count(left.begin(), left.end(), number), 0);
        EXPECT_EQ(screen->GetList()->GetTableView()->getCellsInUse().size() <= 8, true);
        EXPECT_EQ(w.giftCounter(), 8);
        EXPECT_EQ(screen->GetCountLabel()->getString(), CountText(8));
        // The menu's gift badge and the bar's ETC badge (8 gifts, 2 friend requests, 3 messages).
        ZRETCTableViewCell* menuCell = g_pSelectOffice->GetCountryETCTable()->GetList()->GetCell();
        EXPECT_EQ(menuCell->GetBadgeLabel(ZRETCTableViewCell::EBADGE_GIFT)->getString(), "8");
        EXPECT_EQ(g_pObjMainButton5->GetBadgeLabel()->getString(), "13");

        // Tickets and treasures show no delivery box; the other kinds do.
        if (!c.boxText) {
            EXPECT_FALSE(layerMsgBox::IsActive());
        } else {
            EXPECT_EQ(GiftBoxWorld::boxTitle(), T(3554));
            // The expected text is made here, while this case's world has the texts open.
            EXPECT_EQ(GiftBoxWorld::boxText(), c.boxText());
        }
        // Checked both ways: the overlay must show for tickets and must not show for anything
        // else.
        EXPECT_EQ(layerGiftAnimation::s_playerGiftAni != nullptr, c.reveal);
    }
}

// ---- receiving all ---------------------------------------------------------

std::string Gift(int number, int kind) {
    // Only the number and the kind differ between these gifts; receiving all is matched by kind,
    // so the rest can be the same. Numbers are written as JSON strings, as the other replies here
    // write them.
    return R"({"pres_sq":")" + std::to_string(number) + R"(","pres_type":")" + std::to_string(kind) +
           R"(","item_sq":"1011","pres_title":"t","pres_desc":"d","ins_dttm":"2025-12-30 08:00:00"})";
}

// The stated count is taken from the vector, so here it agrees with the array; lists where it does
// not are left to the fault tests.
std::string GiftList(const std::vector<std::pair<int, int>>& gifts) {
    std::string rows;
    for (auto [number, kind] : gifts)
        rows += (rows.empty() ? "" : ",") + Gift(number, kind);
    return R"({"result":1,"present_count":")" + std::to_string(gifts.size()) + R"(","present_data":[)" +
           rows + "]}";
}

// 100 for each element, so the silver added tells how many elements were applied: 300 means three.
const char* const kSilver = R"({"type":"2","add_silver":"100"})";

struct AllCase {
    const char* name;
    // Number and kind of each gift, in list order.
    std::vector<std::pair<int, int>> gifts;
    std::vector<std::string> elements;
    // The gift numbers that stay, in list order.
    std::vector<int> left;
    int silver; // added
    std::function<std::string()> boxText;
    int boxType; // -1 none
};

// Delivered elements carry no gift number, so each one takes the last remaining row of its kind.
// In the first case the silver gifts are 1, 2, 4 and 5; three silver elements take 5, 4 and 2,
// which leaves 1 and the gold gift 3.
TEST(GiftBox, ReceivingAllTakesTheLastRowsOfEachDeliveredKind) {
    // Unlike a ticket's, a general's "N" means the limit: its row stays, the silver beside it is
    // still received, and the limit box opens.
    const std::string general = R"({"type":"6","success_yn":"N"})";
    const AllCase cases[] = {
        {"three of four silver",
         {{1, 2}, {2, 2}, {3, 1}, {4, 2}, {5, 2}},
         {kSilver, kSilver, kSilver},
         {1, 3},
         300,
         nullptr,
         -1},
        {"one element",
         {{1, 2}, {2, 1}},
         {kSilver},
         {2},
         100,
         [] {
             // With a single element received, the box names what came and how much: text 11 and
             // 100.
             return ZRUTIL::FillText(T(3670), {T(11), 100});
         },
         0},
        // A ticket's "N" in a receive-all reply is no limit: it counts as received.
        {"a ticket refused in receive all",
         {{1, 8}, {2, 2}, {3, 8}},
         {R"({"type":"8","success_yn":"N"})", kSilver},
         {1},
         100,
         nullptr,
         -1},
        {"a general over the limit stays",
         {{1, 6}, {2, 2}},
         {general, kSilver},
         {1},
         100,
         [] { return ZRUI::DisplayTextLF(3691); },
         ELAYER_MSG_BOX_TYPE_YESNO},
    };
    for (const AllCase& c : cases) {
        SCOPED_TRACE(c.name);
        GiftBoxWorld w;
        // Both replies are set, since the rows that go depend on how the delivered kinds meet the
        // listed ones.
        layerETC_Gift* screen = w.openGiftBox([&](zrserver::Server& s) {
            s.addJson(layerETC_Gift::kListPath, GiftList(c.gifts));
            s.addJson(kClaim, GiftBoxWorld::delivery(c.elements));
        });
        ASSERT_NE(screen, nullptr);
        const int silver = w.data()->mem_silv;
        ASSERT_TRUE(w.claimAll(screen));
        const auto sent = w.server().requestsTo(kClaim);
        ASSERT_EQ(sent.size(), 1u);
        // A gift number of 0 asks for all gifts in one request.
        EXPECT_EQ(sent[0].field("fm_pres_sq"), "0");
        EXPECT_EQ(GiftBoxWorld::numbers(screen), c.left);
        // An exact match works here because these lists are short enough for each row to have its
        // cell.
        EXPECT_EQ(screen->GetList()->GetTableView()->getCellsInUse().size(), c.left.size());
        EXPECT_EQ(w.giftCounter(), static_cast<int>(c.left.size()));
        EXPECT_EQ(screen->GetCountLabel()->getString(), CountText(static_cast<int>(c.left.size())));
        EXPECT_EQ(w.data()->mem_silv, silver + c.silver);
        if (c.boxType < 0) {
            EXPECT_FALSE(layerMsgBox::IsActive());
        } else {
            // The box is read through its static pointer next, so the test must stop if there is
            // none.
            ASSERT_TRUE(layerMsgBox::IsActive());
            EXPECT_EQ(layerMsgBox::s_playerMsgBox->GetType(), c.boxType);
            EXPECT_EQ(GiftBoxWorld::boxText(), c.boxText());
        }
    }
}

// Against the veteran's stand-in server as it is: receiving all empties the
// box of nine (by hand it once took a single row).
TEST(GiftBox, ReceivingAllOfTheVeteransNineGiftsEmptiesTheBox) {
    GiftBoxWorld w;
    // Nothing is replaced on the server, so both the list and the deliveries come from the
    // veteran's scenario.
    layerETC_Gift* screen = w.openGiftBox([](zrserver::Server&) {});
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(GiftBoxWorld::numbers(screen).size(), 9u);
    const int silver = w.data()->mem_silv;
    const size_t cards = w.data()->m_pCardList->size();
    ASSERT_TRUE(w.claimAll(screen));
    EXPECT_TRUE(GiftBoxWorld::numbers(screen).empty());
    EXPECT_EQ(w.giftCounter(), 0);
    EXPECT_EQ(screen->GetCountLabel()->getString(), CountText(0));
    EXPECT_EQ(w.data()->mem_silv, silver + 5000);
    // Among the nine deliveries just one adds a card, the general 50101, so the ticket gives none
    // in this scenario.
    EXPECT_EQ(w.data()->m_pCardList->size(), cards + 1);
    EXPECT_NE(w.data()->GetCardDataByMcSq(50101), nullptr);
    EXPECT_TRUE(layerMsgBox::IsActive()) << "the potion's delivery box shows whatever the count";
}

TEST(GiftBox, AnEmptyBoxShowsNoRowsAndReceivingAllSendsNothing) {
    GiftBoxWorld w;
    layerETC_Gift* screen = w.openGiftBox([&](zrserver::Server& s) {
        s.addJson(layerETC_Gift::kListPath, R"({"result":1,"present_count":"0","present_data":[]})");
    });
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(w.giftCounter(), 0);
    EXPECT_EQ(screen->GetList()->GetCount(), 0u);
    // The table itself exists, unlike after a failed fetch: an empty list is a valid reply and
    // builds the screen with no rows in it.
    EXPECT_TRUE(screen->GetList()->GetTableView()->getCellsInUse().empty());
    EXPECT_EQ(screen->GetCountLabel()->getString(), CountText(0));
    // At zero the menu's gift badge is hidden instead of showing a 0.
    EXPECT_EQ(g_pSelectOffice->GetCountryETCTable()
                  ->GetList()
                  ->GetCell()
                  ->GetBadge(ZRETCTableViewCell::EBADGE_GIFT)
                  ->isVisible(),
              false);
    // The tap goes through all the same; that nothing was sent shows in the server's request list
    // below.
    ASSERT_TRUE(w.claimAll(screen));
    EXPECT_TRUE(w.server().requestsTo(kClaim).empty());
    EXPECT_FALSE(layerMsgBox::IsActive());
}

// ---- the general limit -------------------------------------------------------

TEST(GiftBox, AGeneralWithTheListFullShowsTheLimitBoxAndSendsNothing) {
    // The commander's level decides which box comes: at 12 it can still grow and the box offers
    // the upgrade, at 20 it cannot and the box has only its OK button.
    struct Case {
        const char* name;
        int commander;
        int type;
        bool upgrade;
    };
    const Case cases[] = {
        {"commander can grow", 12, ELAYER_MSG_BOX_TYPE_YESNO, true},
        {"commander at its top", 20, ELAYER_MSG_BOX_TYPE_OK, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GiftBoxWorld w;
        layerETC_Gift* screen = w.openGiftBox();
        ASSERT_NE(screen, nullptr);
        w.data()->comm_lvl = c.commander;
        // Set after the screen has opened and before the claim, which compares the cards owned
        // with this limit. Making the two equal leaves no room for one more.
        w.data()->card_limit_cnt = static_cast<int>(w.data()->m_pCardList->size());
        const size_t cards = w.data()->m_pCardList->size();
        ASSERT_TRUE(w.claim(screen, 5));
        // The limit is checked before sending, so the server never hears of this claim and the
        // gift keeps its row.
        EXPECT_TRUE(w.server().requestsTo(kClaim).empty());
        EXPECT_EQ(w.data()->m_pCardList->size(), cards);
        EXPECT_EQ(GiftBoxWorld::numbers(screen).size(), 9u);
        ASSERT_TRUE(layerMsgBox::IsActive());
        layerMsgBox* box = layerMsgBox::s_playerMsgBox;
        EXPECT_EQ(box->GetType(), c.type);
        EXPECT_EQ(GiftBoxWorld::boxTitle(), T(3554));
        EXPECT_EQ(GiftBoxWorld::boxText(), ZRUI::DisplayTextLF(3691));
        // Without the offer there is no second button to tap, so the upgrade part below does not
        // apply.
        if (!c.upgrade) {
            EXPECT_FALSE(box->GetButton2()->isVisible());
            continue;
        }
        EXPECT_EQ(box->GetNoteLabel()->getString(), T(3608));
        EXPECT_EQ(box->GetButton2()->getTitleForState(gx::ControlState::Normal), T(3609));

        // The upgrade offer: the commander's screen over the hidden list, and back.
        zrtest::tapNode(box->GetButton2());
        w.advance(0.5f);
        layerTownUpgrade* upgrade = screen->GetTownUpgrade();
        ASSERT_NE(upgrade, nullptr);
        // The upgrade page is a child of the gift screen, not of the menu, so going back leads to
        // the gift list.
        EXPECT_EQ(upgrade->getParent(), screen);
        EXPECT_EQ(upgrade->GetBuilding(), 3);
        EXPECT_FALSE(screen->GetList()->GetTableView()->isVisible());
        // Asked through the whole tree, because the button may be hidden by a parent and still be
        // visible by its own flag.
        EXPECT_FALSE(screen->GetReceiveAllButton()->isVisibleInTree());
        // Going back drops the page from its parent; this hold keeps it alive so that its missing
        // parent can be read afterwards. The release below balances it.
        upgrade->retain();
        w.settleRequests(); // the upgrade page's own request holds a waiting layer meanwhile
        zrtest::tapNode(upgrade->GetBackButton());
        w.step();
        EXPECT_EQ(screen->GetTownUpgrade(), nullptr);
        EXPECT_EQ(upgrade->getParent(), nullptr);
        upgrade->release();
        EXPECT_TRUE(screen->GetList()->GetTableView()->isVisible());
        EXPECT_TRUE(screen->GetReceiveAllButton()->isVisibleInTree());
        // Closing the upgrade must take away only that page and leave the gift screen on the menu.
        EXPECT_EQ(screen->getParent(), g_pSelectOffice->GetCountryETCTable());
    }
}

// The server refused the general: it stays, the counter too, and no box.
TEST(GiftBox, AGeneralTheServerRefusesStaysInTheList) {
    GiftBoxWorld w;
    layerETC_Gift* screen = w.openGiftBox([&](zrserver::Server& s) {
        // The limit is not reached on this side, so the claim is sent and the refusal comes as "N"
        // in an otherwise good reply.
        s.addJson(kClaim, GiftBoxWorld::delivery({R"({"type":"6","success_yn":"N"})"}));
    });
    ASSERT_NE(screen, nullptr);
    const size_t cards = w.data()->m_pCardList->size();
    ASSERT_TRUE(w.claim(screen, 5));
    EXPECT_EQ(w.server().requestsTo(kClaim).size(), 1u);
    EXPECT_EQ(GiftBoxWorld::numbers(screen).size(), 9u);
    EXPECT_EQ(w.giftCounter(), 9);
    EXPECT_EQ(w.data()->m_pCardList->size(), cards);
    // A refused single claim stays silent, whereas the same "N" in a receive-all reply opens the
    // limit box.
    EXPECT_FALSE(layerMsgBox::IsActive());
}

} // namespace
