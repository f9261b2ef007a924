/*
 * Lays out and builds the whole card book as one tall cell. CardYs turns the run of rarities into
 * y positions, HeightFor derives the cell's height from them, and Build walks the same positions
 * to make the nodes, so the height and the drawn rows agree. Build records its headers and card
 * rows in m_vecRows, which ShowBand later goes through to hide what lies outside the view and to
 * set the tags' opacity. The constructors fill m_vecCards before Build, which reads its rows from
 * there.
 */
#include "generals/ZRCardBookTableViewCell.h"

#include "ZRUTIL.h"
#include "data/ZRGameData.h"
#include "data/ZRSQLite.h"
#include "generals/listCardBook.h"
#include "ui/Defaults.h"
#include "ui/ZRGraySprite.h"
#include "ui/ZR_Default.h"

#include "gx/core/Log.h"
#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"
#include "gx/ui/ControlEvent.h"

#include <cstdio>

namespace {

bool KnownRarity(int rarity) {
    return rarity >= 1 && rarity <= 6;
}

std::vector<CARD_DATA> ReadCards() {
    std::vector<CARD_DATA> cards;
    if (!g_pDataDB || !g_pDataDB->GetCardDataAll(cards))
        gx::log("ZRCardBookTableViewCell: the card table cannot be read");
    return cards;
}

} // namespace

// The y falls from 0 at the cell's top. Seven cards of rarity 6 and then one of rarity 5 give a
// header at -35, six cards at -125, the seventh at -224, the next header at -224 - 92 = -316 and
// its card at -406.
std::vector<float> ZRCardBookTableViewCell::CardYs(const std::vector<CARD_DATA>& cards,
                                                   std::vector<float>* headerYs) {
    std::vector<float> ys;
    float y = kFirstHeader;
    int section = -1;
    int column = 0;
    float lastRow = 0;
    for (const CARD_DATA& card : cards) {
        // Stopping here, instead of skipping the card, keeps ys[i] the place of cards[i]; the
        // result is then shorter than the input.
        if (!KnownRarity(card.card_rarity))
            break;
        // Tested before the column: a section that ended on a full row has column 0 already, and
        // must not step down another row as well.
        if (card.card_rarity != section) {
            if (section != -1)
                y = lastRow - kRowToHeader;
            section = card.card_rarity;
            column = 0;
            if (headerYs)
                headerYs->push_back(y);
            lastRow = y - kHeaderToRow;
        } else if (column == 0) {
            lastRow -= kPitch;
        }
        ys.push_back(lastRow);
        column = (column + 1) % kPerRow;
    }
    return ys;
}

// The y never rises along the cards, so the last one is the lowest. Seven cards of one rarity give
// 224 + 97 = 321; no cards give 35 + 97 = 132.
float ZRCardBookTableViewCell::HeightFor(const std::vector<CARD_DATA>& cards) {
    const std::vector<float> ys = CardYs(cards);
    const float lowest = ys.empty() ? kFirstHeader : ys.back();
    return -lowest + kThumb;
}

ZRCardBookTableViewCell::ZRCardBookTableViewCell(unsigned index, const std::map<int, int>& owned,
                                                 gx::Ref* target, gx::ControlFn handler)
    : ZRCardBookTableViewCell(index, owned, target, handler, ReadCards()) {}

ZRCardBookTableViewCell::ZRCardBookTableViewCell(unsigned index, const std::map<int, int>& owned,
                                                 gx::Ref* target, gx::ControlFn handler,
                                                 const std::vector<CARD_DATA>& cards)
    : m_vecCards(cards) {
    setIdx(index);
    Build(owned, target, handler);
}

// The reference points into m_vecRows and holds only until the next NewRow, which may move the
// elements. The node stands at the group's origin, so its children take group coordinates and y is
// kept apart for ShowBand.
ZRCardBookTableViewCell::Row& ZRCardBookTableViewCell::NewRow(float y) {
    Row row;
    row.node = Defaults::MakeNodeFrame(m_pBook, gx::Point(0, 0));
    row.y = y;
    m_vecRows.push_back(row);
    return m_vecRows.back();
}

