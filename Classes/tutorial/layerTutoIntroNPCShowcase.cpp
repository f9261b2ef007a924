// The guide's treasure showcase: the six pieces of treasure 1 (each piece's
// frame under its picture, the fifth covered), the made treasure, four
// treasures with their counts, and treasure 1 alone.

#include "tutorial/layerTutoIntroNPC.h"

#include "ZRUTIL.h"
#include "data/ITEM_DATA.h"
#include "data/TREASURE_DATA.h"
#include "data/ZRSQLite.h"
#include "tutorial/TutoPictures.h"
#include "ui/Defaults.h"
#include "ui/ZR_Default.h"

#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"

namespace {

// Sprites: the frame and the picture of each of the six places, then the cover.
constexpr int kPlaces = 6;
// The index after the twelve place sprites 0 to 11, which makes 13 in all, the value of
// kShowcaseSprites.
constexpr int kCover = 12;
// The six places take the consecutive items 1000011 to 1000016.
constexpr int kFirstPiece = 1000011;
constexpr int kZ = 3;
const gx::Size kPieceSize(100, 100);
const gx::Point kPlace[kPlaces] = {gx::Point(-177, -4),   gx::Point(0, -4),   gx::Point(177, -4),
                                   gx::Point(-177, -114), gx::Point(0, -114), gx::Point(177, -114)};

// Each place has two sprites, the frame at the even index and the picture after it: place 4 has 8
// and 9. As all share one z order and are added in index order, each picture is drawn over its
// frame and the cover over everything.
int FrameOf(int place) {
    return place * 2;
}
int PictureOf(int place) {
    return place * 2 + 1;
}

std::string TreasurePicture(int trea_sq) {
    TREASURE_DATA row;
    // An unavailable database or a missing row gives an empty name, which the callers pass on to
    // SetPicture.
    if (!g_pDataDB || !g_pDataDB->GetTreasureData(trea_sq, row))
        return "";
    return ZRUTIL::GetResDir(5, row.trea_img);
}

} // namespace

gx::Sprite* layerTutoIntroNPC::GetShowcaseSprite(int i) const {
    return i >= 0 && i < kShowcaseSprites ? m_pShowcase[i] : nullptr;
}

void layerTutoIntroNPC::MakeShowcase() {
    // The first sprite stands for the whole set, so the sprites and labels are made once and later
    // modes use them again.
    if (m_pShowcase[0])
        return;
    for (int i = 0; i < kShowcaseSprites; ++i) {
        m_pShowcase[i] = gx::Sprite::create();
        m_pShowcase[i]->setVisible(false);
        m_pFrame->addChild(m_pShowcase[i], kZ);
    }
    for (int i = 0; i < 2; ++i) {
        m_pShowcaseCount[i] = Defaults::MakeLabelTTF(
            m_pFrame, "X 2", ZR_Default::s_FontNameNumber, static_cast<float>(ZR_Default::s_Font28),
            gx::Color3B::white(), gx::Point(i == 0 ? 92 : 228, -140), 0x11, EFONT_EFF_NONE);
        if (m_pShowcaseCount[i]) {
            m_pShowcaseCount[i]->setZOrder(kZ);
            m_pShowcaseCount[i]->setVisible(false);
        }
    }
}

// Needs MakeShowcase to have run, as the sprite is not checked. If the picture cannot be set, the
// sprite has still moved but keeps its former visibility.
void layerTutoIntroNPC::SetShowcasePicture(int i, const std::string& file, const gx::Point& position) {
    gx::Sprite* sprite = m_pShowcase[i];
    sprite->setPosition(position);
    if (TutoPictures::SetPicture(sprite, file)) {
        // Fitted after each change, since the scale depends on the size of the new picture.
        TutoPictures::FitTo(sprite, kPieceSize);
        sprite->setVisible(true);
    }
}

// Each mode changes only the sprites it names and leaves the others as earlier modes left them, so
// what is seen depends on the order of calls.
void layerTutoIntroNPC::SetTreasureMode(int mode) {
    MakeShowcase();
    switch (mode) {
    case ETREASURE_MODE_PIECES:
        for (int place = 0; place < kPlaces; ++place) {
            ITEM_DATA item;
            // A piece that cannot be read is skipped and its place stays as it was; the remaining
            // pieces are still shown.
            if (!g_pDataDB || !g_pDataDB->GetItemData(kFirstPiece + place, item))
                continue;
            const std::string frame = ITEM_DATA::GetTreasurePieceImgName(item.trea_piece);
            if (!frame.empty())
                SetShowcasePicture(FrameOf(place), ZRUTIL::GetResDir(5, frame), kPlace[place]);
            SetShowcasePicture(PictureOf(place), ZRUTIL::GetResDir(5, item.bg_img), kPlace[place]);
        }
        SetShowcasePicture(kCover, ZRUTIL::GetResDir(11, "32x32_b"), kPlace[4]);
        break;
    case ETREASURE_MODE_MADE:
        SetShowcasePicture(PictureOf(4), TreasurePicture(1), kPlace[4]);
        break;
    case ETREASURE_MODE_FOUR: {
        const int treasures[] = {22, 24, 1, 8};
        // Borrows the sprites of places 0 and 1, indexes 0 to 3, so SetShowcasePicture moves them
        // from the grid into a single row.
        const int sprites[] = {FrameOf(0), PictureOf(0), FrameOf(1), PictureOf(1)};
        // Steps of 136 centred on 0. The count labels stand at x = 92 and 228, 24 to the right of
        // the last two, so "X 2" belongs to treasures 1 and 8.
        const float x[] = {-204, -68, 68, 204};
        for (int i = 0; i < 4; ++i)
            SetShowcasePicture(sprites[i], TreasurePicture(treasures[i]), gx::Point(x[i], -109));
        for (gx::Label* count : m_pShowcaseCount)
            if (count)
                count->setVisible(true);
        break;
    }
    case ETREASURE_MODE_HIDE:
        for (gx::Sprite* sprite : m_pShowcase)
            sprite->setVisible(false);
        for (gx::Label* count : m_pShowcaseCount)
            if (count)
                count->setVisible(false);
        break;
    case ETREASURE_MODE_ONE:
        // A sprite of its own, made on first use and fitted to 150 by 150 instead of the 100 by
        // 100 of the places.
        if (!m_pShowcaseOne) {
            m_pShowcaseOne = gx::Sprite::create();
            m_pShowcaseOne->setPosition(gx::Point(0, -71));
            m_pFrame->addChild(m_pShowcaseOne, kZ);
        }
        if (TutoPictures::SetPicture(m_pShowcaseOne, TreasurePicture(1)))
            TutoPictures::FitTo(m_pShowcaseOne, gx::Size(150, 150));
        break;
    case ETREASURE_MODE_NO_FIRST:
        // The frame and the picture must both go, or half of the place would stay visible.
        m_pShowcase[FrameOf(0)]->setVisible(false);
        m_pShowcase[PictureOf(0)]->setVisible(false);
        break;
    default:
        break;
    }
}
