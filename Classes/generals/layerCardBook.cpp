/*
 * Shows the card book screen: a background, a title with a back button, an owned count and the
 * list of cards. init builds the fixed parts and sends the request; the reply's cards go into
 * m_pList, and only then is the table built, the count written and the content slid in. A tapped
 * thumbnail opens one detail view over the book, which stays hidden until that view closes.
 * EnableAction moves the screen in or out, and the end of the way out asks the street layer for
 * the town selection.
 */
#include "generals/layerCardBook.h"

#include "RVP.h"
#include "SoundEffect.h"
#include "ZRUTIL.h"
#include "data/ZRGameData.h"
#include "data/ZRSQLite.h"
#include "generals/layerCardBookDetailView.h"
#include "network/ZRFormBody.h"
#include "town/layerCountryStreet.h"
#include "ui/Defaults.h"
#include "ui/ZR_Default.h"

#include "gx/actions/CallFunc.h"
#include "gx/actions/EaseOut.h"
#include "gx/actions/MoveTo.h"
#include "gx/actions/Sequence.h"
#include "gx/core/Create.h"
#include "gx/core/Log.h"
#include "gx/scene/Scale9Sprite.h"
#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"

#include <cstdio>

namespace {
constexpr float kSlide = 640;
} // namespace

layerCardBook* layerCardBook::create() {
    return gx::initialised(new layerCardBook(), &layerCardBook::init);
}

// The title hangs on the layer and not on m_pContent, so it is on screen while the content stays
// hidden until CreateTableView. The request goes last, because its reply needs the list, the
// content node and the count label.
bool layerCardBook::init() {
    if (!ZRLayer::init())
        return false;
    ZRGameData* data = ZRGameData::GetInst();
    const gx::Point centre = RVP::GetGameCenter();
    scheduleUpdate();
    m_pList = new listCardBook();
    gx::Node* background = Defaults::MakeNodeFrame(this, centre, 0);
    Defaults::MakeSprite(background,
                         ZRUTIL::GetResDir(7, data->m_strBuildingImg[data->m_eCurTownView]).c_str(),
                         gx::Point(0, 12));
    m_pContent = Defaults::MakeNodeFrame(this, gx::Point(0, 0), 1);
    m_pContent->setVisible(false);
    m_pFrame = Defaults::MakeNodeFrame(m_pContent, centre, 0);
    if (gx::Scale9Sprite* box = Defaults::MakeScale9Sprite(m_pFrame, ZRUTIL::GetResDir(11, "box_021").c_str(),
                                                           gx::Size(616, 550), gx::Point(-2, -53), 0))
        box->setOpacity(230);
    m_pTitle = Defaults::MakeNodeFrame(this, centre, 2);
    m_pBack = ZR_Default::MakeTitleAndBackButton(m_pTitle, ZRUTIL::GetResDir(12, "nicon_038").c_str(), false);
    if (m_pBack)
        m_pBack->setName("btn.cardbook.back");
    Defaults::MakeSprite(m_pFrame, ZRUTIL::GetResDir(11, "bar 003").c_str(), gx::Point(0, 248.5f));
    Defaults::MakeLabelTTF(m_pFrame, 439, {.size = 22}, gx::Point(-65, 251));
    Defaults::MakeScale9Sprite(m_pFrame, ZRUTIL::GetResDir(11, "box 003").c_str(), gx::Size(107, 32),
                               gx::Point(239.5f, 251), 0);
    m_pCountLabel =
        Defaults::MakeLabelTTF(m_pFrame, "", {.font = EFONT_ROLE_NUMBER, .size = 22}, gx::Point(239.5f, 251));
    CreateCardBook();
    return true;
}

// The list is detached first, as the release may destroy it. The check covers an init that failed
// before the list was made.
layerCardBook::~layerCardBook() {
    if (m_pList) {
        m_pList->Detach();
        m_pList->release();
    }
}

// Callers get a reference, so before the cell exists they are given a static empty vector and not
// a temporary.
const std::vector<gx::Label*>& layerCardBook::GetBlinkLabels() const {
    static const std::vector<gx::Label*> kNone;
    ZRCardBookTableViewCell* cell = m_pList->GetBookCell();
    return cell ? cell->GetBlinkLabels() : kNone;
}

void layerCardBook::CreateCardBook() {
    // A busy client leaves the book empty and hidden, after the busy box.
    SendRequest(kPath, {}, GX_CALLO(layerCardBook::finish_CreateCardBook));
}

// The entries must be in the list before CreateTableView, because the cell looks up the owned
// grades once, while it is built. An entry that lacks either number is logged and skipped, and its
// card then counts as not owned unless another entry names it.
void layerCardBook::finish_CreateCardBook(gx::Ref* sender) {
    const ZRReply reply = TakeReply(sender, EREPLY_RESULT_ONE);
    if (reply)
        for (const ZRReply item : reply.List("card_data")) {
            int sq = 0;
            int grade = 0;
            if (item.Read("card_sq", sq) && item.Read("awk_grade", grade))
                m_pList->AddCardBook(sq, grade);
            else
                gx::log("layerCardBook: a card_data entry without card_sq or awk_grade");
        }
    // The book is built whatever came: without a reply every card is grey.
    CreateTableView();
}

