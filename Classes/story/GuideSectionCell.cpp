/*
 * Turns one section record into the nodes of a table row. Create and Init make the row and hand
 * over to UpdateCell, which also serves a row that is used again; from there Build clears the row
 * and lays it out from m_Section. The drop holder has to exist before the drops, since
 * MakeItemSprite hangs its nodes there and gives up without it. Drops are looked up in g_pDataDB
 * by number, and the list layer supplies the highlighted one. A tap on the button goes back to
 * that layer with the row's own copy of the section.
 */
#include "story/GuideSectionCell.h"

#include "ZRTextFill.h"
#include "ZRUTIL.h"
#include "data/ITEM_DATA.h"
#include "data/TREASURE_DATA.h"
#include "data/ZRSQLite.h"
#include "story/GuideSectionLayer.h"
#include "ui/Defaults.h"
#include "ui/DisplayText.h"
#include "ui/ZR_Default.h"

#include "gx/actions/Actions.h"
#include "gx/core/Create.h"
#include "gx/scene/Scale9Sprite.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/ui/ControlButton.h"

namespace {

// Has to agree with the 5 in GuideSectionLayer::RowHeight, or the lines laid out here would not
// fit the height worked out there.
constexpr int kPerLine = 5;
constexpr float kBlinkTime = 0.5f;

// The sprite as wide as a drop picture, a little up.
void FitDrop(gx::Sprite* sprite) {
    // Callers pass the result of MakeSprite straight in, so a sprite that could not be made ends
    // here.
    if (!sprite)
        return;
    // A width of 0 would be divided by, so such a sprite keeps its scale. A picture 230 wide gets
    // 115 / 230 = 0.5.
    if (sprite->getContentSize().width > 0)
        sprite->setScale(GuideSectionCell::kPictureWidth / sprite->getContentSize().width);
    sprite->setPositionY(7);
}

} // namespace

GuideSectionCell* GuideSectionCell::Create(const GuideSectionData& section, GuideSectionLayer* layer) {
    return gx::initialised(new GuideSectionCell(), &GuideSectionCell::Init, section, layer);
}

bool GuideSectionCell::Init(const GuideSectionData& section, GuideSectionLayer* layer) {
    if (!gx::TableViewCell::init())
        return false;
    // Set before UpdateCell, because building the drops already asks the layer for the highlighted
    // item.
    m_pLayer = layer;
    UpdateCell(section);
    return true;
}

void GuideSectionCell::UpdateCell(const GuideSectionData& section) {
    m_Section = section;
    Build();
}

void GuideSectionCell::Build() {
    // The old m_pDropNode and m_pStart go with the other children; both are set again below before
    // they are used.
    removeAllChildren();
    const float width = GuideSectionLayer::kRowWidth;
    // Items and treasures are counted together, as in GuideSectionLayer::cellSizeAt, so the frame
    // fills its table row. 7 drops need two lines: 160 + 280 = 440 points.
    const float height = GuideSectionLayer::RowHeight(m_Section.items.size() + m_Section.treasures.size());
    Defaults::MakeScale9Sprite(this, gx::Rect(), gx::Rect(35, 45, 550, 20),
                               ZRUTIL::GetResDir(0, "p_battle/item_guide/gnfrm.png").c_str(),
                               gx::Size(width, height), gx::Point(width / 2, height / 2), 0);
    Defaults::MakeLabelTTF(this, ZRUTIL::FillText(ZRUI::DisplayText(1005), {m_Section.sect_no}).c_str(),
                           {.size = 26, .colour = gx::Color3B(255, 255, 0)},
                           gx::Point(width / 2, height - 20));
    m_pDropNode = Defaults::MakeNodeFrame(this, gx::Point(68, height - 105));
    size_t k = 0;
    auto place = [&](char kind, int number) {
        if (gx::Node* drop = MakeItemSprite(kind, number))
            drop->setPosition(gx::Point(static_cast<float>(k % kPerLine) * kDropStepX,
                                        -static_cast<float>(k / kPerLine) * kDropStepY));
        ++k;
    };
    for (int item : m_Section.items)
        place('I', item);
    for (int treasure : m_Section.treasures)
        place('T', treasure);
    m_pStart = ZR_Default::MakeScale9CButton(this, ZRUTIL::GetResDir(11, "button 009").c_str(),
                                             gx::Size(240, 68), 0, gx::Point(width / 2, 38), {}, -2);
    if (m_pStart)
        m_pStart->addHandler(this, GX_CONTROL(GuideSectionCell::ButtonEvent),
                             gx::ControlEvent::TapWithoutDrag);
    Defaults::MakeLabelTTF(this, 1032, {}, gx::Point(width / 2, 40), 1);
}