void ZRCardBookTableViewCell::Build(const std::map<int, int>& owned, gx::Ref* target, gx::ControlFn handler) {
    m_fHeight = HeightFor(m_vecCards);
    std::vector<float> headers;
    const std::vector<float> ys = CardYs(m_vecCards, &headers);
    // The group's y 0 is the cell's top.
    m_pBook = Defaults::MakeNodeFrame(this, gx::Point(320, m_fHeight));
    const std::string bar = ZRUTIL::GetResDir(11, "bar 001");
    const std::string box = ZRUTIL::GetResDir(11, "box 003");
    const ZRTextStyle black{.font = EFONT_ROLE_NUMBER, .size = 22, .colour = gx::Color3B(0, 0, 0)};
    const ZRTextStyle green{.font = EFONT_ROLE_NUMBER, .size = 22, .colour = gx::Color3B(103, 204, 0)};
    int section = -1;
    int column = 0;
    int sectionOwned = 0;
    int sectionTotal = 0;
    gx::Label* sectionLabel = nullptr;
    // A section's counts are complete only after its last card, so its label starts empty and is
    // filled when the next section begins or the loop ends. Before the first section there is no
    // label to fill.
    auto closeSection = [&]() {
        if (!sectionLabel)
            return;
        char text[32];
        std::snprintf(text, sizeof text, "%d/%d", sectionOwned, sectionTotal);
        sectionLabel->setString(text);
    };
    size_t header = 0;
    Row* row = nullptr;
    // Runs to ys.size() and not to the number of cards, which is larger when an unknown rarity
    // ended the layout. The section test below matches the one in CardYs, so headers has one entry
    // for each time it is met.
    for (size_t i = 0; i < ys.size(); ++i) {
        const CARD_DATA& card = m_vecCards[i];
        if (card.card_rarity != section) {
            closeSection();
            section = card.card_rarity;
            sectionOwned = sectionTotal = column = 0;
            const float hy = headers[header++];
            gx::Node* head = NewRow(hy).node;
            Defaults::MakeScale9Sprite(head, bar.c_str(), gx::Size(622, 70), gx::Point(0, hy), 0);
            Defaults::MakeSprite(head,
                                 ZRUTIL::GetResDir(11, ZRGameData::GetCardRarityImgFileName(section)).c_str(),
                                 gx::Point(0, hy + 1));
            Defaults::MakeScale9Sprite(head, box.c_str(), gx::Size(107, 32), gx::Point(240, hy), 0);
            sectionLabel =
                Defaults::MakeLabelTTF(head, "", {.font = EFONT_ROLE_NUMBER, .size = 24}, gx::Point(240, hy));
            m_vecSection.push_back(sectionLabel);
        }
        // A new section sets column to 0, so after a header's NewRow the pointer is always renewed
        // here before it is used again.
        if (column == 0)
            row = &NewRow(ys[i]);
        // Columns 0 to 5 stand at x -252, -153, -54, 45, 144 and 243 from the group's centre line.
        const gx::Point at(-252 + kPitch * static_cast<float>(column), ys[i]);
        const std::string thumb = ZRUTIL::GetResDir(2, card.card_img);
        ++sectionTotal;
        const auto found = owned.find(card.card_sq);
        const int grade = found == owned.end() ? -1 : found->second;
        if (grade != -1) {
            ++sectionOwned;
            Defaults::MakeSprite(row->node, thumb.c_str(), at, gx::Size(kThumb, kThumb));
            if (gx::ControlButton* button =
                    ZR_Default::MakeIconButton(row->node, gx::Rect(), gx::Size(kThumb, kThumb), at)) {
                button->setTag(static_cast<int>(i));
                if (target && handler)
                    button->addHandler(target, handler, gx::ControlEvent::TapWithoutDrag);
            }
            const std::string tag = listCardBook::RarityTag(card.card_rarity, grade);
            for (gx::Label* label :
                 {Defaults::MakeLabelTTF(row->node, tag.c_str(), black, at + gx::Point(2, -35)),
                  Defaults::MakeLabelTTF(row->node, tag.c_str(), green, at + gx::Point(0, -33))})
                if (label) {
                    // Clear until ShowBand hands the row an opacity.
                    label->setOpacity(0);
                    m_vecBlink.push_back(label);
                    row->tags.push_back(label);
                }
        } else if (ZRGraySprite* grey = ZRGraySprite::create(thumb)) {
            const gx::Size size = grey->getContentSize();
            // A picture without a size would make the scale a division by zero.
            if (size.width > 0 && size.height > 0) {
                grey->setScaleX(kThumb / size.width);
                grey->setScaleY(kThumb / size.height);
            }
            grey->setPosition(at);
            row->node->addChild(grey);
        }
        column = (column + 1) % kPerRow;
    }
    closeSection();
}

void ZRCardBookTableViewCell::ShowBand(float top, float bottom, uint8_t tagOpacity) {
    // A row reaches half a thumbnail (or half a header bar) around its y.
    constexpr float kReach = 50;
    for (Row& row : m_vecRows) {
        // Both tests are strict. With a band from 0 down to -100, a row at -125 reaches from -175
        // to -75 and is shown; one at -224 reaches up to -174 only and is hidden.
        const bool shown = row.y - kReach < top && row.y + kReach > bottom;
        if (row.node->isVisible() != shown)
            row.node->setVisible(shown);
        if (shown)
            for (gx::Label* tag : row.tags)
                tag->setOpacity(tagOpacity);
    }
}

size_t ZRCardBookTableViewCell::GetShownRowCount() const {
    size_t n = 0;
    for (const Row& row : m_vecRows)
        n += row.node->isVisible() ? 1 : 0;
    return n;
}
