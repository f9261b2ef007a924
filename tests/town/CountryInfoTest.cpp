// The country information sheet: the player's values as the login left
// them, the building lines, the records and their win rates, the leader's
// portrait, and the comment: typed, saved percent-encoded, held to its
// limit, kept after a refused or failed save, and a save that outlives the
// screen.

#include "EtcScreenWorld.h"
#include "TextInput.h"

#include "ZRTextFill.h"
#include "ZRUTIL.h"
#include "town/ZRCountryInfoTableViewCell.h"
#include "town/layerCountryInfo.h"
#include "town/listCountryInfo.h"
#include "ui/DisplayText.h"
#include "ui/GdIMEEditBox.h"
#include "ui/objScrollbar.h"

#include "gx/scene/Sprite.h"
#include "gx/texture/Texture2D.h"
#include "gx/ui/TextField.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using zrtest::EtcScreenWorld;
using Cell = ZRCountryInfoTableViewCell;

// Path of the comment save request. The tests use it twice over: to script what the server answers
// and to count what reached it.
const char* const kComment = listCountryInfo::kCommentPath;

// A null menu is passed on as null, so a screen that failed to open shows up in the caller's
// ASSERT_NE instead of as a crash.
layerCountryInfo* ScreenOf(layerCountryETCTable* menu) {
    return menu ? menu->GetCountryInfo() : nullptr;
}

// Null at any step (menu, screen or list) gives null. Tests assert the result once and then use
// the sheet freely.
Cell* SheetOf(layerCountryETCTable* menu) {
    layerCountryInfo* screen = ScreenOf(menu);
    return screen && screen->GetList() ? screen->GetList()->GetCell() : nullptr;
}

// A missing label reads as "<no label>", so the comparison fails with a readable difference
// instead of dereferencing null.
std::string Shown(Cell* sheet, Cell::EVALUE value) {
    gx::Label* label = sheet ? sheet->GetValueLabel(value) : nullptr;
    return label ? label->getString() : "<no label>";
}

std::string T(int id) {
    return ZRUI::DisplayText(id);
}

// Builds the expected record line around the localized words: Record("73", "28", "72") gives "73",
// text 385, " 28", text 386, then text 410 and ":72%" in brackets. The counts come in as finished
// text, so each case spells out its own commas.
std::string Record(const char* wins, const char* losses, const char* rate) {
    return std::string(wins) + T(385) + " " + losses + T(386) + " (" + T(410) + ":" + rate + "%)";
}

// The list scrolled to its end, where the comment and its button are.
void ShowComment(layerCountryETCTable* menu) {
    // There are no null checks here, so call it after the sheet has been asserted. It has to come
    // before any tap on the comment box or the save button: the view is 600 high and the sheet
    // 1300, so the end is out of sight at first.
    GdTableView* table = ScreenOf(menu)->GetList()->GetTableView();
    table->setContentOffset(table->maxContainerOffset());
}

// Opens the keyboard on the comment box, empties it and types the text.
void TypeComment(Cell* sheet, const std::string& text) {
    zrtest::tapNode(sheet->GetCommentBox());
    // size() counts bytes, not characters, so for multi-byte text this presses backspace more
    // often than there are characters. The surplus presses meet an empty box.
    zrtest::pressBackspace(static_cast<int>(sheet->GetComment().size()));
    zrtest::typeText(text);
}

// ---- the sheet -------------------------------------------------------------

