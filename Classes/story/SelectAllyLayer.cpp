/*
 * Fetches the allies a player can take into a story battle and lets one be chosen. The request
 * goes out from init; the reply's friends and random players become records in one list, and the
 * controls and table are built once the network step ends. Sorting takes the records out and puts
 * them back in the new order before reloading the table. A tap on a row opens the card's details,
 * while the choose button stores the ally in the shared battle data and covers this layer with the
 * party confirmation. A running tutorial locks everything but the choice of the first row.
 */
#include "story/SelectAllyLayer.h"

#include "RVP.h"
#include "SoundEffect.h"
#include "ZRUTIL.h"
#include "battle/StoryBattleData.h"
#include "network/ZRFormBody.h"
#include "story/ConfirmPartyLayer.h"
#include "story/SelectSortLayer.h"
#include "story/StoryScreenParts.h"
#include "tutorial/ZRPageTutorialMgr.h"
#include "tutorial/ZRTutorialMgr.h"
#include "tutorial/layerPageTutoMgr.h"
#include "tutorial/layerTutoMgr.h"
#include "ui/CardDetailLayer.h"
#include "ui/Defaults.h"
#include "ui/DisplayText.h"
#include "ui/GdTableView.h"
#include "ui/ZR_Default.h"

#include "gx/core/Log.h"
#include "gx/core/RefVector.h"
#include "gx/scene/Director.h"
#include "gx/scene/Scene.h"
#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <vector>

