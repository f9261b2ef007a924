/*
 * Drives the card book page of the street through a fake server, from the reply with the owned
 * cards to the thumbs, the detail view and the way back. A test sets the server's reply first and
 * then opens the book, whose content follows from that reply and the game data's card table.
 * Thumbs are found through the book's card list, because a thumb's tag is its card's index there,
 * and taps take effect as the world's clock is advanced. The last tests check the layout
 * arithmetic and the picture names, partly without a world.
 */
#include "../town/StreetWorld.h"

#include "RVP.h"
#include "ZRUTIL.h"
#include "data/CARD_DATA.h"
#include "data/MAGIC_DATA.h"
#include "data/ZRCard.h"
#include "data/ZRSQLite.h"
#include "generals/layerCardBook.h"
#include "generals/layerCardBookDetailView.h"
#include "ui/ZRGraySprite.h"

#include "gx/text/Label.h"
#include "gx/texture/PictureSettings.h"
#include "gx/ui/ControlButton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using Street = zrtest::StreetWorld;

// 1001 (rarity 6) at grade 3, 1002 (5) at 2, 1006 (3) at 1; 1011 reported at
// -1; 9999 is not in the card table; 1001 repeated keeps its first grade.
constexpr const char* kOwnedReply =
    R"({"result":1,"card_data":[{"card_sq":"1001","awk_grade":"3"},{"card_sq":"1002","awk_grade":"2"},)"
    R"({"card_sq":"1006","awk_grade":"1"},{"card_sq":"1011","awk_grade":"-1"},)"
    R"({"card_sq":"9999","awk_grade":"1"},{"card_sq":"1001","awk_grade":"1"}]})";

// Opens the street first and then turns it to the book page. The server's reply has to be in place
// before this call. The result is null when the current page is not a card book, so callers assert
// on it before use.
layerCardBook* OpenBook(Street& s) {
    s.open();
    s.open(ELAYER_NAME_STREET_CARD_BOOK);
    s.w.advance(0.3f); // the book slides in
    return dynamic_cast<layerCardBook*>(s.street->GetPage());
}

// Gives the card's position in the book's list, which is also the tag of its thumb, or -1 when the
// list does not have it.
int IndexOf(const layerCardBook* book, int card_sq) {
    const auto& cards = book->GetCards();
    for (size_t i = 0; i < cards.size(); ++i)
        if (cards[i].card_sq == card_sq)
            return static_cast<int>(i);
    return -1;
}

// Only cards shown in colour have a button, so a null result is how the tests recognise a grey
// card.
gx::ControlButton* ThumbOf(layerCardBook* book, int card_sq) {
    const int index = IndexOf(book, card_sq);
    for (gx::ControlButton* b : zrtest::findNodes<gx::ControlButton>(book->GetContent()))
        if (b->getTag() == index)
            return b;
    return nullptr;
}

// Scrolls the book so that the node of its cell is in the middle of the view.
void Reveal(layerCardBook* book, gx::Node* node) {
    // The assertions below leave this helper alone, not the test that called it, and they need a
    // function returning void.
    GdTableView* table = book->GetOwned().GetTableView();
    ZRCardBookTableViewCell* cell = book->GetOwned().GetBookCell();
    ASSERT_NE(table, nullptr);
    ASSERT_NE(cell, nullptr);
    // Rows lie at negative y below the top of the cell. Adding the cell's height turns that into a
    // distance from its bottom, which is what the container offset shifts.
    const float y = cell->GetHeight() + node->getPositionY();
    // With a view 600 high and a node 900 above the bottom of the cell, the offset becomes 300 -
    // 900 = -600, which puts the node at 300.
    const float want = table->getViewSize().height / 2 - y;
    const float lo = table->minContainerOffset().y;
    const float hi = table->maxContainerOffset().y;
    // Near the first or last row the wanted offset lies outside the scroll range. It is clamped
    // there, so such a node is in view but not in the middle.
    table->setContentOffset(gx::Point(0, std::min(std::max(want, lo), hi)));
}