TEST(CountryInfo, TheSheetShowsTheVeteransValues) {
    EtcScreenWorld w;
    // The login fills the game data the sheet is built from, so it has to come before openScreen.
    ASSERT_TRUE(w.loginVeteran());
    layerCountryETCTable* menu = w.openScreen(EtcScreenWorld::kCountryInfoButton);
    Cell* sheet = SheetOf(menu);
    ASSERT_NE(sheet, nullptr);

    // Several expected texts are derived from the record. Arena: 73 + 28 = 101 battles and 73 *
    // 100 / 101 = 72.2, shown as 72. Attack: 41 of 50 is 82. Defence: 22 of 52 is 42.3, shown as
    // 42. Employ time: 180 minutes are 3 hours. Percentages are cut to whole numbers, not shown
    // with decimals.
    struct Field {
        Cell::EVALUE value;
        std::string shown;
    };
    // The veteran's record: 12 cards, employ time 180 minutes, arena 73 / 28,
    // PvP attack 41 / 9 and defence 22 / 30.
    const Field fields[] = {
        {Cell::EVALUE_LEVEL, "57"},
        {Cell::EVALUE_COST, "85"},
        {Cell::EVALUE_HP, "2650"},
        {Cell::EVALUE_EXP, "3120 / 9800"},
        {Cell::EVALUE_SEAL, "7"},
        {Cell::EVALUE_TICKET, "3"},
        {Cell::EVALUE_HONOR, "2150"},
        {Cell::EVALUE_EMBASSY, ZRUTIL::FillText(T(401), {18, 30})},
        {Cell::EVALUE_EMPLOY, ZRUTIL::FillText(T(403), {3})},
        {Cell::EVALUE_COMMANDER, ZRUTIL::FillText(T(406), {12, 120})},
        {Cell::EVALUE_MANUFACTURE, ZRUTIL::FillText(T(408), {9})},
        {Cell::EVALUE_ARENA_SEASON, ZRUTIL::FillText(T(443), {14})},
        {Cell::EVALUE_ARENA_COUNT, "101"},
        {Cell::EVALUE_ARENA_SCORE, ZRUTIL::FillText(T(444), {"1,875"})},
        {Cell::EVALUE_ARENA_RECORD, Record("73", "28", "72")},
        {Cell::EVALUE_PVP_ATK_COUNT, "50"},
        {Cell::EVALUE_PVP_ATK_RECORD, Record("41", "9", "82")},
        {Cell::EVALUE_PVP_DEF_COUNT, "52"},
        {Cell::EVALUE_PVP_DEF_RECORD, Record("22", "30", "42")},
    };
    for (const Field& f : fields) {
        SCOPED_TRACE("value " + std::to_string(f.value));
        EXPECT_EQ(Shown(sheet, f.value), f.shown);
    }
    // The texts were filled, not shown with their blanks.
    EXPECT_EQ(Shown(sheet, Cell::EVALUE_EMBASSY).find('%'), std::string::npos);
    EXPECT_EQ(sheet->GetValueLabel(Cell::EVALUE_COST)->getColor(), gx::Color3B(255, 0, 0));
    EXPECT_EQ(sheet->GetComment(), "Holding the river fords.");

    // The building pictures the login named, as small thumbnails.
    const std::pair<Cell::EBUILDING, const char*> pictures[] = {
        {Cell::EBUILDING_EMBASSY, "p_town_thumb/s/town12"},
        {Cell::EBUILDING_EMPLOY, "p_town_thumb/s/town22"},
        {Cell::EBUILDING_COMMANDER, "p_town_thumb/s/town33"},
        {Cell::EBUILDING_MANUFACTURE, "p_town_thumb/s/town41"},
    };
    for (const auto& [building, picture] : pictures) {
        SCOPED_TRACE(picture);
        gx::Sprite* thumb = sheet->GetBuildingThumb(building);
        ASSERT_NE(thumb, nullptr);
        // The path is looked for as a part of the texture's name, so a directory in front or an
        // ending behind it does not matter.
        EXPECT_NE(thumb->getTexture()->getName().find(picture), std::string::npos);
        // The bounding box includes the sprite's scale, so this is the width as drawn and not the
        // picture's own. Scaling is float arithmetic, hence the tolerance.
        EXPECT_NEAR(thumb->boundingBox().size.width, 117, 0.01);
    }
    // Both positions end in .5, which a float holds exactly, so plain equality works here.
    EXPECT_EQ(sheet->GetBuildingThumb(Cell::EBUILDING_EMBASSY)->getPositionX(), -244.5f);
    EXPECT_EQ(sheet->GetBuildingThumb(Cell::EBUILDING_EMPLOY)->getPositionX(), 64.5f);

    // The current deck's leader (deck 2, card 50006).
    ASSERT_NE(sheet->GetPortrait(), nullptr);
    const std::string& portrait = sheet->GetPortrait()->getTexture()->getName();
    EXPECT_NE(portrait.find("card_1003_3_tn"), std::string::npos) << portrait << ": its awakened picture";
}

