// layerGeneralList: building the screen for its type, the slides, the card
// taps, the detail view and what its buttons lead to, and back. Selling
// several and the material counters are in layerGeneralListSell.cpp.

#include "generals/layerGeneralList.h"

#include "RVP.h"
#include "SoundEffect.h"
#include "ZRUTIL.h"
#include "data/ZRGameData.h"
#include "generals/layerCompose.h"
#include "generals/layerGeneralDetailView.h"
#include "generals/layerHPUp.h"
#include "generals/layerParty.h"
#include "generals/layerPowerUp.h"
#include "town/layerCountryStreet.h"
#include "town/objInfoUser.h"
#include "tutorial/ZRTutorialMgr.h"
#include "tutorial/layerTutoMgr.h"
#include "ui/Defaults.h"
#include "ui/DisplayText.h"
#include "ui/ZR_Default.h"
#include "ui/layerPopupSort.h"

#include "gx/actions/CallFunc.h"
#include "gx/actions/DelayTime.h"
#include "gx/actions/EaseOut.h"
#include "gx/actions/FadeIn.h"
#include "gx/actions/MoveTo.h"
#include "gx/actions/Sequence.h"
#include "gx/core/Create.h"
#include "gx/scene/Scale9Sprite.h"
#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"

#include <cstdio>

// Set by the opener before create. init copies it into m_nType, and from then on that copy decides
// the title, the list's mode, the extra panel, the kind of detail view and where the back and OK
// buttons lead, so changing the static later does not affect a list already open. A new type needs
// a look at the switches in LookOf, BtnDetailViewOK and EndActionBackBtn.
int layerGeneralList::s_eType = 0;

namespace {

// Ease rate for sliding in; sliding out uses 1.
constexpr float kSlideRate = 3;

std::string Common(const char* name) {
    return ZRUTIL::GetResDir(11, name);
}

// Gives -1 without a tutorial, so the comparisons with step numbers fail by themselves and need no
// extra test.
int TutorialStep() {
    return g_pTutorialMgr ? g_pTutorialMgr->m_eTutorialSQ : -1;
}

void NextTutorialStep() {
    if (g_pTutorialMgr && g_pLayerTutoMgr)
        g_pLayerTutoMgr->NextStep();
}

struct TypeLook {
    EVIEW_MODE mode;
    const char* title;
    int subText;
};

// Maps the type to the list's mode, the title picture and the line under it. Types 1 and 2 look
// the same, and 0, 3, 4 and 8 share the default, so code that must tell those apart has to test
// m_nType and not the mode.
TypeLook LookOf(int type) {
    switch (type) {
    case 1:
    case 2:
        return {EVIEW_MODE_PARTY, "icon 012", 317};
    case 5:
        return {EVIEW_MODE_VIEW, "icon_043", 719};
    case 6:
        return {EVIEW_MODE_MATERIAL, "icon 025", 733};
    case 7:
        return {EVIEW_MODE_PARTNER, "icon 012", 317};
    default:
        return {EVIEW_MODE_LIST, "icon_054", 689};
    }
}

} // namespace

// The table is read by the enum's value, so its order must follow ESORT_KIND from ESORT_DECK to
// ESORT_HP, and a new kind needs its text at the same position. A value outside that range gets
// the first text instead of reading past the table.
int layerGeneralList::SortTextId(ESORT_KIND kind) {
    static const int kText[] = {7025, 7027, 7212, 7213, 7028, 7214, 7215, 7217, 7219};
    return kind >= ESORT_DECK && kind <= ESORT_HP ? kText[kind] : kText[0];
}

layerGeneralList* layerGeneralList::create() {
    return gx::initialised(new layerGeneralList(), &layerGeneralList::init);
}