// Builds the table once; a second call returns at once. A failed read is logged and the screen
// still opens with whatever rows there are.
void layerCardBook::CreateTableView() {
    if (m_pList->GetTableView())
        return;
    std::vector<CARD_DATA> cards;
    if (!g_pDataDB || !g_pDataDB->GetCardDataAll(cards))
        gx::log("layerCardBook: the card table cannot be read");
    // Taken before the rows are moved into the list, after which the vector's size can no longer
    // be relied on.
    const int total = static_cast<int>(cards.size());
    m_pList->CreateTableView(this, m_pContent, 0, -50, gx::Size(640, 550), std::move(cards));
    UpdateGetCardCnt(m_pList->OwnedCount(), total);
    m_pContent->setVisible(true);
    EnableAction(0.2f, true);
}

void layerCardBook::update(float dt) {
    m_pList->UpdateActionText(dt);
}

void layerCardBook::UpdateGetCardCnt(int owned, int total) {
    // Two ints of at most 11 characters, the slash and the end mark need 24 bytes.
    char text[32];
    std::snprintf(text, sizeof text, "%d/%d", owned, total);
    if (m_pCountLabel)
        m_pCountLabel->setString(text);
}

// The content is shown only if the table exists, so enabling the layer early cannot reveal an
// empty box; the title follows the flag alone.
void layerCardBook::EnableLayer(bool enable) {
    if (m_pContent)
        m_pContent->setVisible(enable && m_pList->GetTableView());
    if (m_pTitle)
        m_pTitle->setVisible(enable);
}

// Opens one view at a time and gives null if one is open or the new one cannot be made. The book
// is hidden only after the view exists, so a failure leaves it on screen.
layerCardBookDetailView* layerCardBook::OpenCardBookDetailView(const CARD_DATA* card, int grade) {
    if (m_pDetail)
        return nullptr;
    layerCardBookDetailView* view = layerCardBookDetailView::create(card, grade);
    if (!view)
        return nullptr;
    EnableLayer(false);
    addChild(view, 10);
    m_pDetail = view;
    // A grade of 3 binds buttons 0, 1 and 2; a grade of 0 or below binds none.
    for (int i = 0; i < grade; ++i)
        if (gx::ControlButton* b = view->GetGradeButton(i))
            b->addHandler(this, GX_CONTROL(layerCardBook::BtnDetailViewSelect), gx::ControlEvent::TouchDown);
    if (gx::ControlButton* back = view->GetBackButton())
        back->addHandler(this, GX_CONTROL(layerCardBook::BtnDetailViewBack), gx::ControlEvent::TouchDown);
    return view;
}

// The pointer is cleared because the removal may destroy the view, and because
// OpenCardBookDetailView takes a set pointer to mean that one is still open.
void layerCardBook::CloseCardBookDetailView() {
    if (!m_pDetail)
        return;
    m_pDetail->setVisible(false);
    m_pDetail->removeFromParent();
    m_pDetail = nullptr;
    EnableLayer(true);
}

void layerCardBook::BtnClickThumb(gx::Ref* sender, unsigned controlEvent) {
    m_pList->BtnClickThumb(sender, controlEvent);
}

// A tap that arrives while a detail view is open is dropped before the sound plays.
void layerCardBook::ThumbTapped(const CARD_DATA& card) {
    if (m_pDetail)
        return;
    SoundEffect::Player().PlaySE(5, false);
    OpenCardBookDetailView(&card, m_pList->GradeOf(card.card_sq));
}

// A grade can be chosen only while the view's zoom state is 0; the button's tag is what
// RefreshData receives.
void layerCardBook::BtnDetailViewSelect(gx::Ref* sender, unsigned) {
    auto* button = dynamic_cast<gx::Node*>(sender);
    if (!button || !m_pDetail || m_pDetail->GetZoomState() != 0)
        return;
    SoundEffect::Player().PlaySE(0, false);
    m_pDetail->RefreshData(button->getTag());
}

void layerCardBook::BtnDetailViewBack(gx::Ref*, unsigned) {
    SoundEffect::Player().PlaySE(1, false);
    // The view's own button is running its handlers: the engine keeps it
    // alive to the end of the dispatch.
    CloseCardBookDetailView();
}

// Entering puts the frame 640 to the left and slides it to the centre; leaving slides it from
// where it stands to 640 left of the centre. Stopping the old actions first also drops the
// callback of an unfinished way out, so entering again cancels the change of layer.
void layerCardBook::EnableAction(float seconds, bool entering) {
    const gx::Point away(-kSlide, 0);
    m_pFrame->stopAllActions();
    if (entering)
        m_pFrame->setPosition(RVP::GetGameCenter() + away);
    gx::FiniteTimeAction* slide = gx::EaseOut::create(
        gx::MoveTo::create(seconds, entering ? RVP::GetGameCenter() : RVP::GetGameCenter() + away), 3);
    if (entering)
        m_pFrame->runAction(slide);
    else
        m_pFrame->runAction(gx::Sequence::create(
            {slide, gx::CallFunc::create(this, GX_CALL(layerCardBook::EndActionBackBtn))}));
    // The table hangs on m_pContent and not on m_pFrame, so the list has to be moved separately,
    // with the same time and direction.
    m_pList->EnableAction(seconds, entering);
}

// Does nothing unless the parent is the street layer, which alone can bring up the town selection
// here.
void layerCardBook::EndActionBackBtn() {
    if (auto* street = dynamic_cast<layerCountryStreet*>(getParent()))
        street->NewLayer(ELAYER_NAME_STREET_TOWN_SELECT);
}