TEST(CountryInfo, TheScreenHoldsOneTallCellInItsListAndSlidesIn) {
    EtcScreenWorld w;
    layerCountryETCTable* menu = w.openScreen(EtcScreenWorld::kCountryInfoButton);
    layerCountryInfo* screen = ScreenOf(menu);
    ASSERT_NE(screen, nullptr);
    GdTableView* table = screen->GetList()->GetTableView();
    ASSERT_NE(table, nullptr);
    // The table hangs in the list frame, so moving that one frame during the slide carries the
    // whole list along.
    EXPECT_EQ(table->getParent(), screen->GetListFrame());
    EXPECT_EQ(table->getViewSize(), gx::Size(629, 600));
    EXPECT_EQ(table->getCellCount(), 1u);
    EXPECT_EQ(SheetOf(menu)->getContentSize(), gx::Size(629, 1300));
    // The view is centred: 320 - 314.5 = 5.5 across, and 480 - 19 - 300 = 161 up, where 300 is
    // half the view's height.
    EXPECT_EQ(table->getPosition(), gx::Point(320 - 629 / 2.0f, 480 - 19 - 300));
    ASSERT_NE(table->GetScrollbar(), nullptr);
    EXPECT_TRUE(table->GetScrollbar()->IsShown()) << "the sheet is taller than the view";
    EXPECT_EQ(screen->GetTitleFrame()->getPosition(), gx::Point(320, 480));
    EXPECT_EQ(screen->GetListFrame()->getPosition(), gx::Point(0, 0));

    // A fresh screen starts off its place and slides in.
    layerCountryInfo* fresh = layerCountryInfo::create();
    // The screen from openScreen has already finished its slide, so a second one is created by
    // hand. No time passes between creating it and the next checks, which lets them see the
    // starting places: the title 640 to the left, the list 1280 to the right.
    ASSERT_NE(fresh, nullptr);
    gx::Director::getInstance()->getRunningScene()->addChild(fresh);
    EXPECT_EQ(fresh->GetTitleFrame()->getPosition(), gx::Point(320 - 640, 480));
    EXPECT_EQ(fresh->GetListFrame()->getPosition(), gx::Point(1280, 0));
    w.advance(0.25f);
    EXPECT_EQ(fresh->GetTitleFrame()->getPosition(), gx::Point(320, 480));
    EXPECT_EQ(fresh->GetListFrame()->getPosition(), gx::Point(0, 0));

    // Counts the close callbacks. It lives on the stack, so it must stay in scope until the close
    // action has run out, which the two advances below make sure of.
    struct Closed : gx::Ref {
        int calls = 0;
        void done() { ++calls; }
    } closed;
    // The close takes 0.2 s. After 0.1 s the callback must not have come; after 0.25 s in all it
    // must have come exactly once, with both frames back at the places they slid in from.
    fresh->CloseAction(0.2f, &closed, GX_CALL(Closed::done));
    w.advance(0.1f);
    EXPECT_EQ(closed.calls, 0);
    w.advance(0.15f);
    EXPECT_EQ(closed.calls, 1);
    EXPECT_EQ(fresh->GetTitleFrame()->getPosition(), gx::Point(320 - 640, 480));
    EXPECT_EQ(fresh->GetListFrame()->getPosition(), gx::Point(1280, 0));
    // The closed screen is still in the scene, and no menu looks after this one, so the test takes
    // it out itself.
    fresh->removeFromParent();
}

// What each building gives at its level, as the game data holds it; the
// employ time is shown in whole hours.
TEST(CountryInfo, TheBuildingLinesFollowTheGameData) {
    // The first six numbers go into the game data; employHours is the one expected result that
    // differs from its input, being the minutes divided by 60 with the rest dropped.
    struct BuildingCase {
        int friends, maxFriends, employMinutes, cards, cardLimit, recipes;
        int employHours;
    };
    // The minutes sit around the hour limits: 59 gives 0 hours, 61 gives 1 and 1440 gives 24.
    // Other rows cover no friends at all and a full friend list (30 of 30).
    const BuildingCase cases[] = {
        {0, 5, 0, 0, 50, 0, 0},
        {4, 10, 59, 1, 60, 2, 0},
        {30, 30, 61, 3, 120, 9, 1},
        {2, 40, 1440, 2, 200, 31, 24},
    };
    for (const BuildingCase& c : cases) {
        SCOPED_TRACE("employ minutes " + std::to_string(c.employMinutes));
        // Each case needs its own world: the data has to be set before the sheet is built, and
        // cards added for one case must not be counted in the next.
        EtcScreenWorld w;
        ZRGameData* data = w.data();
        data->mem_friend_cnt = c.friends;
        data->max_friends = c.maxFriends;
        data->emp_full_time = c.employMinutes;
        data->card_limit_cnt = c.cardLimit;
        data->trea_recipe_count = c.recipes;
        for (int i = 0; i < c.cards; ++i) {
            auto* card = new ZRCardData();
            card->mc_sq = 60000 + i;
            data->m_pCardList->pushBack(card);
            // Gives up the test's own reference from new, which leaves the card to the list.
            card->release();
        }
        Cell* sheet = SheetOf(w.openScreen(EtcScreenWorld::kCountryInfoButton));
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(Shown(sheet, Cell::EVALUE_EMBASSY), ZRUTIL::FillText(T(401), {c.friends, c.maxFriends}));
        EXPECT_EQ(Shown(sheet, Cell::EVALUE_EMPLOY), ZRUTIL::FillText(T(403), {c.employHours}));
        EXPECT_EQ(Shown(sheet, Cell::EVALUE_COMMANDER), ZRUTIL::FillText(T(406), {c.cards, c.cardLimit}));
        EXPECT_EQ(Shown(sheet, Cell::EVALUE_MANUFACTURE), ZRUTIL::FillText(T(408), {c.recipes}));
    }
}