// Builds the groups, then the header, then the panel of type 0 or 6, and the list last. The type
// and the sort kind are read first because the header and the list both depend on them. The screen
// ends with the slide in, which places each group outside before moving it to the centre.
bool layerGeneralList::init() {
    if (!ZRLayer::init())
        return false;
    ZRGameData* data = ZRGameData::GetInst();
    m_nType = s_eType;
    m_eSort = data->m_eSortKind;
    const TypeLook look = LookOf(m_nType);
    scheduleUpdate();
    const gx::Point centre = RVP::GetGameCenter();
    m_pMainGroup = Defaults::MakeNodeFrame(this, centre, 0);
    m_pTitleGroup = Defaults::MakeNodeFrame(this, centre, 2);
    m_pSubBarGroup = Defaults::MakeNodeFrame(this, centre, 2);
    m_pSellGroup = Defaults::MakeNodeFrame(this, centre, 2);
    m_pMaterialGroup = Defaults::MakeNodeFrame(this, centre, 2);
    Defaults::MakeSprite(m_pMainGroup,
                         ZRUTIL::GetResDir(7, data->m_strBuildingImg[data->m_eCurTownView]).c_str(),
                         gx::Point(0, 12));
    m_pBtnBack =
        ZR_Default::MakeTitleAndBackButton(m_pTitleGroup, ZRUTIL::GetResDir(12, look.title).c_str(), false);
    if (m_pBtnBack) {
        m_pBtnBack->setName("btn.generallist.back");
        // Type 8 gets no back handler here, so whoever opens that type has to add one to the
        // button.
        if (m_nType != 8)
            m_pBtnBack->addHandler(this, GX_CONTROL(layerGeneralList::BtnBack), gx::ControlEvent::TouchDown);
        if (g_pTutorialMgr)
            m_pBtnBack->setEnabled(false);
    }
    BuildHeader();
    if (m_nType == 0)
        BuildSelling();
    if (m_nType == 6) {
        // The materials are gathered and sorted before the panel and the list of type 6 are made,
        // so neither starts on the candidates of an earlier screen.
        RebuildCandidates();
        BuildMaterials();
    }
    // Types 0 and 6 carry an extra panel, so their list is 87 shorter (463 instead of 550) and
    // sits 41 lower.
    const bool lower = m_nType == 0 || m_nType == 6;
    // Made with new and not added as a child, so this class holds the reference and gives it back
    // in the destructor.
    m_pList = new listGeneralList();
    m_pList->CreateTableView(this, 0, lower ? -87.0f : -46.0f, gx::Size(616, lower ? 463.0f : 550.0f),
                             gx::Size(590, 156), look.mode, m_eSort);
    UpdateGeneralCNT();
    EnableAction(0.2f, true, EENABLE_ACTION_KIND_NONE);
    return true;
}

void layerGeneralList::BuildHeader() {
    m_pBtnSort = ZR_Default::MakeScale9CButton(
        m_pSubBarGroup, Common("button 002").c_str(), gx::Size(131, 53), SortTextId(m_eSort),
        gx::Point(239.5f, 310.5f), {.size = 32, .colour = gx::Color3B(80, 16, 5)});
    if (m_pBtnSort) {
        m_pBtnSort->addHandler(this, GX_CONTROL(layerGeneralList::BtnSort), gx::ControlEvent::TouchDown);
        if (g_pTutorialMgr)
            m_pBtnSort->setEnabled(false);
    }
    Defaults::MakeSprite(m_pSubBarGroup, Common("bar 003").c_str(), gx::Point(0, 248.5f));
    Defaults::MakeLabelTTF(m_pSubBarGroup, LookOf(m_nType).subText,
                           {.size = 24, .alignment = 0x10, .effect = EFONT_EFF_SHADOW}, gx::Point(-295, 251));
    m_pMainBox = Defaults::MakeScale9Sprite(m_pMainGroup, Common("box 002").c_str(), gx::Size(616, 550),
                                            gx::Point(0, -49), 0);
    Defaults::MakeScale9Sprite(m_pSubBarGroup, Common("box 003").c_str(), gx::Size(107, 32),
                               gx::Point(239.5f, 251), 0);
    m_pCount = Defaults::MakeLabelTTF(m_pSubBarGroup, "", {.font = EFONT_ROLE_NUMBER, .size = 22},
                                      gx::Point(239.5f, 251));
}