namespace {

const gx::Size kView(610, 550);
const gx::Point kViewCentre(0, -51);
// Outside the view's right edge.
constexpr float kScrollbarGap = 5;
// Indexed by sort kind, with the same numbering as the cases of SortsBefore; a new kind needs an
// entry in both.
constexpr int kSortTexts[SelectAllyLayer::kSortKinds] = {7202, 7027, 7212, 7213, 7028,
                                                         7214, 7215, 7217, 7219};

std::string Common(const char* name) {
    return ZRUTIL::GetResDir(11, name);
}

// Either kind of tutorial counts. It is asked afresh at each use, so the answer follows the
// tutorial managers as they come and go.
bool AnyTutorial() {
    return g_pTutorialMgr || g_pPageTutorialMgr;
}

int AffiliationRank(const std::string& code) {
    if (code == "ZAWEI")
        return 0;
    if (code == "ZASHU")
        return 1;
    if (code == "ZAKUR")
        return 2;
    // Any other code, an empty one included, sorts after the three known ones.
    return 3;
}

// The last connection read as a decimal number (its leading digits).
long long LastConnection(const std::string& text) {
    // The zero is kept when the text has no leading number, so an empty text reads as 0 and ends
    // up behind later connections. "150abc" reads as 150.
    long long value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

} // namespace

SelectAllyLayer::~SelectAllyLayer() = default;

bool SelectAllyLayer::init() {
    if (!StoryScreenLayer::init())
        return false;
    RequestAllyList();
    return true;
}

void SelectAllyLayer::AddAllies(const ZRReply::Rows& rows, int kind) {
    for (const ZRReply item : rows) {
        // Such rows are dropped before a record is made, so the list can be shorter than the
        // reply's counts.
        if (item.Int("mc_sq") <= 0)
            continue;
        auto* ally = new ZRFriendData();
        ally->autorelease();
        ally->SetDataByJSON(item.Json());
        ally->kind = kind;
        // Random players come with their own key names for these four fields. They are read after
        // SetDataByJSON so that they have the last word over what it set.
        if (kind == ZRFriendData::KIND_RANDOM) {
            item.Read("user_sq", ally->frd_sq);
            item.Read("user_lvl", ally->mem_lvl);
            item.Read("user_nick", ally->frd_nick);
            item.Read("user_frd_code", ally->frd_code);
        }
        AddRow(ally, false);
    }
}

void SelectAllyLayer::ProcessJSON(const ZRReply& reply) {
    // Friends are added first, so row 0, the one a tutorial allows, is a friend whenever one was
    // accepted.
    AddAllies(reply.List("frd_count", "frd_data"), ZRFriendData::KIND_FRIEND);
    AddAllies(reply.List("random_count", "random_data"), ZRFriendData::KIND_RANDOM);
    // The message needs both counts to be zero; no friends but three random players is still a
    // usable list.
    if (m_bOwnErrors && reply.Int("frd_count") == 0 && reply.Int("random_count") == 0)
        ErrorMsg("", "");
}

// The result is not looked at: the back button and the table are set up after a failed request as
// well.
void SelectAllyLayer::PostProcessNetwork(int) {
    Init_Controls();
    Init_TableView();
}

void SelectAllyLayer::Init_Controls() {
    // The frame doubles as the mark that the controls exist, so a further network step doesn't
    // build them twice.
    if (m_pFrame)
        return;
    const gx::Point centre = RVP::GetGameCenter();
    Defaults::MakeSprite(GetContent(), Common("bg_001").c_str(), centre);
    m_pFrame = Defaults::MakeNodeFrame(GetContent(), centre, 1);
    Defaults::MakeSprite(m_pFrame, Common("bar 006").c_str(), gx::Point(0, 309));
    Defaults::MakeSprite(m_pFrame, ZRUTIL::GetResDir(12, "icon_063").c_str(), gx::Point(0, 312));
    const bool tutorial = AnyTutorial();
    m_pBackButton = StoryScreenParts::MakeBackButton(m_pFrame, -260, 312, "btn.ally.back");
    if (m_pBackButton) {
        m_pBackButton->addHandler(this, GX_CONTROL(SelectAllyLayer::BackButton),
                                  gx::ControlEvent::TouchUpInside);
        m_pBackButton->setEnabled(!tutorial);
    }
    // The button gets no text of its own; its caption is the separate label below, which
    // SortFriends rewrites with the chosen order.
    m_pSortButton = ZR_Default::MakeScale9CButton(m_pFrame, Common("button 002").c_str(), gx::Size(114, 52),
                                                  0, gx::Point(252, 310), {});
    if (m_pSortButton) {
        m_pSortButton->addHandler(this, GX_CONTROL(SelectAllyLayer::SortButton), gx::ControlEvent::TouchDown);
        m_pSortButton->setEnabled(!tutorial);
    }
    m_pSortLabel = Defaults::MakeLabelTTF(m_pFrame, 842, {.size = 28, .colour = gx::Color3B(80, 40, 20)},
                                          gx::Point(253, 312), 1);
    Defaults::MakeSprite(m_pFrame, Common("bar 002").c_str(), gx::Point(0, 250));
    Defaults::MakeLabelTTF(m_pFrame, 1021, {.font = EFONT_ROLE_BOX}, gx::Point(0, 253));
}

void SelectAllyLayer::Init_TableView() {
    // The first call creates the table; later ones keep it and show the records as they now are.
    if (!GetTableView())
        CreateTable(GetContent(), kViewCentre, kView, SelectAllyCell::kHeight, kScrollbarGap);
    else
        ReloadRows();
}

SelectAllyCell* SelectAllyLayer::MakeCell(size_t, ZRFriendData* record) {
    return SelectAllyCell::Create(*record, this);
}

void SelectAllyLayer::FillCell(SelectAllyCell* cell, size_t, ZRFriendData* record) {
    // A reused row is refilled in place, so whatever depends on the ally has to be set in
    // UpdateCell and not just in Init.
    cell->UpdateCell(*record);
}

void SelectAllyLayer::BackButton(gx::Ref*, unsigned) {
    SoundEffect::Player().PlaySE(1, false);
    StoryScreenParts::Leave(this);
}

void SelectAllyLayer::SortButton(gx::Ref*, unsigned) {
    // The sort box is added to the running scene rather than to this layer; with no scene running,
    // nothing is created.
    gx::Scene* scene = gx::Director::getInstance()->getRunningScene();
    if (SelectSortLayer* sort = scene ? SelectSortLayer::Create(this) : nullptr)
        scene->addChild(sort, kSortZ);
}

int SelectAllyLayer::SortText(int kind) {
    return kind >= 0 && kind < kSortKinds ? kSortTexts[kind] : 0;
}

// Each comparison is strict, so two equal allies give false both ways, as std::sort requires.
// Kinds 2 and 3 are the same key in opposite directions: with rarities 5 and 3, kind 2 puts the 5
// first and kind 3 the 3.
bool SelectAllyLayer::SortsBefore(int kind, const ZRFriendData& a, const ZRFriendData& b) {
    switch (kind) {
    case 0:
        return LastConnection(a.last_connect_dttm) > LastConnection(b.last_connect_dttm);
    case 1:
        return AffiliationRank(a.card_affil) < AffiliationRank(b.card_affil);
    case 2:
        return a.card_rarity > b.card_rarity;
    case 3:
        return a.card_rarity < b.card_rarity;
    case 4:
        return a.card_cost > b.card_cost;
    case 5:
        return a.card_cost < b.card_cost;
    case 6:
        return a.GetSTR() > b.GetSTR();
    case 7:
        return a.GetINT() > b.GetINT();
    case 8:
        return a.GetHP() > b.GetHP();
    default:
        return false;
    }
}

void SelectAllyLayer::SortFriends(int kind) {
    // An unknown kind leaves both the caption and the order untouched.
    if (kind < 0 || kind >= kSortKinds)
        return;
    if (m_pSortLabel)
        m_pSortLabel->setString(ZRUI::DisplayText(SortText(kind)));
    // The records stay held while the list takes them again in the new order.
    gx::RefVector<ZRFriendData> held;
    std::vector<ZRFriendData*> order;
    for (ZRFriendData* ally : Rows()) {
        held.pushBack(ally);
        order.push_back(ally);
    }
    // The sort moves plain pointers, not records. Allies with equal keys may change places among
    // themselves, since std::sort keeps no order between equals.
    std::sort(order.begin(), order.end(),
              [kind](const ZRFriendData* a, const ZRFriendData* b) { return SortsBefore(kind, *a, *b); });
    RemoveAllRows();
    for (ZRFriendData* ally : order)
        AddRow(ally, false);
    // The table is reloaded once, after the last record is back, and not for each one.
    ReloadRows();
}

void SelectAllyLayer::cellTouched(gx::TableView*, gx::TableViewCell* cell) {
    // A tap on the choose button is the button's (it has opened the party confirmation).
    if (AnyTutorial() || GetCover())
        return;
    auto* row = dynamic_cast<SelectAllyCell*>(cell);
    GdTableView* table = GetTableView();
    // Subtracting the row's position takes the tap from the table's space into the row's. With a
    // row at (0, 240), a tap at (500, 280) becomes (500, 40), which is then tested against the
    // button.
    if (row && table && row->IsOnChooseButton(table->m_ptLastTap - row->getPosition()))
        return;
    const ZRFriendData* ally = cell ? RowAt(cell->getIdx()) : nullptr;
    if (!ally)
        return;
    // The detail layer gets a local copy holding the card data, not the record the list holds.
    ZRCardData card = *ally;
    // One above the confirmation's z-order.
    if (CardDetailLayer* detail = CardDetailLayer::Create(card))
        addChild(detail, kConfirmZ + 1);
    SoundEffect::Player().PlaySE(0, false);
}

void SelectAllyLayer::ChooseAlly(int row, gx::ControlButton* pressed) {
    // The sign is tested before the cast, because a negative row would turn into a huge unsigned
    // index.
    const ZRFriendData* ally = row >= 0 ? RowAt(static_cast<size_t>(row)) : nullptr;
    if (!ally)
        return;
    // Stored before the confirmation is created, so that anything reading the battle data from
    // then on finds this ally.
    g_StoryBattleData.m_FriendData = *ally;
    if (AnyTutorial() && row != 0)
        return;
    // Cover also makes cellTouched ignore taps on the rows while the confirmation is up.
    if (ConfirmPartyLayer* confirm = ConfirmPartyLayer::create())
        Cover(confirm, kConfirmZ);
    if (g_pTutorialMgr) {
        // Turned off before the tutorial moves on, so a second press can't advance it by another
        // step. The page tutorial is considered only when the main one isn't running.
        if (pressed)
            pressed->setEnabled(false);
        if (g_pLayerTutoMgr)
            g_pLayerTutoMgr->NextStep();
    } else if (g_pPageTutorialMgr) {
        if (pressed)
            pressed->setEnabled(false);
        if (g_pLayerPageTutoMgr)
            g_pLayerPageTutoMgr->NextStep();
    }
}
