/*
 * Helpers that let table cells be built once and refilled many times. MakePicture gives a sprite
 * even when there is no picture, and SetPicture later swaps its texture or hides it. ThingAt and
 * LeaderPicture turn game records into picture paths and texts for them. The Facebook functions
 * keep a row's mark, picture holder and pending picture request in step with the player it shows.
 */
#include "ui/ZRCellParts.h"

#include "ZRTextFill.h"
#include "ZRUTIL.h"
#include "data/ZRCardData.h"
#include "data/ZRGameData.h"
#include "data/ZRSQLite.h"
#include "platform/FacebookInterface.h"
#include "ui/Defaults.h"
#include "ui/DisplayText.h"
#include "ui/ZR_Default.h"

#include "gx/core/Log.h"
#include "gx/scene/Sprite.h"
#include "gx/text/Label.h"
#include "gx/texture/Texture2D.h"
#include "gx/texture/TextureCache.h"
#include "gx/ui/ControlButton.h"

namespace {

// Scales the axes independently, so the proportions may change: a 232 x 117 picture in a 116 x 117
// size gets scales 0.5 and 1. An axis where either length is zero gets scale 1, which also avoids
// dividing by zero.
void Cover(gx::Sprite* sprite, const gx::Size& size) {
    const gx::Size& own = sprite->getContentSize();
    sprite->setScaleX(size.width > 0 && own.width > 0 ? size.width / own.width : 1.0f);
    sprite->setScaleY(size.height > 0 && own.height > 0 ? size.height / own.height : 1.0f);
}

} // namespace