// Collects the owned cards that may be used up as material. The card being improved is left out,
// and so is each card that stands in a slot or in a deck, since using it up would leave a hole
// there. The list is cleared first, so calling this again does not double the cards, and sorted
// last, because the loop keeps the order of the owned list.
void layerGeneralList::RebuildCandidates() {
    ZRGameData* data = ZRGameData::GetInst();
    data->m_pCandidateList->clear();
    for (ZRCardData* card : *data->m_pCardList)
        if (card != data->m_pSelectCard && card->using_slot == ZRGameData::kNoSlot &&
            !data->IsInAnyDeck(card))
            data->m_pCandidateList->pushBack(card);
    data->ChangeSortAllGeneral(true, m_eSort);
}

layerGeneralList::~layerGeneralList() {
    unscheduleUpdate();
    ZRGameData::GetInst()->m_pCandidateList->clear();
    if (m_pList) {
        // Detached before the release, so that the list no longer works with this screen if
        // something else still holds it.
        m_pList->Detach();
        m_pList->release();
    }
    if (m_pPowerUp)
        m_pPowerUp->removeFromParent();
}

void layerGeneralList::update(float dt) {
    if (m_pList)
        m_pList->UpdateActionText(dt);
}

// Shows the owned cards against the limit, such as 37/50. Types 1 and 2 leave the field empty.
// Call it again whenever the owned list or the limit changes, as nothing refreshes it by itself.
void layerGeneralList::UpdateGeneralCNT() {
    if (!m_pCount)
        return;
    if (m_nType == 1 || m_nType == 2) {
        m_pCount->setString("");
        return;
    }
    ZRGameData* data = ZRGameData::GetInst();
    char text[32];
    std::snprintf(text, sizeof text, "%d/%d", static_cast<int>(data->m_pCardList->size()),
                  data->card_limit_cnt);
    m_pCount->setString(text);
}

// Hides the groups one by one and not the layer itself, because the detail, power-up, HP and
// compose views are children of this layer and would vanish with it. The rows are refreshed before
// they are shown, so changes made while the list was hidden are visible at once. Positions are not
// touched: after a slide out, EnableAction must bring the groups back.
void layerGeneralList::EnableLayer(bool show) {
    if (show && m_pList)
        m_pList->UpdateData();
    if (m_pList)
        m_pList->Show(show);
    for (gx::Node* group : {m_pMainGroup, m_pTitleGroup, m_pSubBarGroup})
        if (group)
            group->setVisible(show);
    if (m_pSellGroup)
        m_pSellGroup->setVisible(show);
    if (m_pMaterialGroup)
        m_pMaterialGroup->setVisible(show);
}

// Slides the title to or from one side and the other groups the opposite way. Entering puts each
// group outside first and then moves it to the centre; leaving moves it out and, for a kind other
// than NONE, calls the matching EndAction method when the time is up. When entering, the kind is
// ignored.
void layerGeneralList::EnableAction(float seconds, bool entering, EENABLE_ACTION_KIND kind) {
    const gx::Point centre = RVP::GetGameCenter();
    auto slide = [&](gx::Node* group, float away) {
        if (!group)
            return static_cast<gx::FiniteTimeAction*>(nullptr);
        // Ends a slide still running, so two moves do not pull the group to different places.
        group->stopAllActions();
        if (entering)
            group->setPosition(centre + gx::Point(away, 0));
        gx::FiniteTimeAction* move =
            gx::EaseOut::create(gx::MoveTo::create(seconds, entering ? centre : centre + gx::Point(away, 0)),
                                entering ? kSlideRate : 1);
        return move;
    };
    if (auto* a = slide(m_pTitleGroup, -kSlide))
        m_pTitleGroup->runAction(a);
    for (gx::Node* group : {m_pSubBarGroup, m_pSellGroup, m_pMaterialGroup})
        if (auto* a = slide(group, kSlide))
            group->runAction(a);
    if (m_pMainBox && entering) {
        m_pMainBox->setOpacity(0);
        m_pMainBox->runAction(gx::FadeIn::create(seconds));
    }
    if (m_pList)
        m_pList->EnableAction(seconds, entering);
    if (entering || kind == EENABLE_ACTION_KIND_NONE)
        return;
    gx::CallFn then = kind == EENABLE_ACTION_KIND_BACK ? GX_CALL(layerGeneralList::EndActionBackBtn)
                                                       : GX_CALL(layerGeneralList::EndActionSelectBtn);
    // Drops an end call that is still waiting. If a card is tapped during the 0.3 seconds after
    // the back button, only the later of the two goes through.
    stopAllActions();
    runAction(gx::Sequence::create({gx::DelayTime::create(seconds), gx::CallFunc::create(this, then)}));
}

