/*
 * Keeps the town street and swaps the single page it shows. NewLayer is the path for each change:
 * it notes the page being left, removes it, sets the mode statics that some page classes have,
 * then makes the new page and adds it. BtnBack leads back to the town select, either directly or
 * after the upgrade screen's closing slide through EndActionBackBtn. The start, current and
 * previous page are statics shared by successive streets, so a start page has to be set before the
 * street is created.
 */
#include "town/layerCountryStreet.h"

#include "SoundEffect.h"
#include "data/ZRGameData.h"
#include "generals/layerCardBook.h"
#include "generals/layerCompose.h"
#include "generals/layerGeneralList.h"
#include "generals/layerHPUp.h"
#include "generals/layerParty.h"
#include "shop/layerFreeGacha.h"
#include "shop/layerInventory.h"
#include "shop/layerMakeTreasureList.h"
#include "shop/layerSelectGacha.h"
#include "shop/layerTreasure.h"
#include "social/layerFriendInfoFacebook.h"
#include "social/layerGameFriend.h"
#include "town/layerTownSelect.h"
#include "town/layerTownUpgrade.h"

#include "gx/core/Create.h"
#include "gx/texture/TextureCache.h"
#include "gx/ui/ControlButton.h"

// The value 19 lies outside the ranges tested by DropsTexturesWhenLeft, so the program's first
// switch drops no textures.
int layerCountryStreet::s_eStartLayerName = ELAYER_NAME_STREET_START;
int layerCountryStreet::s_eLayerName = ELAYER_NAME_STREET_START;
int layerCountryStreet::s_ePervLayerName = ELAYER_NAME_STREET_START;

namespace {

constexpr float kBackSlide = 0.2f;

// The upgrade pages are 6, 9, 15 and 18, with other pages between them, so they are compared one
// by one. A further upgrade page must be added here as well as in NewLayer, or its back button
// would do nothing but play the sound.
bool IsUpgradePage(int page) {
    return page == ELAYER_NAME_STREET_UPGRADE_EMBASSY || page == ELAYER_NAME_STREET_UPGRADE_EMPLOY ||
           page == ELAYER_NAME_STREET_UPGRADE_COMMANDER || page == ELAYER_NAME_STREET_UPGRADE_MANUFACTURE;
}

// Pages left often and opened again soon keep their textures.
bool DropsTexturesWhenLeft(int page) {
    // Covers 1 to 15 and 18, which leaves out the town select (0), MAKE_TREASURE (16), INVENTORY
    // (17) and the start value (19). The test rests on the enum's numbers, so renumbering pages
    // changes which ones drop their textures.
    return (page >= ELAYER_NAME_STREET_PARTY && page <= ELAYER_NAME_STREET_UPGRADE_COMMANDER) ||
           page == ELAYER_NAME_STREET_UPGRADE_MANUFACTURE;
}

// The pointer is taken by reference so that the member is nulled. The street does not retain its
// pages, so removal may free the page and the old pointer must not be used again.
template <class T> void RemovePage(T*& page) {
    if (page)
        page->removeFromParent();
    page = nullptr;
}

// Empties the two lists but leaves the list objects in place; either pointer may be null.
void ClearSNSFriends() {
    ZRGameData* data = ZRGameData::GetInst();
    if (data->m_pZRAppKaKaoFriendList)
        data->m_pZRAppKaKaoFriendList->clear();
    if (data->m_pZRKaKaoFriendList)
        data->m_pZRKaKaoFriendList->clear();
}

} // namespace

layerCountryStreet* layerCountryStreet::create() {
    return gx::initialised(new layerCountryStreet());
}

bool layerCountryStreet::init() {
    if (!ZRLayer::init())
        return false;
    if (s_eStartLayerName == ELAYER_NAME_STREET_START) {
        NewLayer(ELAYER_NAME_STREET_TOWN_SELECT);
    } else {
        // A start page is used once.
        const int start = s_eStartLayerName;
        // Reset before the switch rather than after it, so a start page set while NewLayer runs is
        // not wiped.
        s_eStartLayerName = ELAYER_NAME_STREET_START;
        // A start value that names no page would leave the street empty.
        const bool known = start >= ELAYER_NAME_STREET_TOWN_SELECT && start < ELAYER_NAME_STREET_START;
        // For example, 5 opens the game friend page, while -1 or 40 falls back to the town select.
        // The value 19 was already handled by the first branch.
        NewLayer(known ? static_cast<ELAYER_NAME_STREET>(start) : ELAYER_NAME_STREET_TOWN_SELECT);
    }
    return true;
}

