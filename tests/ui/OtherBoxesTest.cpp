// The picture, material, purchase, retry-prompt and dismissal boxes.

#include "BoxWorld.h"
#include "SceneQuery.h"
#include "TouchInput.h"

#include "ZRTextFill.h"
#include "ui/layerBuyMaterialMsgBox.h"
#include "ui/layerImgMsgBox.h"
#include "ui/layerMaterialMsgBox.h"
#include "ui/layerPopupBox.h"
#include "ui/layerSellGeneralMsgBox.h"

#include "gx/scene/Scale9Sprite.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/texture/Texture2D.h"
#include "gx/texture/TextureCache.h"
#include "gx/ui/ControlButton.h"

#include <gtest/gtest.h>

namespace {

using zrtest::BoxWorld;
using zrtest::HandlerLog;

// The tests compare textures by pointer, which relies on the cache giving the same object for the
// same name on a second call.
gx::Texture2D* Picture(const char* name) {
    return gx::TextureCache::getInstance()->addImage(name);
}

TEST(ImgMsgBox, ShowsThePictureAndTextsAndClosesLikeThePlainBox) {
    BoxWorld w;
    layerImgMsgBox* box = layerImgMsgBox::sharedlayerImgMsgBox();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getParent(), w.scene());
    EXPECT_EQ(box->getZOrder(), 0);
    gx::Texture2D* card = Picture("p_card2_tn/c1_tn.png");
    // The null last argument is the second button's text; without a text that button is hidden.
    box->Init(0, card, "New general", "Garran Holt", "Rarity 3", "Joined your army.", "OK", nullptr);
    EXPECT_FALSE(box->GetButton2()->isVisible());
    EXPECT_EQ(box->GetPicture()->getTexture(), card);
    // Content width times scale is the width on screen, so the picture is fitted to 100 whatever
    // the size of its texture.
    EXPECT_FLOAT_EQ(box->GetPicture()->getContentSize().width * box->GetPicture()->getScaleX(), 100);
    EXPECT_EQ(box->GetLine(1)->getString(), "Garran Holt");
    EXPECT_EQ(box->GetLine(3)->getString(), "Joined your army.");
    box->SetColor(ELAYER_IMG_MSG_BOX_TEXT_LINE2, gx::Color3B(255, 255, 0));
    EXPECT_EQ(box->GetLine(2)->getColor(), gx::Color3B(255, 255, 0));

    // Read before any time has passed: the box starts at a tenth of its size and reaches full size
    // within 0.3 seconds. A check after advance would miss the start.
    EXPECT_FLOAT_EQ(box->GetFrameNode()->getScale(), 0.1f);
    w.advance(0.3f);
    EXPECT_FLOAT_EQ(box->GetFrameNode()->getScale(), 1.0f);
    zrtest::tapNode(box->GetButton1());
    // The tap only starts the closing. The shared pointer stays set while that runs and is null
    // once 0.35 seconds have passed.
    EXPECT_TRUE(layerImgMsgBox::s_playerMsgBox != nullptr);
    w.advance(0.35f);
    EXPECT_EQ(layerImgMsgBox::s_playerMsgBox, nullptr);
    EXPECT_EQ(BoxWorld::effectPlays(0), 1u);
}

TEST(ImgMsgBox, InitDropsWhatAnEarlierCallerBound) {
    BoxWorld w;
    HandlerLog* first = w.handlers();
    layerImgMsgBox* box = layerImgMsgBox::sharedlayerImgMsgBox();
    box->Init(1, nullptr, "Buy?", "", "", "", "Yes", "No");
    // Bound to both events, so a handler that survived the next Init would show up whichever of
    // the two the tap raises.
    box->SetEvent(first, gx::ControlEvent::TouchUpInside | gx::ControlEvent::TouchDown,
                  GX_CONTROL(HandlerLog::A));
    // The same box is set up a second time without having been closed, which is how a handler of
    // the earlier caller could linger.
    box->Init(0, nullptr, "Done", "", "", "", "OK", nullptr);
    w.advance(0.3f);
    zrtest::tapNode(box->GetButton1());
    EXPECT_TRUE(first->calls.empty());

    // What the current caller binds runs, after the default close.
    w.advance(0.5f);
    // The tap above closed the first box and the wait outlasts its closing, so the shared box has
    // to be fetched anew instead of going on with the old pointer.
    layerImgMsgBox* next = layerImgMsgBox::sharedlayerImgMsgBox();
    next->Init(0, nullptr, "Done", "", "", "", "OK", nullptr);
    // SetEvent has to follow Init, since Init drops the handlers bound before it.
    next->SetEvent(first, gx::ControlEvent::TouchDown, GX_CONTROL(HandlerLog::B));
    w.advance(0.3f);
    zrtest::tapNode(next->GetButton1());
    EXPECT_EQ(first->calls, std::vector<std::string>{"B"});
}