// What a tap does depends on the list's mode, not on the screen's type. Selling and material modes
// mark cards in place. The others store the card as the selected one and slide out, and
// EndActionSelectBtn opens the detail view afterwards. Taps are ignored while a detail view is
// open or a request is under way.
void layerGeneralList::CardTapped(ZRCardData* card) {
    if (!card || m_pDetailView || IsRequesting())
        return;
    ZRGameData* data = ZRGameData::GetInst();
    SoundEffect::Player().PlaySE(5, false);
    const bool disabled = ZRGeneralTableViewCell::IsDisable(*card);
    const int step = TutorialStep();
    switch (GetViewMode()) {
    case EVIEW_MODE_LIST:
        if (disabled)
            return;
        // The detail view reads its card from the game data when the slide is over, so the card
        // must be stored before that.
        data->m_pSelectCard = card;
        EnableAction(0.2f, false, EENABLE_ACTION_KIND_SELECT);
        break;
    case EVIEW_MODE_SELL:
    case EVIEW_MODE_MATERIAL:
        if (disabled && GetViewMode() == EVIEW_MODE_SELL)
            return;
        // A marked card can always be unmarked, even at the limit; the limit only stops another
        // card from being added. Rows and counter are refreshed in either case.
        if (data->IsMultiSelectCardData(card))
            data->RemoveMultiSelectCardData(card);
        else if (data->m_vecMultiSelect.size() < static_cast<size_t>(kMaxSelect))
            data->AddMultiSelectCardData(card);
        if (m_pList)
            m_pList->UpdateData();
        if (GetViewMode() == EVIEW_MODE_SELL)
            UpdateGUIDisissalCNT();
        else
            UpdateSelectMaterialCNT();
        break;
    case EVIEW_MODE_PARTY:
    case EVIEW_MODE_PARTY2:
        // Only the deck being edited counts here: a general who stands in another deck may still
        // be chosen. The partner mode below is stricter and refuses a card from any deck.
        if (disabled || data->IsInDeckSlots(data->m_nCurDeck, card))
            return;
        // In these tutorial steps one particular card has to be taken; other taps do nothing, so
        // the script cannot be left.
        if ((step == 61 && card->card_sq != 129) || (step == 72 && card->card_sq != 114))
            return;
        data->m_pSelectCard = card;
        EnableAction(0.2f, false, EENABLE_ACTION_KIND_SELECT);
        break;
    case EVIEW_MODE_VIEW:
        if (step == 123 && card->card_sq != 12)
            return;
        if (disabled)
            return;
        data->m_pSelectCard = card;
        data->RemoveMultiSelectCardData(card);
        EnableAction(0.2f, false, EENABLE_ACTION_KIND_SELECT);
        break;
    case EVIEW_MODE_PARTNER:
        if (disabled || data->IsInAnyDeck(card))
            return;
        data->m_pSelectCard = card;
        if (data->IsMultiSelectCardData(card)) {
            // The composition's first choice again: straight back to it.
            gx::RefGuard keep(this);
            if (auto* compose = dynamic_cast<layerCompose*>(getParent())) {
                compose->FrameBackEnable(true);
                compose->SetFrameSprite();
            }
            removeFromParent();
            return;
        }
        EnableAction(0.2f, false, EENABLE_ACTION_KIND_SELECT);
        break;
    }
}

// Called when the slide out is over. The tutorial is moved on before the detail view is opened,
// and only for the types that belong to the step.
void layerGeneralList::EndActionSelectBtn() {
    const int step = TutorialStep();
    if (step == 123 && (m_nType == 0 || m_nType == 3 || m_nType == 4 || m_nType == 5 || m_nType == 7))
        NextTutorialStep();
    if (m_nType == 2 && (step == 61 || step == 72))
        NextTutorialStep();
    EnableGeneralDetailView(true);
}