// Going through FreeLayer applies the friend list rule here too. s_eLayerName keeps its value, so
// the next street's first NewLayer records this street's last page as the previous one.
layerCountryStreet::~layerCountryStreet() {
    FreeLayer();
}

gx::Node* layerCountryStreet::GetPage() const {
    // At most one of these is set, since NewLayer frees the old page before making another. A new
    // page slot must be listed here and in FreeLayer; otherwise it would not be found here or
    // would stay beside the next page.
    gx::Node* const pages[] = {m_pTownSelect, m_pParty,       m_pFacebookFriend,   m_pGameFriend, m_pCardBook,
                               m_pFreeGacha,  m_pSelectGacha, m_pTownUpgrade,      m_pTreasure,   m_pHPUp,
                               m_pCompose,    m_pGeneralList, m_pMakeTreasureList, m_pInventory};
    for (gx::Node* page : pages) {
        if (page)
            return page;
    }
    return nullptr;
}

void layerCountryStreet::FreeLayer() {
    RemovePage(m_pTownSelect);
    RemovePage(m_pCardBook);
    RemovePage(m_pParty);
    // Leaving the Facebook page itself keeps the lists it loaded.
    if (!m_pFacebookFriend)
        ClearSNSFriends();
    // Must come after the test above, which reads this slot. Removed earlier, it would be null by
    // then and the lists would be emptied even when leaving the Facebook page.
    RemovePage(m_pFacebookFriend);
    RemovePage(m_pGameFriend);
    RemovePage(m_pGeneralList);
    RemovePage(m_pTreasure);
    RemovePage(m_pMakeTreasureList);
    RemovePage(m_pInventory);
    RemovePage(m_pFreeGacha);
    RemovePage(m_pSelectGacha);
    RemovePage(m_pTownUpgrade);
    RemovePage(m_pHPUp);
    RemovePage(m_pCompose);
}

void layerCountryStreet::BindBack(gx::ControlButton* button) {
    if (button)
        button->addHandler(this, GX_CONTROL(layerCountryStreet::BtnBack), gx::ControlEvent::TouchUpInside);
}