// Every row of the game data's card table, owned or not.
size_t CardsInGameData() {
    std::vector<CARD_DATA> cards;
    // A missing database or a failed query counts as 0, which the callers' ASSERT_GT turns into a
    // failure instead of a comparison of two empty sets.
    return g_pDataDB && g_pDataDB->GetCardDataAll(cards) ? cards.size() : 0;
}

// The whole text has to match, so looking for "SR" is not satisfied by "SSR" or "SR+".
bool HasLabel(gx::Node* root, const std::string& text) {
    for (gx::Label* l : zrtest::findNodes<gx::Label>(root))
        if (l->getString() == text)
            return true;
    return false;
}

} // namespace

TEST(CardBookScreen, EveryCardIsListedByRarityOwnedOnesInColourWithTheirGrade) {
    Street s(false);
    s.w.server().addJson("/etc/Etc_CardBook.php", kOwnedReply);
    layerCardBook* book = OpenBook(s);
    ASSERT_NE(book, nullptr);
    ASSERT_TRUE(book->GetContent()->isVisible());
    const auto& cards = book->GetCards();
    const size_t all = CardsInGameData();
    // Guards the checks below: with an empty table the order loop would have nothing to compare
    // and would pass.
    ASSERT_GT(all, 5u);
    ASSERT_EQ(cards.size(), all);
    for (size_t i = 1; i < cards.size(); ++i)
        EXPECT_GE(cards[i - 1].card_rarity, cards[i].card_rarity) << "grouped from rarity 6 down";

    struct Case {
        int card_sq;
        bool colour;
        const char* tag;
    };
    // The two grey cases differ in their cause: 1011 is in the reply with grade -1, while 1003 is
    // not in it at all. Grade 2 adds one plus to the tag and grade 3 adds two.
    const Case cases[] = {{1001, true, "SSR++"},
                          {1002, true, "SR+"},
                          {1006, true, "R"},
                          {1011, false, nullptr},
                          {1003, false, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.card_sq);
        ASSERT_GE(IndexOf(book, c.card_sq), 0);
        EXPECT_EQ(ThumbOf(book, c.card_sq) != nullptr, c.colour);
        if (c.tag) {
            EXPECT_TRUE(HasLabel(book->GetContent(), c.tag));
        }
    }
    EXPECT_EQ(zrtest::findNodes<ZRGraySprite>(book->GetContent()).size(), all - 3)
        << "all but the three owned";
    // The reply has six entries, and the repeated 1001 adds nothing, which leaves five: 1001,
    // 1002, 1006, 1011 and 9999. Grade -1 counts here although the card is grey.
    EXPECT_EQ(book->GetCountLabel()->getString(), "5/" + std::to_string(all))
        << "the map's entries, the unknown card among them";
    EXPECT_TRUE(HasLabel(book->GetContent(), "1/4")) << "rarity 6: one of four";

    ASSERT_EQ(book->GetBlinkLabels().size(), 6u) << "two tags per owned card";
    // The tags rise for half a second and then hold full opacity until well past two seconds, so
    // one second lands on the flat part whether or not the slide-in time counts.
    s.w.advance(1.0f);
    EXPECT_EQ(book->GetBlinkLabels()[0]->getOpacity(), 255) << "the tags have faded in";
}