// Opens or closes the card view above the list. Closing brings the list back unless keepListHidden
// is set, which callers use when another layer takes its place or the list itself is about to go.
// Opening a second time is ignored.
void layerGeneralList::EnableGeneralDetailView(bool open, bool keepListHidden) {
    if (!open) {
        if (m_pDetailView) {
            m_pDetailView->setVisible(false);
            m_pDetailView->removeFromParent();
            m_pDetailView = nullptr;
        }
        if (!keepListHidden)
            EnableLayer(true);
        return;
    }
    if (m_pDetailView)
        return;
    EnableLayer(false);
    ELAYER_GENERAL_DETAIL_KIND kind = ELAYER_GENERAL_DETAIL_KIND_LIST;
    if (m_nType == 1 || m_nType == 2)
        kind = ELAYER_GENERAL_DETAIL_KIND_PARTY_CHOICE;
    else if (m_nType == 3 || m_nType == 4 || m_nType == 7)
        kind = ELAYER_GENERAL_DETAIL_KIND_CHOICE;
    // The kind is a static that create reads, so it is set directly before. Types 0 and 5 keep the
    // LIST kind with its three buttons.
    layerGeneralDetailView::SetType(kind);
    m_pDetailView = layerGeneralDetailView::create();
    if (!m_pDetailView) {
        // The card cannot be shown (its grade): the list comes back.
        EnableLayer(true);
        // The list was slid out before this call, so making it visible is not enough; it has to
        // slide back in as well.
        EnableAction(0.2f, true, EENABLE_ACTION_KIND_NONE);
        return;
    }
    addChild(m_pDetailView, 10);
    const auto down = gx::ControlEvent::TouchDown;
    if (gx::ControlButton* back = m_pDetailView->GetBackButton()) {
        if (g_pTutorialMgr)
            back->setEnabled(false);
        else
            back->addHandler(this, GX_CONTROL(layerGeneralList::BtnDetailViewBack), down);
    }
    if (gx::ControlButton* first = m_pDetailView->GetFirstButton())
        first->addHandler(this, GX_CONTROL(layerGeneralList::BtnDetailViewOK), down);
    // The three buttons of the LIST kind share one handler, which tells them apart by their tags
    // 0, 1 and 2. During the tutorial only the first one leads anywhere.
    if (kind == ELAYER_GENERAL_DETAIL_KIND_LIST && !g_pTutorialMgr)
        for (gx::ControlButton* b : {m_pDetailView->GetSecondButton(), m_pDetailView->GetThirdButton()})
            if (b)
                b->addHandler(this, GX_CONTROL(layerGeneralList::BtnDetailViewOK), down);
}

void layerGeneralList::BtnDetailViewBack(gx::Ref*, unsigned) {
    SoundEffect::Player().PlaySE(1, false);
    EnableGeneralDetailView(false);
    EnableAction(0.2f, true, EENABLE_ACTION_KIND_NONE);
    if (m_nType == 0) {
        SoundEffect::Player().PlaySE(1, false);
        // Closing the view has already refreshed the rows, but with the old marks; after clearing
        // them a second refresh is needed.
        ZRGameData::GetInst()->ClearMultiSelectCardData();
        if (m_pList)
            m_pList->UpdateData();
    }
}

