// List rows whose pictures cannot be loaded: each row is still built with
// its buttons and logs the picture it could not load, and a row built that
// way shows the pictures of the next record once they can be loaded.

#include "CellKit.h"

#include "data/ST_Gift.h"
#include "data/ST_Message.h"
#include "data/ST_Notice.h"
#include "data/ST_Treasure.h"
#include "data/ZRGameData.h"
#include "data/ZRTreasureData.h"
#include "social/ST_ContractFriend.h"
#include "social/ST_RecommendFriend.h"
#include "ui/ZRFriendAcceptTableViewCell.h"
#include "ui/ZRFriendRequestTableViewCell.h"
#include "ui/ZRGeneralTableViewCell.h"
#include "ui/ZRGiftTableViewCell.h"
#include "ui/ZRInventoryTableViewCell.h"
#include "ui/ZRMakeTreasureTableViewCell.h"
#include "ui/ZRMessageViewCell.h"
#include "ui/ZRNoticeTableViewCell.h"
#include "ui/ZRTreasureTableViewCell.h"

#include "gx/text/Label.h"
#include "gx/texture/PictureSettings.h"

#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace zrtest;

const gx::Size kCell(614, 160);

// Scope guard for the picture settings' placeholder mode. The destructor turns the mode on rather
// than restoring the earlier value, so an inner guard that ends also switches placeholders on for
// the outer one. Being a destructor, it runs when a failed ASSERT returns early too.
struct Placeholders {
    explicit Placeholders(bool on) { gx::PictureSettings::getInstance()->setPlaceholderMode(on); }
    ~Placeholders() { gx::PictureSettings::getInstance()->setPlaceholderMode(true); }
};

// Runs one table of row kinds through the same steps. The builders are lambdas, so the cells are
// made inside the loop, after placeholders are switched off, and not while the table is filled in.
TEST(RowPictures, EveryRowIsBuiltWithoutItsPicturesAndSaysWhichItMissed) {
    BoxWorld w;
    Records keep;
    auto* card = keep(new ZRCardData());
    card->autorelease();
    // The card picture name behind two of the expected files: the friend request and generals
    // cases both look for "card_1001" with "_tn.dat" added.
    card->card_img = "card_1001";
    ZRGameData* data = ZRGameData::GetInst();
    data->m_pCardList->pushBack(card);
    // The treasures case is given no record of its own; it finds this one through the game data,
    // and its first number, 1, leads to trea_001.png. The release after the push leaves the list
    // as the holder.
    auto* treasure = new ZRTreasureData(1, 2);
    data->m_pTreasureList->pushBack(treasure);
    treasure->release();
    struct Case {
        const char* what;
        const char* missing; // a picture the log names
        std::function<gx::Node*()> build;
        // The row's button, or null for a row without one.
        std::function<gx::ControlButton*(gx::Node*)> button;
    } cases[] = {
        {"gift", "p_gift/icon_gift_02.png",
         [&] {
             return new ZRGiftTableViewCell(
                 0, kCell, keep(new ST_Gift("t", "x", "", "2013-04-12", EGIFT_SILVER, 0, 1)));
         },
         [](gx::Node* n) { return static_cast<ZRGiftTableViewCell*>(n)->GetReceiveButton(); }},
        {"notice", "icon_109.png",
         [&] {
             // A notice row has no button to fetch, hence the nullptr after this builder, which
             // makes an empty std::function.
             return new ZRNoticeTableViewCell(0, kCell,
                                              keep(new ST_Notice(ENOTICE_TYPE_0, "t", "b", "d", true)));
         },
         nullptr},
        {"message", "all/card_unknown_tn.png",
         [&] {
             return new ZRMessageViewCell(
                 0, kCell, keep(new ST_Message(1, static_cast<EST_MESSAGE_TYPE>(0), "t", "b", 0)));
         },
         [](gx::Node* n) { return static_cast<ZRMessageViewCell*>(n)->GetDeleteButton(); }},
        {"friend request", "p_card2_tn/card_1001_tn.dat",
         [&] {
             return new ZRFriendAcceptTableViewCell(
                 0, kCell, keep(new ST_ContractFriend(card, 1, "n", 1, 0, 0, "guest.1")));
         },
         [](gx::Node* n) { return static_cast<ZRFriendAcceptTableViewCell*>(n)->GetAcceptButton(); }},
        {"recommended player", "all/card_unknown_tn.png",
         [&] {
             // There is no card here, so the row asks for the unknown-card thumbnail instead of
             // one named after a card.
             return new ZRFriendRequestTableViewCell(
                 0, kCell, keep(new ST_RecommendFriend(nullptr, 1, "n", 1, 0, "", "guest.2")));
         },
         [](gx::Node* n) { return static_cast<ZRFriendRequestTableViewCell*>(n)->GetRequestButton(); }},
        {"recipe", "p_equipment/trea_001.png",
         [&] { return new ZRMakeTreasureTableViewCell(0, kCell, keep(new ST_Treasure(1, 1, true))); },
         [](gx::Node* n) { return static_cast<ZRMakeTreasureTableViewCell*>(n)->GetMakeButton(); }},
        {"generals", "p_card2_tn/card_1001_tn.dat",
         [] { return new ZRGeneralTableViewCell(0, kCell, ESORT_DECK); },
         [](gx::Node* n) { return static_cast<ZRGeneralTableViewCell*>(n)->m_pCardButton[0]; }},
        {"treasures", "p_equipment/trea_001.png",
         [] { return new ZRTreasureTableViewCell(0, kCell, EEQUIPMENT_TREASURE); }, nullptr},
        {"inventory", "p_equipment/trea_none.png",
         [] { return new ZRInventoryTableViewCell(0, kCell, EINVENTORY_TREASURE); }, nullptr},
    };
    // Declared after the world, so it is destroyed first: the world is set up and torn down with
    // placeholders on, and only the loop runs without them.
    Placeholders off(false);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh log for each case. Several cases miss the same file, for example message and
        // recommended player, so a shared log would let an earlier row's line satisfy a later
        // check.
        CapturedLog log;
        gx::Node* cell = c.build();
        ASSERT_NE(cell, nullptr);
        cell->autorelease();
        w.scene()->addChild(cell);
        // One frame with the half-built row in the scene, so that a row without its pictures is
        // also run and not just constructed.
        w.step();
        // The error prefix and the file name are looked for separately, so other missing pictures
        // may be logged as well without failing the case.
        EXPECT_TRUE(log.contains("Error... MakeSprite: ")) << c.what;
        EXPECT_TRUE(log.contains(c.missing)) << c.what;
        // An empty std::function tests false, which skips the rows that have no button.
        if (c.button) {
            gx::ControlButton* button = c.button(cell);
            ASSERT_NE(button, nullptr);
            // The button must carry its user data even though the row's picture failed to load.
            EXPECT_NE(button->getUserData(), nullptr);
        }
    }
}

