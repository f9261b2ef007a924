/*
 * Builds the battle scene in a fixed order: base init, tile strips on one window height only, then
 * the battle layer, without which the init fails.
 */
#include "arena/ArenaBattleScene.h"

#include "ZRUTIL.h"
#include "arena/ArenaBattleLayer.h"

#include "gx/core/Create.h"
#include "gx/scene/Director.h"
#include "gx/scene/Sprite.h"

ArenaBattleScene* ArenaBattleScene::CreateArenaBattle() {
    return gx::initialised(new ArenaBattleScene(), &ArenaBattleScene::Init_ArenaBattle);
}

bool ArenaBattleScene::Init_ArenaBattle() {
    if (!init())
        return false;
    const gx::Size win = gx::Director::getInstance()->getWinSize();
    if (win.height == 1136) {
        const std::string tile = ZRUTIL::GetResDir(11, "tile");
        // With a height of 1136 the centres lie at 568 + 523 = 1091 and 568 - 523 = 45. A strip
        // whose picture is missing is skipped and the battle goes on.
        for (int side : {1, -1}) {
            gx::Sprite* strip = gx::Sprite::create(tile);
            if (!strip)
                continue;
            strip->setPosition(gx::Point(win.width / 2, win.height / 2 + 523.0f * side));
            if (side < 0)
                strip->setRotation(180);
            addChild(strip, 2);
        }
    }
    m_pLayer = ArenaBattleLayer::create();
    if (!m_pLayer)
        return false;
    addChild(m_pLayer);
    return true;
}
