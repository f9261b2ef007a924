/*
 * Creates and refreshes the rarity icon and the two awakening marks of a card view. Make writes
 * the new sprites through the caller's references, and Show later swaps their pictures and
 * visibility, so Make has to run first. Nothing is kept here between calls.
 */
#include "generals/CardMarks.h"

#include "ZRUTIL.h"
#include "data/ZRGameData.h"
#include "ui/ZRCellParts.h"

#include "gx/scene/Sprite.h"

namespace {
const gx::Point kIconAt(20, 252);
const gx::Point kMarkAt[2] = {gx::Point(57.5f, 259), gx::Point(76.5f, 259)};
} // namespace

void CardMarks::Make(gx::Node* parent, gx::Sprite*& icon, gx::Sprite* (&marks)[2]) {
    icon = ZRCellParts::MakePicture(parent, ZRUTIL::GetResDir(11, "icon 033"), kIconAt, gx::Size());
    for (int i = 0; i < 2; ++i) {
        marks[i] =
            ZRCellParts::MakePicture(parent, ZRUTIL::GetResDir(11, "icon 034"), kMarkAt[i], gx::Size());
        ZRCellParts::SetVisible(marks[i], false);
    }
}

bool CardMarks::Show(gx::Sprite* icon, gx::Sprite* const (&marks)[2], int rarity, int grade) {
    if (!ValidGrade(grade))
        return false;
    // An empty name means no picture for this rarity: the icon is hidden and its old picture is
    // left in place.
    const std::string name = ZRGameData::GetCardRarityImgFileName(rarity);
    ZRCellParts::SetVisible(icon, !name.empty());
    if (!name.empty())
        ZRCellParts::SetPicture(icon, ZRUTIL::GetResDir(11, name), gx::Size());
    const std::string mark = ZRUTIL::GetResDir(11, ZRGameData::GetAwakeGradeImgFileName(rarity));
    for (int i = 0; i < 2; ++i) {
        ZRCellParts::SetPicture(marks[i], mark, gx::Size());
        // Mark i stands for grade i + 2: at grade 2 the tests are 2 > 1 and 2 > 2, so just the
        // first mark shows.
        ZRCellParts::SetVisible(marks[i], grade > i + 1);
    }
    return true;
}
