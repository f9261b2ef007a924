// The one-time event banner of the login's popup record: its picture and
// buttons by kind, once a run per kind, and the town events the lobby kind
// starts either way.

#include "HubWorld.h"

#include "town/EventBannerImage.h"
#include "town/layerEventOneTimePopup.h"
#include "ui/DisplayText.h"
#include "ui/layerLoopNetworkTownEvent.h"

#include "gx/scene/Director.h"
#include "gx/scene/Scene.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/texture/PictureSettings.h"
#include "gx/texture/Texture2D.h"
#include "gx/ui/ControlButton.h"

#include <gtest/gtest.h>
#include <memory>
#include <string>

namespace {

using zrtest::HubWorld;

// Replaces the whole record. The two pictures have different names, one with an extension and one
// without, so a test can tell which of them a banner took.
void PopupRecord(ZRGameData* data, const char* buttonKind) {
    data->m_pPopupInfo = std::make_unique<SPOPUP_INFO>();
    data->m_pPopupInfo->home_pop = true;
    data->m_pPopupInfo->store_pop = true;
    data->m_pPopupInfo->home_banner_name = "banner_winter.png";
    data->m_pPopupInfo->store_banner_name = "shop_sale";
    data->m_pPopupInfo->home_btn_type = buttonKind;
}

std::string Caption(const gx::ControlButton* b) {
    return b && b->getTitleLabel() ? b->getTitleLabel()->getString() : "<none>";
}

struct KindCase {
    const char* what;
    int kind;
    const char* buttonKind;
    const char* banner; // the picture's name, "" none
    int closeText;
    // The button sits to the left when a go button shares the row and near the middle when it is
    // alone.
    gx::Point closeAt;
    int goText; // 0: no go button
};

TEST(OneTimeBanner, EachKindShowsItsPictureAndButtons) {
    // For the lobby the button kind picks the caption, "S" giving text 2058 and "GACHA" 2059. The
    // shop case also has "GACHA" but expects no go button, so the kind counts for the lobby only.
    // Kind 5 is neither: it opens with a close button and no picture.
    const KindCase cases[] = {
        {"lobby, to the shop",
         EEVENT_ONETIME_POPUP_LOBBY,
         "S",
         "banner_winter.png",
         3558,
         {-116.5f, -255},
         2058},
        {"lobby, to recruiting",
         EEVENT_ONETIME_POPUP_LOBBY,
         "GACHA",
         "banner_winter.png",
         3558,
         {-116.5f, -255},
         2059},
        {"shop", EEVENT_ONETIME_POPUP_SHOP, "GACHA", "shop_sale", 205, {1.5f, -249}, 0},
        {"another kind", 5, "S", "", 205, {1.5f, -249}, 0},
    };
    for (const KindCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The opened flags are static and the lobby kind comes twice here, so the second Init
        // succeeds only if a new world starts with the flags cleared.
        HubWorld w;
        PopupRecord(w.data(), c.buttonKind);
        layerEventOneTimePopup* popup = layerEventOneTimePopup::sharedlayerEventOneTimePopup();
        ASSERT_NE(popup, nullptr);
        ASSERT_TRUE(popup->Init(c.kind, nullptr));
        // No hub is passed in, and the banner still has to land in the running scene.
        EXPECT_EQ(popup->getParent(), gx::Director::getInstance()->getRunningScene());
        EXPECT_EQ(popup->getZOrder(), layerEventOneTimePopup::kSceneZOrder);
        EXPECT_EQ(layerEventOneTimePopup::m_bIsLobbyOpened, c.kind == EEVENT_ONETIME_POPUP_LOBBY);
        EXPECT_EQ(layerEventOneTimePopup::m_bIsShopOpened, c.kind == EEVENT_ONETIME_POPUP_SHOP);
        if (*c.banner) {
            ASSERT_NE(popup->GetPicture(), nullptr);
            EXPECT_EQ(popup->GetPicture()->getTexture()->getName(), EventBannerImage::Path(c.banner));
            EXPECT_EQ(popup->GetPicture()->getPosition(), gx::Point(0, 85));
        } else {
            EXPECT_EQ(popup->GetPicture(), nullptr);
        }
        ASSERT_NE(popup->GetCloseButton(), nullptr);
        EXPECT_EQ(Caption(popup->GetCloseButton()), ZRUI::DisplayText(c.closeText));
        EXPECT_EQ(popup->GetCloseButton()->getPosition(), c.closeAt);
        EXPECT_EQ(popup->GetGoButton() != nullptr, c.goText != 0);
        if (c.goText) {
            EXPECT_EQ(Caption(popup->GetGoButton()), ZRUI::DisplayText(c.goText));
        }
        w.settle();
        zrtest::tapNode(popup->GetCloseButton());
        // Closing has two stages: the shared pointer is cleared by the tap itself, and the node
        // has left the scene one step later. The popup pointer is not used after the tap.
        EXPECT_EQ(layerEventOneTimePopup::s_playerPopupImg, nullptr);
        w.step();
        EXPECT_TRUE(zrtest::findNodes<layerEventOneTimePopup>(gx::Director::getInstance()->getRunningScene())
                        .empty());
    }
}

TEST(OneTimeBanner, ASecondLobbyCallInARunIsRefusedButStillAsksForTheTownEvents) {
    HubWorld w;
    PopupRecord(w.data(), "S");
    // Opening the hub shows the lobby banner and so uses up the one showing of this run.
    gsSelectOffice* hub = w.openQuietHub();
    ASSERT_NE(hub, nullptr);
    ASSERT_NE(layerEventOneTimePopup::s_playerPopupImg, nullptr);
    // Waits for the first request, so the count of 2 further down can only come from the second
    // call.
    ASSERT_TRUE(w.advanceUntilReplies(
        [&] { return w.server().requestsTo("/event/Event_TownList.php").size() == 1; }));
    zrtest::tapNode(layerEventOneTimePopup::s_playerPopupImg->GetCloseButton());

    layerEventOneTimePopup* again = layerEventOneTimePopup::sharedlayerEventOneTimePopup();
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->Init(EEVENT_ONETIME_POPUP_LOBBY, hub));
    // A refused banner is not added to the scene.
    EXPECT_EQ(again->getParent(), nullptr);
    ASSERT_TRUE(w.advanceUntilReplies(
        [&] { return w.server().requestsTo("/event/Event_TownList.php").size() == 2; }));
    // The shop's banner is its own.
    layerEventOneTimePopup* shop = layerEventOneTimePopup::sharedlayerEventOneTimePopup();
    // The shop has its own flag, so the lobby's showing does not block it. Its second call is
    // refused in the same way.
    EXPECT_TRUE(shop->Init(EEVENT_ONETIME_POPUP_SHOP, hub));
    EXPECT_FALSE(layerEventOneTimePopup::sharedlayerEventOneTimePopup()->Init(EEVENT_ONETIME_POPUP_SHOP, hub))
        << "the one shown";
    w.settle();
    // Still 2 after settling: neither the shown nor the refused shop banner asks for the town
    // events.
    EXPECT_EQ(w.server().requestsTo("/event/Event_TownList.php").size(), 2u);
}

