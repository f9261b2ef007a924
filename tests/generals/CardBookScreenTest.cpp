#include "../town/StreetWorld.h"

#include "data/MAGIC_DATA.h"
#include "data/ZRSQLite.h"
#include "generals/layerCardBook.h"
#include "generals/layerCardBookDetailView.h"
#include "ui/ZRGraySprite.h"

#include "gx/text/Label.h"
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

layerCardBook* OpenBook(Street& s) {
    s.open();
    s.open(ELAYER_NAME_STREET_CARD_BOOK);
    s.w.advance(0.3f); // the book slides in
    return dynamic_cast<layerCardBook*>(s.street->GetPage());
}

int IndexOf(const layerCardBook* book, int card_sq) {
    const auto& cards = book->GetCards();
    for (size_t i = 0; i < cards.size(); ++i)
        if (cards[i].card_sq == card_sq)
            return static_cast<int>(i);
    return -1;
}

gx::ControlButton* ThumbOf(layerCardBook* book, int card_sq) {
    const int index = IndexOf(book, card_sq);
    for (gx::ControlButton* b : zrtest::findNodes<gx::ControlButton>(book->GetContent()))
        if (b->getTag() == index)
            return b;
    return nullptr;
}

// Scrolls the book so that the node of its cell is in the middle of the view.
void Reveal(layerCardBook* book, gx::Node* node) {
    GdTableView* table = book->GetOwned().GetTableView();
    ZRCardBookTableViewCell* cell = book->GetOwned().GetBookCell();
    ASSERT_NE(table, nullptr);
    ASSERT_NE(cell, nullptr);
    const float y = cell->GetHeight() + node->getPositionY();
    const float want = table->getViewSize().height / 2 - y;
    const float lo = table->minContainerOffset().y;
    const float hi = table->maxContainerOffset().y;
    table->setContentOffset(gx::Point(0, std::min(std::max(want, lo), hi)));
}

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
    ASSERT_EQ(cards.size(), 40u);
    for (size_t i = 1; i < cards.size(); ++i)
        EXPECT_GE(cards[i - 1].card_rarity, cards[i].card_rarity) << "grouped from rarity 6 down";

    struct Case {
        int card_sq;
        bool colour;
        const char* tag;
    };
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
    EXPECT_EQ(zrtest::findNodes<ZRGraySprite>(book->GetContent()).size(), 37u) << "all but the three owned";
    EXPECT_EQ(book->GetCountLabel()->getString(), "5/40") << "the map's entries, the unknown card among them";
    EXPECT_TRUE(HasLabel(book->GetContent(), "1/4")) << "rarity 6: one of four";

    ASSERT_EQ(book->GetBlinkLabels().size(), 6u) << "two tags per owned card";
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
        ASSERT_TRUE(g_pDataDB->GetMagicData(card.magic_no, magic));
        EXPECT_EQ(view->GetMagicCostLabel()->getString(), "Morale " + std::to_string(magic.magic_moral));
        const int str[] = {card.max_str, card.max_str2, card.max_str3};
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
        zrtest::tapNode(view->GetBackButton());
        s.w.advance(0.1f);
        EXPECT_EQ(book->GetDetailView(), nullptr);
        EXPECT_TRUE(book->GetContent()->isVisible()) << "the book again";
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
    const Case cases[] = {{"empty", true, R"({"result":1,"card_data":[]})"},
                          {"refused", true, R"({"result":-3})"},
                          {"no card_data", true, R"({"result":1})"},
                          {"transport", false, nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Street s(false);
        if (c.route)
            s.w.server().addJson("/etc/Etc_CardBook.php", c.reply);
        else
            s.w.server().removeRoute("/etc/Etc_CardBook.php");
        layerCardBook* book = OpenBook(s);
        ASSERT_NE(book, nullptr);
        EXPECT_TRUE(book->GetContent()->isVisible()) << "the book is built anyway";
        EXPECT_EQ(zrtest::findNodes<ZRGraySprite>(book->GetContent()).size(), 40u);
        EXPECT_TRUE(zrtest::findNodes<gx::ControlButton>(book->GetContent()).empty());
        EXPECT_EQ(book->GetCountLabel()->getString(), "0/40");
    }
}

TEST(CardBookScreen, BackReturnsToTheTownSelect) {
    Street s(false);
    layerCardBook* book = OpenBook(s);
    ASSERT_NE(book, nullptr);
    zrtest::tapNode(book->GetBackButton());
    s.w.advance(0.3f);
    EXPECT_EQ(layerCountryStreet::s_eLayerName, ELAYER_NAME_STREET_TOWN_SELECT);
    EXPECT_NE(s.street->GetTownSelect(), nullptr);
}