// Builds two rows while pictures fail to load, then gives the same cells new records with
// placeholders on. SetData must supply the pictures that construction could not.
TEST(RowPictures, ARowBuiltWithoutPicturesShowsTheNextRecordsPictures) {
    BoxWorld w;
    Records keep;
    ZRGiftTableViewCell* gift = nullptr;
    ZRMakeTreasureTableViewCell* recipe = nullptr;
    {
        // The inner block limits the guard: its end switches placeholders on again before the
        // SetData calls below.
        Placeholders off(false);
        gift = Placed(w, new ZRGiftTableViewCell(
                             0, kCell, keep(new ST_Gift("t", "x", "", "2013-04-12", EGIFT_SEAL, 0, 1))));
        recipe = Placed(w, new ZRMakeTreasureTableViewCell(0, kCell, keep(new ST_Treasure(1, -1, true))));
        EXPECT_EQ(PictureOf(gift->m_pPicture), "");
        EXPECT_EQ(PictureOf(recipe->m_pPicture), "");
        EXPECT_EQ(PictureOf(recipe->m_pLock), "");
    }
    // The pictures arrive (placeholders stand for them).
    gift->SetData(1, keep(new ST_Gift("t2", "x2", "", "2013-04-13", EGIFT_POINT, 0, 2)));
    // Only the end of the path is compared, so the folder the pictures are loaded from does not
    // matter.
    EXPECT_TRUE(EndsWith(PictureOf(gift->m_pPicture), "p_gift/icon_gift_04.png"));
    // The width as shown is content width times scale. A picture 230 wide would need a scale of
    // 0.5 to give 115, so the refill has to set the scale along with the picture.
    EXPECT_FLOAT_EQ(gift->m_pPicture->getContentSize().width * gift->m_pPicture->getScaleX(), 115);
    // The first number picks the picture: 2 gives trea_002.png, as 1 gave trea_001.png in the test
    // above.
    recipe->SetData(1, keep(new ST_Treasure(2, 3, false)));
    EXPECT_TRUE(EndsWith(PictureOf(recipe->m_pPicture), "p_equipment/trea_002.png"));
    EXPECT_TRUE(EndsWith(PictureOf(recipe->m_pBackground), "all/box 018.png"));
    EXPECT_EQ(recipe->m_pName->getString(), "Sage's Codex");
}

} // namespace