// Carries out the detail view's buttons: power-up, HP or composition for types 0 and 5, the party
// slot for 1 and 2, the partner choice for 7. In the tutorial it answers only in steps 69, 73 and
// 124.
void layerGeneralList::BtnDetailViewOK(gx::Ref* sender, unsigned) {
    if (g_pTutorialMgr) {
        const int step = TutorialStep();
        if (step != 69 && step != 73 && step != 124)
            return;
        NextTutorialStep();
    }
    SoundEffect::Player().PlaySE(0, false);
    gx::RefGuard keep(this);
    ZRGameData* data = ZRGameData::GetInst();
    auto* button = dynamic_cast<gx::Node*>(sender);
    // Read before the detail view is closed, since the button is part of that view and may be gone
    // with it.
    const int tag = button ? button->getTag() : 0;
    switch (m_nType) {
    case 0:
    case 5:
        EnableGeneralDetailView(false, true);
        if (tag == 0) {
            if (!m_pPowerUp) {
                m_pPowerUp = layerPowerUp::create(ELAYER_POWER_UP_TYPE_GENERAL_LIST);
                if (m_pPowerUp)
                    addChild(m_pPowerUp, 10);
            } else {
                // The power-up layer is kept between uses, so it is shown again and told to read
                // the newly selected card.
                m_pPowerUp->EnableLayer(true);
                m_pPowerUp->UpdateGUIFromGenral();
            }
            m_bPowerUpFromList = true;
            if (!m_pPowerUp)
                EnableLayer(true);
        } else if (tag == 1) {
            if (!m_pHPUp) {
                m_pHPUp = layerHPUp::create(ELAYER_HP_UP_TYPE_STREET);
                if (m_pHPUp)
                    addChild(m_pHPUp, 10);
            } else {
                m_pHPUp->EnableLayer(true);
            }
            if (!m_pHPUp)
                EnableLayer(true);
        } else if (tag == 2) {
            if (layerCompose* compose = layerCompose::create(ELAYER_COMPOSE_TYPE_GENERAL_LIST)) {
                addChild(compose, 10);
                compose->FrameBackEnable(true);
                compose->ClearPartner();
                compose->SetFrameSprite();
            } else {
                EnableLayer(true);
            }
        }
        break;
    case 1:
    case 2:
        PutIntoParty();
        break;
    case 7:
        EnableGeneralDetailView(false, true);
        if (auto* compose = dynamic_cast<layerCompose*>(getParent())) {
            compose->FrameBackEnable(true);
            compose->SetFrameSprite();
        }
        removeFromParent();
        break;
    default:
        (void)data;
        break;
    }
}

// Puts the selected card into the slot the party screen had chosen. Deck and slot are checked
// because they index the slot table directly; with a bad value or no card the decks stay as they
// are. The list is closed through the party in either case.
void layerGeneralList::PutIntoParty() {
    ZRGameData* data = ZRGameData::GetInst();
    ZRCardData* card = data->m_pSelectCard;
    const int deck = data->m_nCurDeck;
    const int slot = layerParty::s_nSelectGeneralIndex;
    EnableGeneralDetailView(false, true);
    if (card && deck >= 0 && deck < ZRGameData::kDeckCount && slot >= 0 && slot < ZRGameData::kDeckSlots) {
        // The old card has to be looked up before its slot is overwritten, or it would stay marked
        // as in use. An empty slot gives null and needs nothing.
        if (ZRCardData* old = data->GetCardDataBySlotNo(deck, slot))
            old->using_slot = ZRGameData::kNoSlot;
        data->m_nDeckSlot[deck][slot] = card->mc_sq;
        // Runs after the table has its new entry, and the team bonus and the sorting come after
        // it, so that they work on the deck as it now is.
        data->UpdateMembers(deck);
        // Slot 0 is the leader's, so a change there also updates the user bar.
        if (slot == 0) {
            data->ld_slot_no = 0;
            if (g_pObjInfoUser)
                g_pObjInfoUser->UpdateLeader();
        }
        data->CalcTeamBonus();
        data->ChangeSortAllGeneral(false, m_eSort);
        data->m_bPartyChanged = true;
    }
    if (auto* party = dynamic_cast<layerParty*>(getParent()))
        party->EnableLayerGeneralList(false);
}

void layerGeneralList::BtnBack(gx::Ref*, unsigned) {
    SoundEffect::Player().PlaySE(1, false);
    EnableAction(0.3f, false, EENABLE_ACTION_KIND_BACK);
}