TEST(ImgMsgBox, ThaiTextsAreSmallerAndTheSecondLineLower) {
    BoxWorld w;
    // Set before the box is asked for: the checks read the labels without an Init in between, so
    // font sizes and positions are already settled when the box is created.
    ZRGameData::GetInst()->m_eLanguage = 3;
    layerImgMsgBox* box = layerImgMsgBox::sharedlayerImgMsgBox();
    EXPECT_FLOAT_EQ(box->GetLine(2)->getPositionY(), -15);
    EXPECT_FLOAT_EQ(box->GetTitleLabel()->getFontSize(), 24);
    EXPECT_FLOAT_EQ(box->GetLine(3)->getFontSize(), 24);
}

TEST(MaterialMsgBox, ASlotWithoutAPictureShowsNeitherPictureNorCount) {
    BoxWorld w;
    layerMaterialMsgBox* box = layerMaterialMsgBox::sharedMaterialImgMsgBox();
    ASSERT_NE(box, nullptr);
    // Each slot takes a picture and two numbers, shown as first/second. The first number is not
    // capped by the second, so 9 and 2 read "9/2".
    box->Init("Materials", "Not enough materials.", Picture("m1.png"), 3, 5, nullptr, 0, 0, Picture("m3.png"),
              9, 2);
    EXPECT_EQ(box->GetCountLabel(0)->getString(), "3/5");
    EXPECT_EQ(box->GetCountLabel(2)->getString(), "9/2");
    EXPECT_FALSE(box->GetPicture(1)->isVisible());
    EXPECT_FALSE(box->GetCountBox(1)->isVisible());
    EXPECT_FALSE(box->GetCountLabel(1)->isVisible());
    EXPECT_TRUE(box->GetPicture(2)->isVisible());

    // Used again with three materials, the middle slot is back.
    box->Init("Materials", "", Picture("m1.png"), 1, 1, Picture("m2.png"), 0, 4, Picture("m3.png"), 2, 2);
    // The box is the same one as before, so Init has to show a slot again as well as hide it.
    EXPECT_TRUE(box->GetPicture(1)->isVisible());
    EXPECT_TRUE(box->GetCountLabel(1)->isVisible());
    // A count of zero is still shown; it is the missing picture that hides a slot, not the number.
    EXPECT_EQ(box->GetCountLabel(1)->getString(), "0/4");
    EXPECT_EQ(box->GetPicture(1)->getTexture(), Picture("m2.png"));
}

TEST(MaterialMsgBox, TheCallersFirstHandlerRunsOnTheButton) {
    BoxWorld w;
    HandlerLog* shop = w.handlers();
    layerMaterialMsgBox* box = layerMaterialMsgBox::sharedMaterialImgMsgBox();
    box->Init("Materials", "", nullptr, 0, 0, nullptr, 0, 0, nullptr, 0, 0);
    // Two handlers are passed but the box has one button. The tap must run A and leave B alone,
    // and the box still closes by itself afterwards.
    box->SetEvent(shop, gx::ControlEvent::TouchDown, GX_CONTROL(HandlerLog::A), GX_CONTROL(HandlerLog::B));
    w.advance(0.3f);
    zrtest::tapNode(box->GetButton());
    EXPECT_EQ(shop->calls, std::vector<std::string>{"A"});
    w.advance(0.35f);
    EXPECT_EQ(layerMaterialMsgBox::s_playerMsgBox, nullptr);
}