// Any kind but 'T' is looked up as an item. A number the database does not know still gets a node
// with the name plate and an empty name, so its place in the grid is not lost.
gx::Node* GuideSectionCell::MakeItemSprite(char kind, int number) {
    if (!m_pDropNode)
        return nullptr;
    gx::Node* drop = Defaults::MakeNodeFrame(m_pDropNode, gx::Point(0, 0));
    std::string name;
    if (kind == 'T') {
        TREASURE_DATA row;
        if (g_pDataDB && g_pDataDB->GetTreasureData(number, row)) {
            FitDrop(Defaults::MakeSprite(drop, ZRUTIL::GetResDir(5, row.trea_img).c_str(), gx::Point(0, 0)));
            name = ZRUI::DisplayText(row.trea_nm_sq);
        }
    } else {
        ITEM_DATA row;
        if (g_pDataDB && g_pDataDB->GetItemData(number, row)) {
            // An item type other than the three handled here leaves both picture and name empty.
            if (row.itm_type == "HAMAT") {
                FitDrop(
                    Defaults::MakeSprite(drop, ZRUTIL::GetResDir(6, row.bg_img).c_str(), gx::Point(0, 0)));
                name = ZRUI::DisplayText(row.itm_nm_sq);
            } else if (row.itm_type == "HAPIC") {
                // A piece is put together from two sprites, the frame for its piece value first
                // and then the picture. Its name is that of the treasure in itm_trea_sq, hence the
                // second lookup; if that fails, the pictures stay and the name is empty.
                const std::string frame = ITEM_DATA::GetTreasurePieceImgName(row.trea_piece);
                if (!frame.empty())
                    FitDrop(Defaults::MakeSprite(drop, ZRUTIL::GetResDir(5, frame).c_str(), gx::Point(0, 0)));
                FitDrop(
                    Defaults::MakeSprite(drop, ZRUTIL::GetResDir(5, row.bg_img).c_str(), gx::Point(0, 0)));
                TREASURE_DATA treasure;
                if (g_pDataDB->GetTreasureData(row.itm_trea_sq, treasure))
                    name = ZRUI::DisplayText(treasure.trea_nm_sq);
            } else if (row.itm_type == "HASEA") {
                FitDrop(Defaults::MakeSprite(drop, ZRUTIL::GetResDir(4, "icon_gift_05").c_str(),
                                             gx::Point(0, 0)));
                name = ZRUI::DisplayText(row.itm_nm_sq);
            }
        }
        // Without a layer the number is 0, and values below 1 mark nothing. The test stands in the
        // item branch, so a treasure that happens to have the same number does not blink.
        const int highlight = m_pLayer ? m_pLayer->GetHighlightSq() : 0;
        if (highlight >= 1 && number == highlight) {
            if (gx::Scale9Sprite* mark = Defaults::MakeScale9Sprite(
                    drop, ZRUTIL::GetResDir(0, "p_battle/item_guide/gnfrm_003.png").c_str(),
                    gx::Size(122, 122), gx::Point(0, 0), 1)) {
                mark->setName("highlight");
                // One round is 0.5 seconds out and 0.5 seconds in, repeated for as long as the
                // mark is on the stage.
                mark->runAction(gx::RepeatForever::create(gx::Sequence::createWithTwoActions(
                    gx::FadeOut::create(kBlinkTime), gx::FadeIn::create(kBlinkTime))));
            }
        }
    }
    Defaults::MakeScale9Sprite(drop, ZRUTIL::GetResDir(11, "box 001").c_str(), gx::Size(118, 56),
                               gx::Point(0, -78), 0);
    Defaults::MakeLabelTTF(drop, name.c_str(), {.size = 22}, gx::Point(0, -77), gx::Size(94, 44));
    return drop;
}

void GuideSectionCell::ButtonEvent(gx::Ref*, unsigned) {
    if (m_pLayer)
        m_pLayer->StoryStart(m_Section);
}