// Runs when the slide of BtnBack is over and leaves for the place the type came from: the town
// choice, the party, the HP screen or the composition. The other types do nothing here. The guard
// is needed because the parent may drop this list on the way.
void layerGeneralList::EndActionBackBtn() {
    gx::RefGuard keep(this);
    ZRGameData* data = ZRGameData::GetInst();
    switch (m_nType) {
    case 0:
    case 5:
        if (auto* street = dynamic_cast<layerCountryStreet*>(getParent()))
            street->NewLayer(ELAYER_NAME_STREET_TOWN_SELECT);
        break;
    case 1:
    case 2: {
        // The party took the slot's cost off before it opened the list.
        const int deck = data->m_nCurDeck;
        // Leaving without a choice has to undo that: if the deck stood at 40 and the slot's card
        // costs 12, the party left 28, and adding 12 gives 40 again. An empty slot took nothing
        // off and adds nothing.
        if (ZRCardData* old = data->GetCardDataBySlotNo(deck, layerParty::s_nSelectGeneralIndex))
            data->m_nDeckCost[deck] += old->card_cost;
        if (auto* party = dynamic_cast<layerParty*>(getParent()))
            party->EnableLayerGeneralList(false);
        break;
    }
    case 6:
        if (auto* street = dynamic_cast<layerCountryStreet*>(getParent()))
            street->NewLayer(ELAYER_NAME_STREET_HP_UP);
        break;
    case 7: {
        // Taken before the removal, as a removed list has no parent to ask.
        auto* compose = dynamic_cast<layerCompose*>(getParent());
        removeFromParent();
        if (compose)
            compose->FrameBackEnable(true);
        break;
    }
    default:
        break;
    }
}

// Hiding the power-up layer brings the list back, and slide says whether it should also move in,
// which is needed when it had been slid out. Showing the layer does not hide the list; the caller
// sees to that.
void layerGeneralList::EnableLayerPowerUp(bool show, bool slide) {
    if (m_pPowerUp)
        m_pPowerUp->EnableLayer(show);
    if (!show) {
        EnableLayer(true);
        if (slide)
            EnableAction(0.2f, true, EENABLE_ACTION_KIND_NONE);
    }
}

void layerGeneralList::EnableLayerHPUp(bool show, bool slide) {
    if (m_pHPUp)
        m_pHPUp->EnableLayer(show);
    if (!show) {
        EnableLayer(true);
        if (slide)
            EnableAction(0.2f, true, EENABLE_ACTION_KIND_NONE);
    }
}

// Resetting the pointer makes the next use create a fresh layer; BtnDetailViewOK shows the old one
// again as long as it is set.
void layerGeneralList::removeLayerPowerUp() {
    if (m_pPowerUp)
        m_pPowerUp->removeFromParent();
    m_pPowerUp = nullptr;
    m_bPowerUpFromList = false;
}

void layerGeneralList::removeLayerHPUp() {
    if (m_pHPUp)
        m_pHPUp->removeFromParent();
    m_pHPUp = nullptr;
}

void layerGeneralList::BtnSort(gx::Ref*, unsigned) {
    SoundEffect::Player().PlaySE(0, false);
    // The title stands for all groups here, since EnableAction starts their slides together and
    // with the same duration. No popup opens while the screen is moving.
    if (m_pTitleGroup && m_pTitleGroup->numberOfRunningActions() > 0)
        return;
    if (layerPopupSort* popup = layerPopupSort::create(EPOPUP_SORT_TYPE_GENERAL))
        popup->SetEvent(this, gx::ControlEvent::TouchDown, GX_CONTROL(layerGeneralList::BtnPopupSortSelect));
}

void layerGeneralList::BtnPopupSortSelect(gx::Ref* sender, unsigned) {
    auto* option = dynamic_cast<gx::Node*>(sender);
    if (!option)
        return;
    SoundEffect::Player().PlaySE(0, false);
    const int tag = option->getTag();
    // The popup's tag is the sort kind itself. It is checked before the cast, so a button with
    // another tag does not change the sorting.
    if (tag < ESORT_DECK || tag > ESORT_HP)
        return;
    m_eSort = static_cast<ESORT_KIND>(tag);
    if (m_pBtnSort)
        m_pBtnSort->setTitleForState(ZRUI::DisplayText(SortTextId(m_eSort)), gx::ControlState::Normal);
    if (m_pList)
        m_pList->ChangeSort(m_eSort);
}