TEST(CountryInfo, TheCostIsRedAndSmallerInThai) {
    // Pairs of language number and expected font size of the cost. Language 3 alone drops from 28
    // to 24.
    const std::pair<int, int> cases[] = {{0, 28}, {1, 28}, {2, 28}, {3, 24}};
    for (const auto& [language, size] : cases) {
        SCOPED_TRACE("language " + std::to_string(language));
        EtcScreenWorld w;
        w.data()->m_eLanguage = language;
        Cell* sheet = SheetOf(w.openScreen(EtcScreenWorld::kCountryInfoButton));
        ASSERT_NE(sheet, nullptr);
        gx::Label* cost = sheet->GetValueLabel(Cell::EVALUE_COST);
        EXPECT_EQ(cost->getColor(), gx::Color3B(255, 0, 0));
        EXPECT_EQ(cost->getFontSize(), static_cast<float>(size));
        // The level label keeps size 24 in all four languages, which shows that the smaller size
        // is a rule for the cost label and not for the whole sheet.
        EXPECT_EQ(sheet->GetValueLabel(Cell::EVALUE_LEVEL)->getFontSize(), 24.0f);
    }
}

// Raw counts go in, finished texts are expected. The expected values are strings because the
// commas are part of what is tested.
struct RecordCase {
    const char* name;
    int wins, losses;
    const char* count;
    // The record line's counts and rate.
    const char* shownWins;
    const char* shownLosses;
    const char* rate;
};

TEST(CountryInfo, RecordLinesShowTheWholePercentOfWins) {
    // The rate is wins * 100 / (wins + losses), cut to a whole number: 1500 of 2000 is 75. With no
    // battles it is 0 and nothing is divided. Twice 2147483647 is 4294967294, which a 32-bit int
    // cannot hold, so the sum needs a wider type. A negative count is taken as 0 before adding: 5
    // and -5 make 5 battles at 100%, not 0 battles.
    const RecordCase cases[] = {
        {"no battles", 0, 0, "0", "0", "0", "0"},
        {"three of four", 3, 1, "4", "3", "1", "75"},
        {"all lost", 0, 7, "7", "0", "7", "0"},
        {"thousands", 1500, 500, "2,000", "1,500", "500", "75"},
        // Commas before the last three and six digits only.
        {"past the int range together", 2147483647, 2147483647, "4294,967,294", "2147,483,647",
         "2147,483,647", "50"},
        {"a negative count is none", 5, -5, "5", "5", "0", "100"},
        {"negative both", -3, -3, "0", "0", "0", "0"},
    };
    for (const RecordCase& c : cases) {
        SCOPED_TRACE(c.name);
        EtcScreenWorld w;
        ZRGameData* data = w.data();
        data->win = c.wins;
        data->lose = c.losses;
        data->pvp_atk_win = c.wins;
        data->pvp_atk_lose = c.losses;
        // Wins and losses trade places for the defence, so its total matches the other two but its
        // record line does not. That is why the loop checks only the defence's count; its record
        // line has its own check after the loop.
        data->pvp_def_win = c.losses;
        data->pvp_def_lose = c.wins;
        Cell* sheet = SheetOf(w.openScreen(EtcScreenWorld::kCountryInfoButton));
        ASSERT_NE(sheet, nullptr);
        const std::string record = Record(c.shownWins, c.shownLosses, c.rate);
        EXPECT_EQ(Shown(sheet, Cell::EVALUE_ARENA_COUNT), c.count);
        EXPECT_EQ(Shown(sheet, Cell::EVALUE_ARENA_RECORD), record);
        EXPECT_EQ(Shown(sheet, Cell::EVALUE_PVP_ATK_COUNT), c.count);
        EXPECT_EQ(Shown(sheet, Cell::EVALUE_PVP_ATK_RECORD), record);
        EXPECT_EQ(Shown(sheet, Cell::EVALUE_PVP_DEF_COUNT), c.count);
    }
    // Defence swaps the two: one of four won is a quarter.
    EtcScreenWorld w;
    // 1 * 100 / 4 = 25. Had wins and losses been mixed up, the line would show 75.
    w.data()->pvp_def_win = 1;
    w.data()->pvp_def_lose = 3;
    EXPECT_EQ(Shown(SheetOf(w.openScreen(EtcScreenWorld::kCountryInfoButton)), Cell::EVALUE_PVP_DEF_RECORD),
              Record("1", "3", "25"));
}

