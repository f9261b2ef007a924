#pragma once
// The town street: the hub's main layer for everything that happens in
// town. It holds one page at a time: the town select page, or one of the
// screens reached from the town's buildings. Until those screens exist, every
// page but the town select is a stand-in screen (layerStandIn) named after
// the screen that will go there, whose back button returns the street to the
// town select page.
//
// Statics hold ELAYER_NAME_STREET values, 19 at program start: the page the
// next street opens (used once, then 19 again), the page shown now and the
// one before the last switch. Pages are children of the street; the street
// points at the page shown without retaining it. Main thread only.

#include "data/ZRGameDataTypes.h"
#include "ui/ZRLayer.h"

class layerTownSelect;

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

    // Frees the page shown and opens the one named; above 18 none.
    void NewLayer(ELAYER_NAME_STREET page);
    void FreeLayer();
    // Turns the town select page (when shown) to the town.
    void setListViewPage(ETOWN_VIEWTYPE town);
    // A stand-in page's back button.
    void BackToTownSelect();

    layerTownSelect* GetTownSelect() const { return m_pTownSelect; }
    gx::Node* GetPage() const { return m_pPage; }

protected:
    layerCountryStreet() = default;
    ~layerCountryStreet() override;

private:
    gx::Node* m_pPage = nullptr;
    layerTownSelect* m_pTownSelect = nullptr; // the page when it is the town select
};