namespace ZRCellParts {

gx::ControlButton* TapArea(gx::Node* frame, const gx::Size& size, const gx::Point& at, int priority) {
    gx::ControlButton* button =
        ZR_Default::MakeIconButton(frame, gx::Rect(0, 0, size.width, size.height), size, at);
    if (button)
        button->setTouchPriority(priority);
    return button;
}

gx::Sprite* MakePicture(gx::Node* parent, const std::string& path, const gx::Point& position,
                        const gx::Size& size) {
    gx::Sprite* sprite = nullptr;
    // Only the width decides whether the size is used; with a width of zero the picture is made
    // without one.
    if (!path.empty())
        sprite = size.width > 0 ? Defaults::MakeSprite(parent, path.c_str(), position, size)
                                : Defaults::MakeSprite(parent, path.c_str(), position);
    if (sprite)
        return sprite;
    sprite = gx::Sprite::create();
    sprite->setPosition(position);
    sprite->setVisible(false);
    if (parent)
        parent->addChild(sprite);
    return sprite;
}

bool SetPicture(gx::Sprite* sprite, const std::string& path, const gx::Size& size) {
    if (!sprite)
        return false;
    gx::Texture2D* texture = path.empty() ? nullptr : gx::TextureCache::getInstance()->addImage(path);
    if (!texture) {
        if (!path.empty())
            gx::log("Error... MakeSprite: %s", path.c_str());
        sprite->setVisible(false);
        return false;
    }
    sprite->setTexture(texture);
    // A reused sprite may still have the rectangle of its former picture. It is set to the whole
    // new texture before Cover, which computes the scale from the sprite's content size.
    sprite->setTextureRect(gx::Rect(gx::Point(0, 0), texture->getContentSize()));
    Cover(sprite, size);
    sprite->setVisible(true);
    return true;
}

void SetText(gx::Label* label, const std::string& text) {
    if (label)
        label->setString(text);
}

void SetVisible(gx::Node* node, bool visible) {
    if (node)
        node->setVisible(visible);
}

// Has three outcomes: nothing at the index gives exists false and a placeholder picture; a
// treasure without a table row gives exists true with its count but no name or picture; otherwise
// the name and picture are filled in. Callers should test exists and, for treasures, known before
// they use row.
Thing ThingAt(bool treasures, size_t index, const char* who) {
    Thing thing;
    ZRGameData* data = ZRGameData::GetInst();
    if (treasures) {
        const ZRTreasureData* treasure = data->m_pTreasureList ? data->m_pTreasureList->at(index) : nullptr;
        if (!treasure) {
            thing.picture = ZRUTIL::GetResDir(5, "trea_none");
            return thing;
        }
        thing.exists = true;
        thing.count = treasure->trea_cnt;
        // Without an open database the lookup is skipped and the treasure counts as unknown, just
        // as when its row is missing.
        thing.known = g_pDataDB && g_pDataDB->GetTreasureData(treasure->trea_sq, thing.row);
        if (!thing.known) {
            gx::log("%s: no treasure %d", who, treasure->trea_sq);
            return thing;
        }
        bool found = false;
        thing.name = ZRUI::DisplayTextIfAny(thing.row.trea_nm_sq, found);
        thing.picture = ZRUTIL::GetResDir(5, thing.row.trea_img);
        return thing;
    }
    const ZRMaterialData* material = data->m_pMaterialList ? data->m_pMaterialList->at(index) : nullptr;
    if (!material) {
        thing.picture = ZRUTIL::GetResDir(6, "mat_none");
        return thing;
    }
    thing.exists = true;
    thing.count = material->item_cnt;
    bool found = false;
    thing.name = ZRUI::DisplayTextIfAny(material->itm_nm_sq, found);
    // A material that names no picture still exists; its empty path makes SetPicture hide the
    // sprite.
    thing.picture = material->bg_img.empty() ? std::string() : ZRUTIL::GetResDir(6, material->bg_img);
    return thing;
}

std::string LeaderPicture(const ZRCardData* card) {
    if (!card || card->card_img.empty())
        return ZRUTIL::GetResDir(11, "card_unknown_tn");
    return ZRUTIL::GetResDir(2, card->card_img);
}

void SetFriendFace(const FriendFace& face, bool shown, const ZRCardData* card, const std::string& nick,
                   int level, long lastConnect) {
    // The card does not depend on shown, so a caller without a player must also pass a null card
    // to get the unknown picture.
    SetPicture(face.picture, LeaderPicture(card), face.cardSize);
    SetText(face.name, shown ? nick : "");
    SetText(face.level, shown ? ZRUTIL::FillText("LV.%d", {level}) : "");
    SetText(face.lastLogin, shown ? ZRUTIL::CalcDay(lastConnect) : "");
}

void UpdateFacebook(gx::Ref* target, gx::Node* frame, float halfHeight, const std::string& playerKey,
                    gx::Sprite*& picture, gx::Sprite*& mark) {
    // The spots are measured down from the row's top edge, as the frame's origin is its middle:
    // with a half height of 100 the mark stands at y 71.5 and the picture at 11.5.
    const FacebookSpots spots{gx::Point(-147.5f, halfHeight - 28.5f), gx::Point(-147.5f, halfHeight - 88.5f),
                              gx::Size(57, 57)};
    UpdateFacebook(target, frame, spots, playerKey, picture, mark);
}

void UpdateFacebook(gx::Ref* target, gx::Node* frame, const FacebookSpots& spots,
                    const std::string& playerKey, gx::Sprite*& picture, gx::Sprite*& mark) {
    // The marker counts anywhere in the key, not only at its start. An empty key, as sent for a
    // missing record, takes this branch too.
    if (playerKey.find("fbook.") == std::string::npos) {
        SetVisible(mark, false);
        SetVisible(picture, false);
        // Hiding is not enough in a reused cell: a picture still on its way for the former player
        // could arrive in this holder.
        WithdrawFacebook(target, picture);
        return;
    }
    // Both sprites are passed by reference, so the ones made here are stored in the cell and found
    // again on the next refill instead of being added twice.
    if (!mark)
        mark = MakePicture(frame, ZRUTIL::GetResDir(13, "facebook_logo"), spots.mark, spots.size);
    if (!picture)
        picture = MakePicture(frame, ZRUTIL::GetResDir(11, "abox_011"), spots.picture, spots.size);
    mark->setVisible(true);
    picture->setVisible(true);
    // A false result hides the holder again, so its stock picture is not shown as if it were the
    // friend's.
    if (!FacebookInterface::getFBAppUserImage(target, playerKey, picture))
        picture->setVisible(false);
}

void WithdrawFacebook(gx::Ref* target, gx::Sprite* picture) {
    // The empty player key stands for withdrawal. A null holder has had no request made for it by
    // UpdateFacebook, so there is nothing to withdraw.
    if (picture)
        FacebookInterface::getFBAppUserImage(target, "", picture);
}

} // namespace ZRCellParts