// The portrait is the leader slot's card, as on the top bar, not slot 0's.
TEST(CountryInfo, ThePortraitShowsTheLeaderSlotLikeTheTopBar) {
    // leaderSlot is an index into the current deck, with -1 for no leader. It goes into ld_slot_no
    // as it is.
    struct Case {
        const char* name;
        int leaderSlot;
        const char* picture; // "" no portrait
    };
    const Case cases[] = {
        {"leader in slot 2", 2, "card_lead"},
        {"leader in slot 0", 0, "card_first"},
        {"no leader", -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EtcScreenWorld w;
        ZRGameData* data = w.data();
        // Two owned cards with different pictures, so the texture's name tells which slot the
        // portrait was read from.
        for (auto [mc, picture] : {std::pair{60001, "card_first"}, std::pair{60003, "card_lead"}}) {
            auto* card = new ZRCardData();
            card->mc_sq = mc;
            card->card_img = picture;
            data->m_pCardList->pushBack(card);
            card->release();
        }
        data->m_nCurDeck = 1;
        // Clears all five slots first, so that the deck holds just the two cards set below.
        for (int slot = 0; slot < 5; ++slot)
            data->m_nDeckSlot[1][slot] = 0;
        data->m_nDeckSlot[1][0] = 60001;
        data->m_nDeckSlot[1][2] = 60003;
        // With -1 there must be no portrait even though slot 0 holds an owned card: the sheet may
        // not fall back to the first slot.
        data->ld_slot_no = c.leaderSlot;
        Cell* sheet = SheetOf(w.openScreen(EtcScreenWorld::kCountryInfoButton));
        ASSERT_NE(sheet, nullptr);
        // An empty picture name marks the case without a portrait. The remaining checks would
        // dereference it, so they are skipped.
        if (!*c.picture) {
            EXPECT_EQ(sheet->GetPortrait(), nullptr);
            continue;
        }
        ASSERT_NE(sheet->GetPortrait(), nullptr);
        const std::string& shown = sheet->GetPortrait()->getTexture()->getName();
        EXPECT_NE(shown.find(std::string(c.picture) + "_tn"), std::string::npos) << shown;
    }
}

TEST(CountryInfo, ADeckWithoutALeaderShowsNoPortraitOrFrame) {
    // Unlike in the test above, leaderSlot is a card's number here and not a slot's index;
    // ld_slot_no stays 0 in every case.
    struct LeaderCase {
        const char* name;
        int leaderSlot; // mc_sq in slot 0 of the current deck
        bool owned;
    };
    // A portrait needs a number in the leader slot and a card with that number in m_pCardList. The
    // first case fails on the number 0, the second on a card that is not in the list, and only the
    // third meets both.
    const LeaderCase cases[] = {
        {"empty slot", 0, false},
        {"a card no longer owned", 50006, false},
        {"an owned card", 50006, true},
    };
    for (const LeaderCase& c : cases) {
        SCOPED_TRACE(c.name);
        EtcScreenWorld w;
        ZRGameData* data = w.data();
        if (c.owned) {
            auto* card = new ZRCardData();
            card->mc_sq = 50006;
            card->card_img = "card_1003";
            data->m_pCardList->pushBack(card);
            card->release();
        }
        data->m_nCurDeck = 2;
        data->ld_slot_no = 0;
        data->m_nDeckSlot[2][0] = c.leaderSlot;
        data->m_nDeckSlot[2][1] = c.owned ? 0 : 50006;
        Cell* sheet = SheetOf(w.openScreen(EtcScreenWorld::kCountryInfoButton));
        ASSERT_NE(sheet, nullptr);
        EXPECT_EQ(sheet->GetPortrait() != nullptr, c.owned);
        // Counts the sprites anywhere under the sheet that use one of the two frame icons. Both
        // appear together with the portrait or not at all, so the count is 2 or 0.
        size_t frames = 0;
        for (gx::Sprite* sprite : zrtest::findNodes<gx::Sprite>(sheet)) {
            const gx::Texture2D* texture = sprite->getTexture();
            // The condition adds 1 for a match and 0 otherwise; a sprite without a texture adds 0
            // and its name is never asked for.
            frames += texture && (texture->getName().find("icon 009") != std::string::npos ||
                                  texture->getName().find("icon 007") != std::string::npos);
        }
        EXPECT_EQ(frames, c.owned ? 2u : 0u);
    }
}

// ---- the comment -----------------------------------------------------------

TEST(CountryInfo, ASavedCommentArrivesAsTypedAndBecomesTheStoredOne) {
    // Holds the characters a form body treats specially: sent unencoded, "&" would start a new
    // field, "+" would arrive as a space and "%" would begin an escape. The Japanese text and the
    // emoji add characters of three and four bytes in UTF-8.
    const std::string typed = "Fords & fields = 100% ours; 川を守れ 🐉 +1";
    EtcScreenWorld w;
    ASSERT_TRUE(w.loginVeteran());
    layerCountryETCTable* menu = w.openScreen(EtcScreenWorld::kCountryInfoButton);
    Cell* sheet = SheetOf(menu);
    ASSERT_NE(sheet, nullptr);
    ShowComment(menu);
    TypeComment(sheet, typed);
    ASSERT_EQ(sheet->GetComment(), typed);
    EXPECT_EQ(w.data()->comment, "Holding the river fords.") << "typing alone stores nothing";

    zrtest::tapNode(sheet->GetSaveButton());
    // The waiting layer is up as soon as the button is tapped, before any time passes or a reply
    // arrives.
    EXPECT_NE(w.data()->m_pWaitingLayer, nullptr);
    // m_bWaiting turns false once the reply has been handled, so the checks below see the finished
    // save.
    ASSERT_TRUE(w.advanceUntilReplies([&] { return !w.data()->m_bWaiting; }));
    const auto sent = w.server().requestsTo(kComment);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].method, "POST");
    EXPECT_EQ(sent[0].field("fm_comment"), typed);
    EXPECT_EQ(sent[0].form.size(), 1u) << "the \"&\" and \"=\" typed made no fields of their own";
    EXPECT_TRUE(sent[0].hasCookie(w.server().sessionCookieName()));
    EXPECT_EQ(w.data()->comment, typed);
    EXPECT_EQ(w.data()->m_pWaitingLayer, nullptr);
    EXPECT_FALSE(layerMsgBox::IsActive());

    // Saving the same text again sends nothing.
    zrtest::tapNode(sheet->GetSaveButton());
    // Gives a request sent by mistake the time to reach the server; counting straight after the
    // tap could miss it. The stored comment now equals the text in the box, which is why nothing
    // goes out.
    w.settle();
    EXPECT_EQ(w.server().requestsTo(kComment).size(), 1u);
}

