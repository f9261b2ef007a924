#pragma once
// Steps shared by the table-view cells (ZR*TableViewCell, ZRMessageViewCell):
// building a picture that SetData can refill, and refilling pictures and
// labels of a reused cell. A cell keeps every element it may show, so a
// reused cell can always be refilled for the next record. Main thread only.

#include "data/TREASURE_DATA.h"

#include "gx/core/Rect.h"

#include <string>

namespace gx {
class ControlButton;
class Label;
class Node;
class Ref;
class Sprite;
} // namespace gx

class ZRCardData;

namespace ZRCellParts {

// The picture file at the position, scaled on each axis to cover the size
// (a zero size keeps the picture's own). A picture that cannot be loaded
// logs "Error... MakeSprite: %s" and, like an empty path (no picture), gives
// a hidden empty sprite in its place.
gx::Sprite* MakePicture(gx::Node* parent, const std::string& path, const gx::Point& position,
                        const gx::Size& size);

// An invisible button of the size at the position, taking touches at the
// priority before the row's table (-2 by default); null when it cannot be made.
gx::ControlButton* TapArea(gx::Node* frame, const gx::Size& size, const gx::Point& at, int priority = -2);

// Shows the whole picture file in the sprite (through the texture cache),
// scaled to cover the size as above; true when shown. An empty path or one
// that cannot be loaded (logged as by MakePicture) hides the sprite, so no
// picture of the record shown before stays. A null sprite does nothing.
bool SetPicture(gx::Sprite* sprite, const std::string& path, const gx::Size& size);

// Null labels and nodes are skipped.
void SetText(gx::Label* label, const std::string& text);
void SetVisible(gx::Node* node, bool visible);

// What a slot of the five-per-row treasure and inventory rows shows: an
// owned treasure (with its row of the treasure table) or material.
struct Thing {
    // The index lies inside the list.
    bool exists = false;
    // The picture's path ("trea_none" or "mat_none" past the end; "" when a
    // treasure has no row in the table).
    std::string picture;
    std::string name;
    int count = 0;
    // Treasures: whether the table has the treasure's row, and the row.
    bool known = false;
    TREASURE_DATA row;
};
// Item `index` of the game data's treasure list (treasures) or material
// list; a treasure missing from the table is logged under `who`.
Thing ThingAt(bool treasures, size_t index, const char* who);

// A friend's leader card: its thumbnail, or the common "card_unknown_tn"
// when there is no card (or it names no picture).
std::string LeaderPicture(const ZRCardData* card);

// The Facebook parts of a friend row: for a player key holding "fbook.",
// the mark and the picture holder (made under the frame when the row has
// none yet) are shown and the friend's picture is asked for the holder,
// which stays hidden until it arrives; for any other key both are hidden
// and a pending picture request of the holder is withdrawn.
void UpdateFacebook(gx::Ref* target, gx::Node* frame, float halfHeight, const std::string& playerKey,
                    gx::Sprite*& picture, gx::Sprite*& mark);
// What every friend row (friend, request, recommendation) shows of its
// player: the leader card, scaled to cover cardSize, the nickname, the
// level and the time since the last login.
struct FriendFace {
    gx::Sprite* picture = nullptr;
    gx::Size cardSize;
    gx::Label* name = nullptr;
    gx::Label* level = nullptr;
    gx::Label* lastLogin = nullptr;
};
// Refills them: the card's LeaderPicture, the nickname, "LV.<level>" and
// ZRUTIL::CalcDay of the last login; without a player (shown false) the
// unknown card and empty texts.
void SetFriendFace(const FriendFace& face, bool shown, const ZRCardData* card, const std::string& nick,
                   int level, long lastConnect);
// The same for a friend record (its card, nick, level and last_connect);
// a null record shows no player.
template <class Row> void SetFriendFace(const FriendFace& face, const Row* row) {
    if (row)
        SetFriendFace(face, true, row->card, row->nick, row->level, row->last_connect);
    else
        SetFriendFace(face, false, nullptr, "", 0, 0);
}

// Where a row's Facebook mark and picture holder stand in its frame, and
// their size.
struct FacebookSpots {
    gx::Point mark;
    gx::Point picture;
    gx::Size size;
};
// The same, at the row's own spots.
void UpdateFacebook(gx::Ref* target, gx::Node* frame, const FacebookSpots& spots,
                    const std::string& playerKey, gx::Sprite*& picture, gx::Sprite*& mark);
// Withdraws the holder's pending picture request (a null holder does nothing).
void WithdrawFacebook(gx::Ref* target, gx::Sprite* picture);

} // namespace ZRCellParts