TEST(BuyMaterialMsgBox, OneTwoOrThreeMaterialsTakeTheirSlots) {
    BoxWorld w;
    layerBuyMaterialMsgBox* box = layerBuyMaterialMsgBox::sharedBuyMaterialImgMsgBox();
    ASSERT_NE(box, nullptr);
    // No opening animation: full size at once.
    box->Init("Buy", "Buy the missing materials?", Picture("m1.png"), "Iron", 2, nullptr, nullptr, 0, nullptr,
              nullptr, 0, 1234567);
    EXPECT_FLOAT_EQ(box->GetFrameNode()->getScale(), 1.0f);
    EXPECT_EQ(box->GetPriceLabel()->getString(), "1,234,567");
    // A single material goes to the middle slot, index 1, and not to slot 0, although it is the
    // first argument. The slots on both sides are hidden.
    EXPECT_FALSE(box->GetPicture(0)->isVisible());
    EXPECT_FALSE(box->GetPicture(2)->isVisible());
    EXPECT_TRUE(box->GetPicture(1)->isVisible());
    EXPECT_EQ(box->GetNameLabel(1)->getString(), "Iron");
    EXPECT_EQ(box->GetCountLabel(1)->getString(), "2");
    EXPECT_FLOAT_EQ(box->GetPicture(1)->getPositionX(), 0);

    // With two materials the slots are 0 and 1, so "Iron" moves from the middle to slot 0 and
    // "Hide" takes over the label that read "Iron".
    box->Init("Buy", "", Picture("m1.png"), "Iron", 2, Picture("m2.png"), "Hide", 7, nullptr, nullptr, 0, 10);
    EXPECT_FALSE(box->GetPicture(2)->isVisible());
    EXPECT_TRUE(box->GetPicture(0)->isVisible());
    EXPECT_EQ(box->GetNameLabel(1)->getString(), "Hide");
    // The x positions for two materials, in the order of the part arrays below: picture, name box,
    // name label, count label. Keep the orders in step, as the loop pairs them by index.
    const float left[4] = {-86, -85.5f, -86.5f, -86};
    const float middle[4] = {86, 86.5f, 87.5f, 96};
    gx::Node* parts0[4] = {box->GetPicture(0), box->GetNameBox(0), box->GetNameLabel(0),
                           box->GetCountLabel(0)};
    gx::Node* parts1[4] = {box->GetPicture(1), box->GetNameBox(1), box->GetNameLabel(1),
                           box->GetCountLabel(1)};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(parts0[i]->getPositionX(), left[i]) << i;
        EXPECT_FLOAT_EQ(parts1[i]->getPositionX(), middle[i]) << i;
    }

    // Three again: every slot back in its own place.
    box->Init("Buy", "", Picture("m1.png"), "Iron", 2, Picture("m2.png"), "Hide", 7, Picture("m3.png"),
              "Silk", 1, 0);
    EXPECT_EQ(box->GetPriceLabel()->getString(), "0");
    // Positions have to be restored along with visibility: slot 0 stood at -86 for two materials
    // and returns to -166, and the middle count label goes from 96 back to 6.
    EXPECT_FLOAT_EQ(box->GetPicture(0)->getPositionX(), -166);
    EXPECT_FLOAT_EQ(box->GetCountLabel(1)->getPositionX(), 6);
    EXPECT_TRUE(box->GetPicture(2)->isVisible());
    EXPECT_EQ(box->GetNameLabel(2)->getString(), "Silk");
}

TEST(BuyMaterialMsgBox, BuyAndCancelRunTheirOwnHandler) {
    // The tap closes the box, so each button gets a world and a box of its own.
    for (bool buy : {true, false}) {
        BoxWorld w;
        HandlerLog* shop = w.handlers();
        layerBuyMaterialMsgBox* box = layerBuyMaterialMsgBox::sharedBuyMaterialImgMsgBox();
        box->Init("Buy", "", Picture("m1.png"), "Iron", 2, nullptr, nullptr, 0, nullptr, nullptr, 0, 50);
        box->SetEvent(shop, gx::ControlEvent::TouchDown, GX_CONTROL(HandlerLog::A),
                      GX_CONTROL(HandlerLog::B));
        // One step is enough before the tap, as this box has no opening to wait for.
        w.step();
        zrtest::tapNode(buy ? box->GetBuyButton() : box->GetCancelButton());
        // Comparing the whole list also proves that the other button's handler stayed silent.
        EXPECT_EQ(shop->calls, std::vector<std::string>{buy ? "A" : "B"});
        w.advance(0.35f);
        EXPECT_EQ(layerBuyMaterialMsgBox::s_playerMsgBox, nullptr);
    }
}

// The title's connection-retry prompt: the box has no handler of its own.
struct RetryPrompt : gx::Ref {
    int retries = 0;
    // Hides the box through the shared pointer instead of closing it, so the same box can be shown
    // again. The pointer must be set when this runs.
    void BtnConnect(gx::Ref*, unsigned) {
        ++retries;
        layerPopupBox::s_playerPopupBox->VisibleAction(false, false);
    }
};

