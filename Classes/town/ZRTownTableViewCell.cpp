/*
 * Shows one town picture in a row of the carousel; SetData can give the cell another row and
 * texture, reusing the sprite it already has.
 */
#include "town/ZRTownTableViewCell.h"

#include "ui/Defaults.h"

#include "gx/scene/Sprite.h"
#include "gx/texture/Texture2D.h"

ZRTownTableViewCell::ZRTownTableViewCell(int row, const gx::Size& cellSize, gx::Texture2D* texture)
    : m_CellSize(cellSize) {
    gx::Node::init();
    m_pFrame = Defaults::MakeNodeFrame(this, gx::Point(cellSize.width / 2, cellSize.height / 2));
    SetData(row, texture);
}

void ZRTownTableViewCell::SetData(int row, gx::Texture2D* texture) {
    m_nRow = row;
    // Without a texture the sprite is only hidden, and the next texture brings it back.
    if (!texture) {
        if (m_pSprite)
            m_pSprite->setVisible(false);
        return;
    }
    const gx::Rect rect(0, 0, m_CellSize.width, kPictureHeight);
    // The sprite is made with the first texture that arrives.
    if (!m_pSprite) {
        m_pSprite = gx::Sprite::createWithTexture(texture, rect);
        if (!m_pSprite)
            return;
        m_pFrame->addChild(m_pSprite);
        return;
    }
    m_pSprite->setTexture(texture);
    m_pSprite->setTextureRect(rect);
    m_pSprite->setVisible(true);
}
