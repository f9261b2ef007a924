#pragma once
// The town street: the hub's main layer for everything that happens in
// town. It holds one page at a time: the town select page, or one of the
// screens reached from the town's buildings (several of them still stand-in
// screens named after the screen that will go there).
//
// Statics hold ELAYER_NAME_STREET values, 19 at program start: the page the
// next street opens (used once, then 19 again; a value naming no page opens
// the town select), the page shown now and the one before the last switch;
// they outlive the street. Pages are children of
// the street; the street points at the page shown without retaining it.
// Main thread only.

#include "data/ZRGameDataTypes.h"
#include "ui/ZRLayer.h"

namespace gx {
class ControlButton;
}

class layerTownSelect;
class layerParty;
class layerFriendInfoFacebook;
class layerGameFriend;
class layerCardBook;
class layerFreeGacha;
class layerSelectGacha;
class layerTownUpgrade;
class layerTreasure;
class layerHPUp;
class layerCompose;
class layerGeneralList;
class layerMakeTreasureList;
class layerInventory;

enum ELAYER_NAME_STREET : int {
    ELAYER_NAME_STREET_TOWN_SELECT = 0,
    ELAYER_NAME_STREET_PARTY = 1,
    ELAYER_NAME_STREET_GENERAL_LIST = 2,
    ELAYER_NAME_STREET_CARD_BOOK = 3,
    ELAYER_NAME_STREET_FACEBOOK_FRIEND = 4,
    ELAYER_NAME_STREET_GAME_FRIEND = 5,
    ELAYER_NAME_STREET_UPGRADE_EMBASSY = 6,
    ELAYER_NAME_STREET_FREE_GACHA = 7,
    ELAYER_NAME_STREET_GACHA = 8,
    ELAYER_NAME_STREET_UPGRADE_EMPLOY = 9,
    ELAYER_NAME_STREET_GENERAL_LIST_MODE5 = 10,
    ELAYER_NAME_STREET_TREASURE = 11,
    ELAYER_NAME_STREET_COMPOSE = 12,
    ELAYER_NAME_STREET_HP_UP = 13,
    ELAYER_NAME_STREET_GENERAL_LIST_MODE6 = 14,
    ELAYER_NAME_STREET_UPGRADE_COMMANDER = 15,
    ELAYER_NAME_STREET_MAKE_TREASURE = 16,
    ELAYER_NAME_STREET_INVENTORY = 17,
    ELAYER_NAME_STREET_UPGRADE_MANUFACTURE = 18,
    // Start value only: the town select page.
    ELAYER_NAME_STREET_START = 19,
};

class layerCountryStreet : public ZRLayer {
public:
    static int s_eStartLayerName;
    static int s_eLayerName;
    static int s_ePervLayerName;

    static layerCountryStreet* create();
    bool init() override;

    // Frees the page shown and opens the one named; outside 0..18 none.
    // Leaving most pages drops the textures no longer used.
    void NewLayer(ELAYER_NAME_STREET page);
    // Removes the page shown; the SNS friend lists are emptied unless the
    // Facebook friends page is the one shown.
    void FreeLayer();
    // Turns the town select page (when shown) to the town.
    void setListViewPage(ETOWN_VIEWTYPE town);
    // The shared back handler: effect 1, then by the page shown.
    void BtnBack(gx::Ref* sender, unsigned controlEvent);
    // The upgrade screen has closed.
    void EndActionBackBtn();

    layerTownSelect* GetTownSelect() const { return m_pTownSelect; }
    // The page shown, whatever its kind; null when none.
    gx::Node* GetPage() const;

protected:
    layerCountryStreet() = default;
    ~layerCountryStreet() override;

private:
    // Binds BtnBack to a page's back button for touch-up-inside.
    void BindBack(gx::ControlButton* button);

    layerTownSelect* m_pTownSelect = nullptr;
    layerParty* m_pParty = nullptr;
    layerFriendInfoFacebook* m_pFacebookFriend = nullptr;
    layerGameFriend* m_pGameFriend = nullptr;
    layerCardBook* m_pCardBook = nullptr;
    layerFreeGacha* m_pFreeGacha = nullptr;
    layerSelectGacha* m_pSelectGacha = nullptr;
    layerTownUpgrade* m_pTownUpgrade = nullptr;
    layerTreasure* m_pTreasure = nullptr;
    layerHPUp* m_pHPUp = nullptr;
    layerCompose* m_pCompose = nullptr;
    layerGeneralList* m_pGeneralList = nullptr;
    layerMakeTreasureList* m_pMakeTreasureList = nullptr;
    layerInventory* m_pInventory = nullptr;
};