void layerCountryStreet::NewLayer(ELAYER_NAME_STREET page) {
    // A page may call this from its own button: it stays alive until the
    // switch is over.
    gx::RefGuard keepSelf(this);
    // Saved before s_eLayerName is overwritten, because the texture test at the end asks which
    // page was left, not which was opened.
    s_ePervLayerName = s_eLayerName;
    FreeLayer();
    s_eLayerName = page;
    ZRGameData* data = ZRGameData::GetInst();
    gx::Node* made = nullptr;
    switch (page) {
    case ELAYER_NAME_STREET_TOWN_SELECT:
        made = m_pTownSelect = layerTownSelect::create();
        break;
    case ELAYER_NAME_STREET_PARTY:
        data->ClearMultiSelectCardData();
        // The type is a static and outlives the pages, so it is set before each create() that
        // depends on it; otherwise the value of an earlier page would carry over.
        layerGeneralList::s_eType = 1;
        made = m_pParty = layerParty::create();
        break;
    case ELAYER_NAME_STREET_GENERAL_LIST:
    case ELAYER_NAME_STREET_GENERAL_LIST_MODE5:
    case ELAYER_NAME_STREET_GENERAL_LIST_MODE6:
        // Mode 6 works on the cards already chosen.
        if (page != ELAYER_NAME_STREET_GENERAL_LIST_MODE6)
            data->ClearMultiSelectCardData();
        // Page 2 gives type 0, page 10 gives type 5 and page 14 gives type 6.
        layerGeneralList::s_eType = page == ELAYER_NAME_STREET_GENERAL_LIST
                                        ? 0
                                        : (page == ELAYER_NAME_STREET_GENERAL_LIST_MODE5 ? 5 : 6);
        made = m_pGeneralList = layerGeneralList::create();
        break;
    case ELAYER_NAME_STREET_CARD_BOOK:
        made = m_pCardBook = layerCardBook::create();
        if (m_pCardBook)
            BindBack(m_pCardBook->GetBackButton());
        break;
    case ELAYER_NAME_STREET_FACEBOOK_FRIEND:
        made = m_pFacebookFriend = layerFriendInfoFacebook::create();
        break;
    case ELAYER_NAME_STREET_GAME_FRIEND:
        made = m_pGameFriend = layerGameFriend::create();
        if (m_pGameFriend)
            BindBack(m_pGameFriend->GetBackButton());
        break;
    case ELAYER_NAME_STREET_UPGRADE_EMBASSY:
    case ELAYER_NAME_STREET_UPGRADE_EMPLOY:
    case ELAYER_NAME_STREET_UPGRADE_COMMANDER:
    case ELAYER_NAME_STREET_UPGRADE_MANUFACTURE:
        // Pages 6, 9, 15 and 18 become towns 1, 2, 3 and 4. The last branch takes whatever is
        // left, so another case label added above needs a test of its own.
        layerTownUpgrade::s_eViewTownNum = page == ELAYER_NAME_STREET_UPGRADE_EMBASSY     ? 1
                                           : page == ELAYER_NAME_STREET_UPGRADE_EMPLOY    ? 2
                                           : page == ELAYER_NAME_STREET_UPGRADE_COMMANDER ? 3
                                                                                          : 4;
        made = m_pTownUpgrade = layerTownUpgrade::create();
        if (m_pTownUpgrade)
            BindBack(m_pTownUpgrade->GetBackButton());
        break;
    case ELAYER_NAME_STREET_FREE_GACHA:
        made = m_pFreeGacha = layerFreeGacha::create();
        break;
    case ELAYER_NAME_STREET_GACHA:
        made = m_pSelectGacha = layerSelectGacha::create(ESELECT_GACHA_RUN_TYPE_STREET);
        break;
    case ELAYER_NAME_STREET_TREASURE:
        made = m_pTreasure = layerTreasure::create();
        break;
    case ELAYER_NAME_STREET_COMPOSE:
        made = m_pCompose = layerCompose::create(ELAYER_COMPOSE_TYPE_STREET);
        break;
    case ELAYER_NAME_STREET_HP_UP:
        made = m_pHPUp = layerHPUp::create(ELAYER_HP_UP_TYPE_STREET);
        break;
    case ELAYER_NAME_STREET_MAKE_TREASURE:
        made = m_pMakeTreasureList = layerMakeTreasureList::create();
        if (m_pMakeTreasureList)
            BindBack(m_pMakeTreasureList->GetBackButton());
        break;
    case ELAYER_NAME_STREET_INVENTORY:
        made = m_pInventory = layerInventory::create();
        if (m_pInventory)
            BindBack(m_pInventory->GetBackButton());
        break;
    default:
        break;
    }
    // Null when no case matched or create() failed; the street then shows no page.
    if (made)
        addChild(made);
    // Done after the new page is made and added, so textures it shares with the old page are in
    // use and stay cached. Leaving the party page (1) drops the unused ones, leaving the inventory
    // (17) does not.
    if (DropsTexturesWhenLeft(s_ePervLayerName))
        gx::TextureCache::getInstance()->removeUnusedTextures();
}

void layerCountryStreet::setListViewPage(ETOWN_VIEWTYPE town) {
    if (m_pTownSelect)
        m_pTownSelect->setListViewPage(town);
}

void layerCountryStreet::BtnBack(gx::Ref*, unsigned) {
    SoundEffect::Player().PlaySE(1, false);
    switch (s_eLayerName) {
    case ELAYER_NAME_STREET_CARD_BOOK:
        // Only starts the card book's own action; this handler makes no page switch for it.
        if (m_pCardBook)
            m_pCardBook->EnableAction(kBackSlide, false);
        break;
    case ELAYER_NAME_STREET_GAME_FRIEND:
    case ELAYER_NAME_STREET_FREE_GACHA:
    case ELAYER_NAME_STREET_MAKE_TREASURE:
    case ELAYER_NAME_STREET_INVENTORY:
        NewLayer(ELAYER_NAME_STREET_TOWN_SELECT);
        break;
    default:
        // The upgrade screen closes first and the switch waits for EndActionBackBtn. Calling
        // NewLayer here would remove the screen before it had moved.
        if (IsUpgradePage(s_eLayerName) && m_pTownUpgrade)
            m_pTownUpgrade->CloseAction(kBackSlide, this, GX_CALL(layerCountryStreet::EndActionBackBtn));
        break;
    }
}

void layerCountryStreet::EndActionBackBtn() {
    // The page may have changed while the screen was closing. Without this test a late callback
    // would replace the newer page with the town select.
    if (IsUpgradePage(s_eLayerName))
        NewLayer(ELAYER_NAME_STREET_TOWN_SELECT);
}