TEST(CardBookScreen, AnOwnedCardOpensAtEachGradeReached) {
    Street s(false);
    s.w.server().addJson("/etc/Etc_CardBook.php", kOwnedReply);
    layerCardBook* book = OpenBook(s);
    ASSERT_NE(book, nullptr);
    struct Case {
        int card_sq, grade;
    };
    for (const Case c : {Case{1001, 3}, Case{1002, 2}, Case{1006, 1}}) {
        SCOPED_TRACE(c.card_sq);
        gx::ControlButton* thumb = ThumbOf(book, c.card_sq);
        ASSERT_NE(thumb, nullptr);
        // A tap goes to a place on the screen, so the thumb has to be scrolled into the view
        // first. The step after it lets the new offset take effect before the touch.
        Reveal(book, thumb);
        s.w.step();
        zrtest::tapNode(thumb);
        s.w.advance(0.1f);
        layerCardBookDetailView* view = book->GetDetailView();
        ASSERT_NE(view, nullptr);
        EXPECT_FALSE(book->GetContent()->isVisible()) << "the view replaces the book";
        EXPECT_EQ(view->GetShownGrade(), c.grade);
        const CARD_DATA& card = view->GetCard();
        MAGIC_DATA magic;
        // The cost is not part of the card: it comes from the magic table, looked up by the card's
        // magic_no.
        ASSERT_TRUE(g_pDataDB->GetMagicData(card.magic_no, magic));
        EXPECT_EQ(view->GetMagicCostLabel()->getString(), "x " + std::to_string(magic.magic_moral));
        // Each grade has its own maximum, so grade g reads entry g - 1: grade 2 shows max_str2
        // after the slash, while first_str before it stays the same.
        const int str[] = {card.max_str, card.max_str2, card.max_str3};
        // Grades count from 1 and buttons from 0. For card 1002 at grade 2, buttons 0 and 1 are
        // enabled and get tapped, while button 2 must exist but stay disabled.
        for (int g = 1; g <= layerCardBookDetailView::kGrades; ++g) {
            gx::ControlButton* button = view->GetGradeButton(g - 1);
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->isEnabled(), g <= c.grade) << "grade " << g;
            EXPECT_EQ(button->getTitleForState(gx::ControlState::Normal), "Grade " + std::to_string(g));
            if (g > c.grade)
                continue;
            zrtest::tapNode(button);
            s.w.advance(0.1f);
            EXPECT_EQ(view->GetShownGrade(), g);
            EXPECT_EQ(view->GetStatLabel(0)->getString(),
                      std::to_string(card.first_str) + " / " + std::to_string(str[g - 1]));
        }
        // The view is gone once this tap has been handled, so neither view nor what was read from
        // it by reference may be used afterwards.
        zrtest::tapNode(view->GetBackButton());
        s.w.advance(0.1f);
        EXPECT_EQ(book->GetDetailView(), nullptr);
        EXPECT_TRUE(book->GetContent()->isVisible()) << "the book again";
        // The book's pointer and the node tree are checked separately, because a cleared pointer
        // alone would not show that the node was removed.
        EXPECT_TRUE(zrtest::findNodes<layerCardBookDetailView>(book).empty()) << "the view is gone";
    }
}

TEST(CardBookScreen, ACardNeverOwnedOrOfAnUnusableGradeOpensNothing) {
    Street s(false);
    s.w.server().addJson(
        "/etc/Etc_CardBook.php",
        R"({"result":1,"card_data":[{"card_sq":"1011","awk_grade":"-1"},{"card_sq":"1012","awk_grade":"4"}]})");
    layerCardBook* book = OpenBook(s);
    ASSERT_NE(book, nullptr);
    EXPECT_EQ(ThumbOf(book, 1011), nullptr) << "grade -1 is grey";
    // Colour and opening follow different rules: a grade other than -1 is enough for colour, but
    // only grades 1 to 3 can be opened.
    gx::ControlButton* odd = ThumbOf(book, 1012);
    ASSERT_NE(odd, nullptr) << "grade 4 shows in colour";
    EXPECT_TRUE(HasLabel(book->GetContent(), "SR")) << "with its plain tag";
    zrtest::tapNode(odd);
    s.w.advance(0.1f);
    EXPECT_EQ(book->GetDetailView(), nullptr);
    EXPECT_TRUE(book->GetContent()->isVisible());

    // A thumb whose tag is no card of the list, or a card never owned.
    gx::Node* stray = gx::Node::create();
    for (int tag : {-1, 40, IndexOf(book, 1011)}) {
        stray->setTag(tag);
        // The handler is called directly because a grey card has no button to tap. It has to
        // reject the tag itself before using it as an index, and then the card's grade.
        book->BtnClickThumb(stray, gx::ControlEvent::TouchUpInside);
        EXPECT_EQ(book->GetDetailView(), nullptr) << tag;
    }
    EXPECT_EQ(book->OpenCardBookDetailView(nullptr, 1), nullptr);
}