// The save is decided by comparing the box's text with the stored comment, not by whether
// something was typed. Both taps below therefore send nothing, and the single check at the end
// covers the two.
TEST(CountryInfo, AnUnchangedCommentIsNotSent) {
    EtcScreenWorld w;
    w.data()->comment = "Same as before";
    layerCountryETCTable* menu = w.openScreen(EtcScreenWorld::kCountryInfoButton);
    Cell* sheet = SheetOf(menu);
    ASSERT_NE(sheet, nullptr);
    ShowComment(menu);
    zrtest::tapNode(sheet->GetSaveButton());
    // Typed away and back again.
    TypeComment(sheet, "Other");
    TypeComment(sheet, "Same as before");
    zrtest::tapNode(sheet->GetSaveButton());
    w.settle();
    EXPECT_TRUE(w.server().requestsTo(kComment).empty());
    EXPECT_EQ(w.data()->m_pWaitingLayer, nullptr);
}

TEST(CountryInfo, TheCommentHoldsTwoHundredCharacters) {
    EtcScreenWorld w;
    layerCountryETCTable* menu = w.openScreen(EtcScreenWorld::kCountryInfoButton);
    Cell* sheet = SheetOf(menu);
    ASSERT_NE(sheet, nullptr);
    ShowComment(menu);
    // 210 characters of three bytes each make 630 bytes, ten characters over the limit.
    std::string many;
    for (int i = 0; i < 210; ++i)
        many += "川";
    TypeComment(sheet, many);
    // The limit counts characters, not bytes: 200 characters of three bytes are kept, 600 bytes in
    // all.
    EXPECT_EQ(sheet->GetComment().size(), 200u * 3) << "whole characters, none cut in two";
    EXPECT_EQ(sheet->GetCommentBox()->getTextFieldTTF()->getCharacterCount(), 200u);
    zrtest::typeText("x");
    EXPECT_EQ(sheet->GetCommentBox()->getTextFieldTTF()->getCharacterCount(), 200u);
    // One backspace makes room for one character, so of "xy" the "x" goes in and the "y" is
    // refused. "x" is a single byte, so looking at the last byte is enough.
    zrtest::pressBackspace();
    zrtest::typeText("xy");
    EXPECT_EQ(sheet->GetComment().substr(sheet->GetComment().size() - 1), "x");
}