TEST(PopupBox, OnlyTheCallersHandlerClosesItAndAHiddenBoxLetsTapsThrough) {
    BoxWorld w;
    layerPopupBox* box = layerPopupBox::sharedlayerPopupBox();
    ASSERT_NE(box, nullptr);
    box->Init(BoxWorld::T(3557).c_str(), "Try again?");
    // The caller passes just a title and a message; the button's text comes from the text table.
    EXPECT_EQ(box->GetButton()->getTitleForState(gx::ControlState::Normal), BoxWorld::T(3503));
    w.advance(0.3f);
    zrtest::tapNode(box->GetButton());
    // Far longer than the 0.35 seconds a closing takes, so a box that closed by itself would be
    // gone by now.
    w.advance(1.0f);
    EXPECT_EQ(layerPopupBox::s_playerPopupBox, box); // nothing closed it
    EXPECT_FLOAT_EQ(box->GetFrameNode()->getScale(), 1.0f);

    // The test keeps its own reference until the box is gone, so the bound handler has a live
    // target throughout.
    RetryPrompt* title = new RetryPrompt();
    box->SetEvent(title, gx::ControlEvent::TouchDown, GX_CONTROL(RetryPrompt::BtnConnect));
    HandlerLog* screen = w.handlers();
    // A button of the scene behind the prompt. Its log tells whether a tap got through.
    gx::ControlButton* below =
        ZR_Default::MakeIconButton(w.scene(), gx::Rect(0, 0, 1, 1), gx::Size(80, 80), gx::Point(50, 50));
    below->addHandler(screen, GX_CONTROL(HandlerLog::A), gx::ControlEvent::TouchDown);
    w.step();
    zrtest::tap(gx::Point(50, 50));
    EXPECT_TRUE(screen->calls.empty()); // blocked while the prompt is up

    zrtest::tapNode(box->GetButton());
    EXPECT_EQ(title->retries, 1);
    w.advance(0.35f);
    EXPECT_EQ(layerPopupBox::s_playerPopupBox, box); // kept, but hidden
    EXPECT_FALSE(box->isVisible());
    zrtest::tap(gx::Point(50, 50));
    // The first tap that gets through: a hidden box must stop taking touches even though it is
    // still in place.
    EXPECT_EQ(screen->calls.size(), 1u);

    // Shown again for the next failure, then closed for good.
    box->VisibleAction(true, true);
    EXPECT_TRUE(box->isVisible());
    w.advance(0.3f);
    zrtest::tap(gx::Point(50, 50));
    // Still 1 from the earlier tap, so the box blocks again once it is shown.
    EXPECT_EQ(screen->calls.size(), 1u);
    layerPopupBox::Close();
    w.advance(0.35f);
    EXPECT_EQ(layerPopupBox::s_playerPopupBox, nullptr);
    layerPopupBox::Close(); // none left: nothing happens
    title->release();
}

// Fills the shared multi-selection for one test and empties it afterwards. The tests declare it
// after BoxWorld, so it is undone first, and before asking for the box, which has no Init and
// takes the cards from the selection when it is created.
struct Selection {
    std::vector<ZRCardData*> cards;
    explicit Selection(int n) {
        for (int i = 0; i < n; ++i) {
            auto* card = new ZRCardData();
            card->mc_sq = 100 + i;
            // The ids run through three names and repeat from the fourth card on, while mc_sq
            // stays unique.
            card->card_nm_sq = 2001001 + i % 3;
            card->card_img = "c" + std::to_string(i);
            // Prices rise by 150: two cards make 150 + 300 = 450, three make 900.
            card->dismiss_price = 150 * (i + 1);
            cards.push_back(card);
            ZRGameData::GetInst()->AddMultiSelectCardData(card);
        }
    }
    ~Selection() {
        // Cleared before the cards are released, so the selection holds no pointer to a card that
        // may be gone.
        ZRGameData::GetInst()->ClearMultiSelectCardData();
        for (ZRCardData* c : cards)
            c->release();
    }
    long long total() const {
        long long sum = 0;
        for (const ZRCardData* c : cards)
            sum += c->dismiss_price;
        return sum;
    }
};

