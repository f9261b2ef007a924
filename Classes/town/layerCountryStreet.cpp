#include "town/layerCountryStreet.h"

#include "town/layerStandIn.h"
#include "town/layerTownSelect.h"

#include <string>

int layerCountryStreet::s_eStartLayerName = ELAYER_NAME_STREET_START;
int layerCountryStreet::s_eLayerName = ELAYER_NAME_STREET_START;
int layerCountryStreet::s_ePervLayerName = ELAYER_NAME_STREET_START;

namespace {

// The screens that will take each page.
const char* const kPageScreen[] = {
    "layerTownSelect",
    "layerParty",
    "layerGeneralList",
    "layerCardBook",
    "layerFriendInfoFacebook",
    "layerGameFriend",
    "layerTownUpgrade",
    "layerFreeGacha",
    "layerSelectGacha",
    "layerTownUpgrade",
    "layerGeneralList",
    "layerTreasure",
    "layerCompose",
    "layerHPUp",
    "layerGeneralList",
    "layerTownUpgrade",
    "layerMakeTreasureList",
    "layerInventory",
    "layerTownUpgrade",
};
constexpr int kPageCount = sizeof(kPageScreen) / sizeof(kPageScreen[0]);

} // namespace

layerCountryStreet* layerCountryStreet::create() {
    auto* street = new layerCountryStreet();
    if (!street->init()) {
        delete street;
        return nullptr;
    }
    street->autorelease();
    return street;
}

bool layerCountryStreet::init() {
    if (!ZRLayer::init())
        return false;
    m_pPage = nullptr;
    m_pTownSelect = nullptr;
    if (s_eStartLayerName == ELAYER_NAME_STREET_START) {
        NewLayer(ELAYER_NAME_STREET_TOWN_SELECT);
    } else {
        NewLayer(static_cast<ELAYER_NAME_STREET>(s_eStartLayerName));
        s_eStartLayerName = ELAYER_NAME_STREET_START;
    }
    return true;
}

layerCountryStreet::~layerCountryStreet() {
    FreeLayer();
}

void layerCountryStreet::FreeLayer() {
    if (m_pPage)
        m_pPage->removeFromParent();
    m_pPage = nullptr;
    m_pTownSelect = nullptr;
}

void layerCountryStreet::NewLayer(ELAYER_NAME_STREET page) {
    s_ePervLayerName = s_eLayerName;
    FreeLayer();
    s_eLayerName = page;
    if (page < 0 || page >= kPageCount)
        return;
    if (page == ELAYER_NAME_STREET_TOWN_SELECT) {
        m_pTownSelect = layerTownSelect::create();
        m_pPage = m_pTownSelect;
    } else {
        m_pPage = layerStandIn::create(std::string(kPageScreen[page]) + " (street page " +
                                           std::to_string(page) + ")",
                                       this, GX_CALL(layerCountryStreet::BackToTownSelect));
    }
    if (m_pPage)
        addChild(m_pPage);
}

void layerCountryStreet::setListViewPage(ETOWN_VIEWTYPE town) {
    if (m_pTownSelect)
        m_pTownSelect->setListViewPage(town);
}

void layerCountryStreet::BackToTownSelect() {
    NewLayer(ELAYER_NAME_STREET_TOWN_SELECT);
}