// fault chooses how the save goes wrong: if true, failure is injected and reply is not used; if
// false, the server answers with reply. title and text are display text numbers.
struct SaveFailure {
    const char* name;
    bool fault;
    zrserver::Fault failure;
    std::string reply;
    int title, text; // the box shown
};

TEST(CountryInfo, ARefusedOrFailedSaveKeepsTheStoredCommentAndTheTypedOne) {
    // Two kinds of failure show different boxes. A reply whose result is 0 or below gets title
    // 3554, and its text number is the result without its sign: -3693 shows text 3693, and 0 shows
    // text 0. A reply without a result, or none that can be read, gets title 3557 with text 3665.
    const SaveFailure cases[] = {
        {"refused", false, {}, R"({"result":-3693})", 3554, 3693},
        {"result 0", false, {}, R"({"result":0})", 3554, 0},
        {"no result", false, {}, R"({"comment":"x"})", 3557, 3665},
        {"HTTP 500", true, zrserver::Fault::httpStatus(500), "", 3557, 3665},
        {"not JSON", true, zrserver::Fault::notJson(), "", 3557, 3665},
        {"dropped", true, zrserver::Fault::drop(), "", 3557, 3665},
        {"cut short", true, zrserver::Fault::cutBody(4), "", 3557, 3665},
    };
    for (const SaveFailure& c : cases) {
        SCOPED_TRACE(c.name);
        EtcScreenWorld w;
        ASSERT_TRUE(w.loginVeteran());
        if (c.fault)
            w.server().injectFault(kComment, c.failure);
        else
            w.server().addJson(kComment, c.reply, true);
        layerCountryETCTable* menu = w.openScreen(EtcScreenWorld::kCountryInfoButton);
        Cell* sheet = SheetOf(menu);
        ASSERT_NE(sheet, nullptr);
        ShowComment(menu);
        TypeComment(sheet, "Hold the bridge");
        zrtest::tapNode(sheet->GetSaveButton());
        ASSERT_TRUE(w.advanceUntilReplies([&] { return !w.data()->m_bWaiting; }));
        EXPECT_EQ(w.server().requestsTo(kComment).size(), 1u);
        // The stored and the typed comment now differ. This matters for the retry: were the stored
        // one already changed, the second tap would count as unchanged and send nothing.
        EXPECT_EQ(w.data()->comment, "Holding the river fords.");
        EXPECT_EQ(sheet->GetComment(), "Hold the bridge");
        EXPECT_EQ(w.data()->m_pWaitingLayer, nullptr);
        EXPECT_EQ(EtcScreenWorld::boxTitle(), T(c.title));
        EXPECT_EQ(EtcScreenWorld::boxText(), T(c.text));

        // Pressing again retries, and this time the server takes it.
        w.closeBox();
        w.server().addJson(kComment, R"({"result":1})", true);
        zrtest::tapNode(sheet->GetSaveButton());
        ASSERT_TRUE(w.advanceUntilReplies([&] { return !w.data()->m_bWaiting; }));
        // Two requests in all: the failed one and the retry. Neither failure nor retry sent an
        // extra one.
        EXPECT_EQ(w.server().requestsTo(kComment).size(), 2u);
        EXPECT_EQ(w.data()->comment, "Hold the bridge");
    }
}