TEST(SellGeneralMsgBox, FiveCardsUseTheSmallLayoutAndSixTheLargeWithTwoRows) {
    // The counts are the two ends of each layout: 1 and 5 for the small frame, 6 and 10 for the
    // large one.
    struct Case {
        int cards;
        gx::Size frame;
        float buttonY;
    } cases[] = {{1, {584, 514}, -190.5f},
                 {5, {584, 514}, -190.5f},
                 {6, {584, 646}, -269.5f},
                 {10, {584, 646}, -269.5f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cards);
        BoxWorld w;
        Selection picked(c.cards);
        layerSellGeneralMsgBox* box = layerSellGeneralMsgBox::sharedSellGeneralMsgBox();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->GetOuterFrame()->getPreferredSize(), c.frame);
        EXPECT_FLOAT_EQ(box->GetConfirmButton()->getPositionY(), c.buttonY);
        EXPECT_FLOAT_EQ(box->GetFrameNode()->getScale(), 1.0f); // at full size at once
        ASSERT_EQ(box->GetNameLabels().size(), static_cast<size_t>(c.cards));
        const gx::Label* first = box->GetNameLabels().front();
        EXPECT_FLOAT_EQ(first->getPositionX(), -202);
        if (c.cards > 5) {
            // Five cards fill a row at steps of 101, so the fifth stands at -202 + 404 = 202. The
            // sixth starts again at -202, one row of 139 lower.
            const gx::Label* sixth = box->GetNameLabels()[5];
            EXPECT_FLOAT_EQ(sixth->getPositionX(), -202);
            EXPECT_FLOAT_EQ(sixth->getPositionY(), first->getPositionY() - 139);
            EXPECT_FLOAT_EQ(box->GetNameLabels()[4]->getPositionX(), -202 + 4 * 101);
        }
        // Built from the same text entry, so the check does not depend on its wording; the next
        // test compares the finished text.
        EXPECT_EQ(box->GetTotalLabel()->getString(), ZRUTIL::FillText(BoxWorld::T(3767), {picked.total()}));
        EXPECT_EQ(box->GetConfirmButton()->getTitleForState(gx::ControlState::Normal), BoxWorld::T(700));
        EXPECT_EQ(box->GetCancelButton()->getTitleForState(gx::ControlState::Normal), BoxWorld::T(701));
    }
}

TEST(SellGeneralMsgBox, NamesAreCutAndTheTotalIsFilledIntoTheText) {
    BoxWorld w;
    Selection picked(3); // Garran Holt, Mirel Vask, Tobin Ashgrove
    layerSellGeneralMsgBox* box = layerSellGeneralMsgBox::sharedSellGeneralMsgBox();
    // Nine characters are kept, the space included, and three dots follow.
    EXPECT_EQ(box->GetNameLabels()[0]->getString(), "Garran Ho...");
    EXPECT_EQ(box->GetNameLabels()[2]->getString(), "Tobin Ash...");
    EXPECT_EQ(box->GetTotalLabel()->getString(), "900 Silver");
}

TEST(SellGeneralMsgBox, ATextWithStraySpecifiersIsShownNotInterpreted) {
    BoxWorld w;
    // Has to happen before the box is created, because the box fills in its total at that point.
    ASSERT_TRUE(zrtest::DatabaseWorld::runSQL(
        w.installedPath("zr_data.db2"),
        "UPDATE tbq8_text SET txt_jpn = '%s%n%x %d Silver %d', txt_kor = txt_jpn, txt_eng = txt_jpn "
        "WHERE txt_sq = 3767;"));
    Selection picked(2);
    layerSellGeneralMsgBox* box = layerSellGeneralMsgBox::sharedSellGeneralMsgBox();
    // The total 150 + 300 goes into the first %d. The other specifiers stay as plain characters,
    // and so does the second %d, for which no value is left. A printf-style call would look for
    // arguments that were not passed.
    EXPECT_EQ(box->GetTotalLabel()->getString(), "%s%n%x 450 Silver %d");
}

TEST(SellGeneralMsgBox, BothButtonsCloseItAndConfirmRunsTheCallersHandler) {
    for (bool confirm : {true, false}) {
        BoxWorld w;
        Selection picked(2);
        HandlerLog* list = w.handlers();
        layerSellGeneralMsgBox* box = layerSellGeneralMsgBox::sharedSellGeneralMsgBox();
        // Only the confirm button gets a handler; cancel has to close the box without any call.
        box->SetEvent(list, gx::ControlEvent::TouchDown, GX_CONTROL(HandlerLog::A));
        w.step();
        zrtest::tapNode(confirm ? box->GetConfirmButton() : box->GetCancelButton());
        EXPECT_EQ(list->calls.size(), confirm ? 1u : 0u);
        w.advance(0.35f);
        EXPECT_EQ(layerSellGeneralMsgBox::s_playerMsgBox, nullptr);
    }
}

} // namespace