TEST(OneTimeBanner, APictureThatCannotBeLoadedLeavesTheBannerEmptyAndItStillCloses) {
    // One name has no picture behind it, the other is a path that climbs out of its folder; both
    // must end in a banner without a picture.
    for (const char* name : {"banner_missing.png", "../../../secret.png"}) {
        SCOPED_TRACE(name);
        HubWorld w;
        // Turned off so that a failed load shows as no picture. The setting belongs to a shared
        // instance and not to the world, so it is turned on again at the end of the pass.
        gx::PictureSettings::getInstance()->setPlaceholderMode(false);
        PopupRecord(w.data(), "S");
        // Set after PopupRecord, which would overwrite it, and in the store field, since the shop
        // kind is the one opened.
        w.data()->m_pPopupInfo->store_banner_name = name;
        layerEventOneTimePopup* popup = layerEventOneTimePopup::sharedlayerEventOneTimePopup();
        ASSERT_TRUE(popup->Init(EEVENT_ONETIME_POPUP_SHOP, nullptr));
        EXPECT_EQ(popup->GetPicture(), nullptr);
        zrtest::tapNode(popup->GetCloseButton());
        EXPECT_EQ(layerEventOneTimePopup::s_playerPopupImg, nullptr);
        gx::PictureSettings::getInstance()->setPlaceholderMode(true);
    }
}

} // namespace