// What was typed while the save was out is not what the server stored.
TEST(CountryInfo, TheStoredCommentIsTheOneSentNotOneTypedLater) {
    EtcScreenWorld w;
    ASSERT_TRUE(w.loginVeteran());
    // Holds the reply back until releaseDelays, which leaves time to type while the save is out.
    w.server().injectFault(kComment, zrserver::Fault::delay(30));
    layerCountryETCTable* menu = w.openScreen(EtcScreenWorld::kCountryInfoButton);
    Cell* sheet = SheetOf(menu);
    ASSERT_NE(sheet, nullptr);
    ShowComment(menu);
    TypeComment(sheet, "Sent");
    zrtest::tapNode(sheet->GetSaveButton());
    // Waits until the request has reached the server, so the text typed next cannot be part of it.
    ASSERT_TRUE(w.stepUntil([&] { return !w.server().requestsTo(kComment).empty(); }));
    zrtest::typeText(" and more");
    EXPECT_EQ(sheet->GetComment(), "Sent and more");
    w.server().releaseDelays();
    ASSERT_TRUE(w.advanceUntilReplies([&] { return !w.data()->m_bWaiting; }));
    // The reply handler has to store the text that was sent. Reading the box when the reply comes
    // would give "Sent and more", and the later words would then count as saved.
    EXPECT_EQ(w.data()->comment, "Sent");
}

TEST(CountryInfo, ABusyRequestSlotShowsTheRetryBoxAndSendsNothing) {
    EtcScreenWorld w;
    layerCountryETCTable* menu = w.openScreen(EtcScreenWorld::kCountryInfoButton);
    Cell* sheet = SheetOf(menu);
    ASSERT_NE(sheet, nullptr);
    ShowComment(menu);
    TypeComment(sheet, "Busy");
    // Plays another caller that occupies the request slot. What its reply says does not matter, so
    // the callback is empty.
    struct Other : gx::Ref {
        void finish(gx::Ref*) {}
    };
    auto* other = new Other();
    w.server().addJson("/slow.php", R"({"result":1})");
    w.server().injectFault("/slow.php", zrserver::Fault::delay(30));
    // Call returns 0 when it takes the request. Without this assert the slot might be free and the
    // tap below would simply save.
    ASSERT_EQ(g_pAPICall->Call(other, GX_CALLO(Other::finish), g_strDomain + "/slow.php", ""), 0);
    zrtest::tapNode(sheet->GetSaveButton());
    EXPECT_EQ(EtcScreenWorld::boxTitle(), T(3554));
    EXPECT_EQ(EtcScreenWorld::boxText(), T(3796));
    // A save that could not start must not leave the waiting layer up, as no reply would come to
    // take it down.
    EXPECT_EQ(w.data()->m_pWaitingLayer, nullptr);
    w.server().releaseDelays();
    // The other request ends here and the slot is free again. The refused save must not have been
    // queued to go out now.
    w.settle();
    EXPECT_TRUE(w.server().requestsTo(kComment).empty());
    EXPECT_EQ(w.data()->comment, "");
    // Released only after settle, since the delayed reply still calls finish on this object.
    other->release();
}

// The hub switches away while the save is out: the waiting layer goes with
// the screen, and the late reply touches nothing.
TEST(CountryInfo, ASaveOutWhenTheScreenGoesLeavesNoWaitingLayer) {
    EtcScreenWorld w;
    ASSERT_TRUE(w.loginVeteran());
    w.server().injectFault(kComment, zrserver::Fault::delay(30));
    layerCountryETCTable* menu = w.openScreen(EtcScreenWorld::kCountryInfoButton);
    Cell* sheet = SheetOf(menu);
    ASSERT_NE(sheet, nullptr);
    ShowComment(menu);
    TypeComment(sheet, "Late");
    zrtest::tapNode(sheet->GetSaveButton());
    // The save must really be on its way before the hub switches; otherwise no late reply would
    // exist to test.
    ASSERT_TRUE(w.stepUntil([&] { return !w.server().requestsTo(kComment).empty(); }));

    g_pSelectOffice->NewLayer(ESELECT_OFFICE_LAYER_STREET, -1);
    w.step();
    // Both are cleared without a reply having come: the screen has to take down its waiting layer
    // and flag itself as it goes, or they would stay for the next screen.
    EXPECT_EQ(w.data()->m_pWaitingLayer, nullptr);
    EXPECT_FALSE(w.data()->m_bWaiting);
    // Now the late reply comes in. With its screen gone it may neither open a box nor change the
    // stored comment.
    w.server().releaseDelays();
    w.settle();
    EXPECT_FALSE(layerMsgBox::IsActive());
    EXPECT_EQ(w.data()->comment, "Holding the river fords.") << "the reply went to no screen";
}

} // namespace