TEST(CardBookScreen, AnEmptyCollectionOrAFailedRequestShowsEveryCardGrey) {
    struct Case {
        const char* name;
        bool route;
        const char* reply;
    };
    // These are four ways to end up with no owned card: an empty list, an error result, a reply
    // without the list, and a request that gets no reply. The last one has no reply text, and its
    // null is not read.
    const Case cases[] = {{"empty", true, R"({"result":1,"card_data":[]})"},
                          {"refused", true, R"({"result":-3})"},
                          {"no card_data", true, R"({"result":1})"},
                          {"transport", false, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a world of its own, so a book or a route left by the previous case cannot
        // influence it.
        Street s(false);
        if (c.route)
            s.w.server().addJson("/etc/Etc_CardBook.php", c.reply);
        else
            s.w.server().removeRoute("/etc/Etc_CardBook.php");
        layerCardBook* book = OpenBook(s);
        ASSERT_NE(book, nullptr);
        EXPECT_TRUE(book->GetContent()->isVisible()) << "the book is built anyway";
        const size_t all = CardsInGameData();
        ASSERT_GT(all, 0u);
        EXPECT_EQ(zrtest::findNodes<ZRGraySprite>(book->GetContent()).size(), all);
        // Grey cards are plain sprites, so a book without owned cards has no button in its
        // content.
        EXPECT_TRUE(zrtest::findNodes<gx::ControlButton>(book->GetContent()).empty());
        EXPECT_EQ(book->GetCountLabel()->getString(), "0/" + std::to_string(all));
    }
}

TEST(CardBookScreen, BackReturnsToTheTownSelect) {
    Street s(false);
    layerCardBook* book = OpenBook(s);
    ASSERT_NE(book, nullptr);
    // The book may be destroyed while the page changes, so the checks below go through the street
    // and the static page name, not through book.
    zrtest::tapNode(book->GetBackButton());
    s.w.advance(0.3f);
    EXPECT_EQ(layerCountryStreet::s_eLayerName, ELAYER_NAME_STREET_TOWN_SELECT);
    EXPECT_NE(s.street->GetTownSelect(), nullptr);
}

TEST(CardBookScreen, AFingerScrollsTheBookToItsLastRow) {
    Street s(false);
    s.w.server().addJson("/etc/Etc_CardBook.php", kOwnedReply);
    layerCardBook* book = OpenBook(s);
    ASSERT_NE(book, nullptr);
    GdTableView* table = book->GetOwned().GetTableView();
    ASSERT_NE(table, nullptr);
    ZRCardBookTableViewCell* cell = book->GetOwned().GetBookCell();
    ASSERT_NE(cell, nullptr);
    const float top = table->getContentOffset().y;
    EXPECT_EQ(top, table->minContainerOffset().y) << "the first rarity at the top";
    // If the book fitted into the view there would be nothing to scroll, and reaching the end
    // would say nothing about dragging.
    EXPECT_GT(cell->GetHeight(), table->getViewSize().height) << "the book is taller than the view";
    // Each round drags the finger up by 480 in eight moves of 60, from y 250 to 730, then waits
    // for the scrolling to settle. Four rounds give 1920 of dragging, and the offset has to stop
    // at the end of its range instead of running past it.
    for (int i = 0; i < 4; ++i) {
        const gx::Point from(320, 250);
        zrtest::touchDown(from);
        for (int step = 1; step <= 8; ++step)
            zrtest::touchMove(from + gx::Point(0, 60.0f * step));
        zrtest::touchUp(from + gx::Point(0, 480));
        s.w.advance(1.5f);
    }
    EXPECT_NEAR(table->getContentOffset().y, table->maxContainerOffset().y, 1) << "down to the end";
    // The last card's row is inside the view now.
    const std::vector<float> ys = ZRCardBookTableViewCell::CardYs(book->GetCards());
    ASSERT_FALSE(ys.empty());
    // CardYs counts down from the cell's top, so the height turns the last value into a distance
    // from the bottom, and the offset then moves it into view coordinates.
    const float lastRow = cell->GetHeight() + ys.back() + table->getContentOffset().y;
    EXPECT_GT(lastRow, 0);
    EXPECT_LT(lastRow, table->getViewSize().height);
    // Only the rows the view shows are drawn: the last ones, not the first.
    EXPECT_LT(cell->GetShownRowCount(), cell->GetRowCount());
    EXPECT_GT(cell->GetShownRowCount(), 0u);
    ZRGraySprite* lastGrey = zrtest::findNodes<ZRGraySprite>(book->GetContent()).back();
    // Visibility is read from the parent, since rows are shown and hidden as a whole and the
    // sprite's own flag would not tell.
    EXPECT_TRUE(lastGrey->getParent()->isVisible()) << "the last row is shown";
    ZRGraySprite* firstGrey = zrtest::findNodes<ZRGraySprite>(book->GetContent()).front();
    EXPECT_FALSE(firstGrey->getParent()->isVisible()) << "the first rows are not drawn";
}

TEST(CardBookScreen, SectionsStepByTheirRowsAndTheCellIsAsTallAsItsSteps) {
    // CardYs walks the cards in the order given and begins a section when the rarity changes, so
    // the list is built already grouped, from the highest rarity down.
    std::vector<CARD_DATA> cards;
    for (int i = 0; i < 7; ++i) {
        CARD_DATA c;
        c.card_sq = i + 1;
        c.card_rarity = 6;
        cards.push_back(c);
    }
    CARD_DATA next;
    next.card_sq = 100;
    next.card_rarity = 5;
    cards.push_back(next);
    CARD_DATA odd;
    odd.card_sq = 200;
    odd.card_rarity = 9; // ends the book
    cards.push_back(odd);
    std::vector<float> headers;
    // Traced from the top at 0: the first header is at -35 and its row at -125, the second row is
    // 99 lower at -224, the next header at -316 and its row at -406. The height is then 406 + 97 =
    // 503. The values are whole numbers, so floats can be compared exactly.
    const std::vector<float> ys = ZRCardBookTableViewCell::CardYs(cards, &headers);
    ASSERT_EQ(ys.size(), 8u) << "nothing after an unknown rarity";
    ASSERT_EQ(headers.size(), 2u);
    EXPECT_EQ(headers[0], -35);
    EXPECT_EQ(ys[0], -35 - 90);
    EXPECT_EQ(ys[6], -35 - 90 - 99) << "seven cards make two rows";
    EXPECT_EQ(headers[1], ys[6] - 92) << "the next header 92 below the second row";
    EXPECT_EQ(ys[7], headers[1] - 90);
    EXPECT_EQ(ZRCardBookTableViewCell::HeightFor(cards), -ys[7] + 97);
}

TEST(CardBookScreen, TheDetailPictureFollowsTheGradeFallsBackToThePlainOneAndZooms) {
    Street s(false);
    s.w.server().addJson("/etc/Etc_CardBook.php", kOwnedReply);
    layerCardBook* book = OpenBook(s);
    ASSERT_NE(book, nullptr);
    const int index = IndexOf(book, 1001);
    ASSERT_GE(index, 0);
    // This refers to an element of the book's own list, and both the view and the expected names
    // below are made from it, so the book has to stay open throughout.
    const CARD_DATA& card = book->GetCards()[static_cast<size_t>(index)];
    layerCardBookDetailView* view = book->OpenCardBookDetailView(&card, 3);
    ASSERT_NE(view, nullptr);
    // Placeholders stand in for every picture: the graded name is what is asked for.
    EXPECT_EQ(view->GetPictureFile(), ZRUTIL::GetResDir(1, card.card_img + "_3"));
    // The marks count the grades above the first: two at grade 3, one at grade 2 and none at grade
    // 1.
    EXPECT_TRUE(view->GetMark(0)->isVisible());
    EXPECT_TRUE(view->GetMark(1)->isVisible());
    view->RefreshData(2);
    EXPECT_EQ(view->GetPictureFile(), ZRUTIL::GetResDir(1, card.card_img + "_2"));
    EXPECT_TRUE(view->GetMark(0)->isVisible());
    EXPECT_FALSE(view->GetMark(1)->isVisible());
    view->RefreshData(1);
    EXPECT_EQ(view->GetPictureFile(), ZRUTIL::GetResDir(1, card.card_img));
    EXPECT_FALSE(view->GetMark(0)->isVisible());
    {
        // Without placeholders a graded picture that is not there falls back
        // to the plain one (here missing too: nothing is shown).
        gx::PictureSettings::getInstance()->setPlaceholderMode(false);
        // The capture has to begin before the refresh, because the two attempts to load a picture
        // show up in the log alone: the file name ends up empty either way.
        zrtest::CapturedLog log;
        view->RefreshData(2);
        const std::string graded = ZRUTIL::GetResDir(1, card.card_img + "_2");
        const std::string plain = ZRUTIL::GetResDir(1, card.card_img);
        EXPECT_TRUE(log.contains(graded));
        EXPECT_TRUE(log.contains(plain)) << "the plain picture was tried next";
        EXPECT_EQ(view->GetPictureFile(), "");
        // The setting belongs to a shared instance that outlives this test, so it is switched
        // back. The checks above are EXPECT and not ASSERT, so a failing one cannot skip this
        // line.
        gx::PictureSettings::getInstance()->setPlaceholderMode(true);
    }
    view->RefreshData(1);
    const gx::Point picture = RVP::GetGameCenter() + gx::Point(-170, 85.5f);
    zrtest::tap(picture);
    s.w.advance(0.2f);
    EXPECT_EQ(view->GetZoomState(), 1);
    EXPECT_FALSE(view->GetGradeButton(0)->isEnabled());
    // One tap zooms in, but it takes two to come back, and the state is 0 again once the closing
    // movement has had its time.
    zrtest::tap(RVP::GetGameCenter());
    zrtest::tap(RVP::GetGameCenter());
    s.w.advance(0.2f);
    EXPECT_EQ(view->GetZoomState(), 0);
    // The view shows grade 1 at this point. The buttons follow the grade passed in on opening, not
    // the one RefreshData last selected.
    for (int g = 0; g < 3; ++g)
        EXPECT_TRUE(view->GetGradeButton(g)->isEnabled()) << "grade 3 reached: all three again";
}

TEST(CardBookScreen, OneRuleNamesGradedPicturesForCardsAndTheBook) {
    struct Case {
        const char* base;
        int grade;
        const char* name;
    };
    // The card table's names are nine characters; a longer one keeps its whole name.
    const Case cases[] = {{"card_1001", 1, "card_1001"},
                          {"card_1001", 2, "card_1001_2"},
                          {"card_1001", 3, "card_1001_3"},
                          {"card_long_name", 3, "card_long_name_3"},
                          {"card_long_name", 2, "card_long_name_2"},
                          {"card_1001", 4, "card_1001"}};
    for (const Case& c : cases) {
        EXPECT_EQ(ZRCard::GradedImgName(c.base, c.grade), c.name) << c.base << " " << c.grade;
        // Grade 4 is tried on the naming function alone, where it gives the plain name. The card
        // object is checked for the three real grades.
        if (c.grade < 1 || c.grade > 3)
            continue;
        ZRCard card;
        // UpdateCardImg builds the name from the base and the grade, so both are set before it is
        // called.
        card.SetCardImgBase(c.base);
        card.awk_grade = c.grade;
        card.UpdateCardImg();
        EXPECT_EQ(card.card_img, c.name) << "the card itself";
    }
}
