/*
 * Replaces the look of the loading layer and keeps its counting. The base's initWith calls
 * Init_Controls here, which fills the inherited m_pProgress, so the base's CachingCallBack moves
 * this bar without knowing its shape. At the end the base calls OpenDoors, which here is just a
 * wait.
 */
#include "battle/BattleTipLoadingLayer.h"

#include "ZRUTIL.h"
#include "ui/Defaults.h"

#include "gx/core/Create.h"
#include "gx/scene/ProgressTimer.h"
#include "gx/scene/Sprite.h"
#include "gx/texture/TextureCache.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Used by position: the back of the bar, its front cover and the badge.
const char* const kFrames[3] = {"p_battle/common/loading_04.png", "p_battle/common/loading_05.png",
                                "p_battle/common/loading_03.png"};
const char* const kBar = "p_battle/common/loading_06.png";

} // namespace

BattleTipLoadingLayer* BattleTipLoadingLayer::create(gx::FiniteTimeAction* done, bool doors, float scale) {
    return gx::initialised(new BattleTipLoadingLayer(), &BattleTipLoadingLayer::initWith, done, doors, scale);
}

BattleTipLoadingLayer::~BattleTipLoadingLayer() {
    // The sprites must let go of their textures before the cache is told to drop them.
    removeAllChildren();
    gx::TextureCache* cache = gx::TextureCache::getInstance();
    if (!m_strTip.empty())
        cache->removeTextureForKey(m_strTip);
    for (const char* frame : kFrames)
        cache->removeTextureForKey(ZRUTIL::GetResDir(0, frame));
}

void BattleTipLoadingLayer::Init_Controls() {
    if (m_bDoors) {
        // The remainder is 0 to 14, so adding 1 gives 1 to 15: a draw of 47 leaves 2 and picks
        // tip_03.
        m_nTipNumber = static_cast<int>(lrand48() % kTipCount) + 1;
        char name[32];
        std::snprintf(name, sizeof name, "battle/tip/tip_%02d", m_nTipNumber);
        m_strTip = ZRUTIL::GetResDir(12, name);
        m_pTip = gx::Sprite::create(m_strTip);
        if (m_pTip)
            addChild(m_pTip, 1);
    }
    // At z 2 the bar group lies over the tip picture at z 1.
    gx::Node* bars = Defaults::MakeNodeFrame(this, gx::Point(0, 0), 2);
    if (!bars)
        return;
    const std::string back = ZRUTIL::GetResDir(0, kFrames[0]);
    const std::string front = ZRUTIL::GetResDir(0, kFrames[1]);
    const std::string badge = ZRUTIL::GetResDir(0, kFrames[2]);
    Defaults::MakeScale9Sprite(bars, back.c_str(), gx::Size(563, 56), gx::Point(-6.5f, -450), 0);
    m_pProgress = gx::ProgressTimer::create(gx::Sprite::create(ZRUTIL::GetResDir(0, kBar)));
    if (m_pProgress) {
        m_pProgress->setType(gx::ProgressTimer::Type::Bar);
        // Midpoint at the left edge and change along x alone make the bar fill from left to right.
        m_pProgress->setMidpoint(gx::Point(0, 0.5f));
        m_pProgress->setBarChangeRate(gx::Point(1, 0));
        m_pProgress->setAnchorPoint(gx::Point(0, 0.5f));
        const float width = m_pProgress->getContentSize().width;
        // Stretches the picture to 560 whatever its own width: a picture 280 wide gets scale 2. A
        // zero width is left alone to avoid the division.
        if (width > 0)
            m_pProgress->setScaleX(560 / width);
        // The anchor is the left edge, so the full bar runs from -287.5 to 272.5, within the
        // frame's -288 to 275.
        m_pProgress->setPosition(-287.5f, -450);
        m_pProgress->setPercentage(0);
        bars->addChild(m_pProgress);
    }
    Defaults::MakeScale9Sprite(bars, front.c_str(), gx::Size(563, 56), gx::Point(-6.5f, -450), 0);
    Defaults::MakeScale9Sprite(bars, badge.c_str(), gx::Size(175, 101), gx::Point(222.5f, -405.5f), 0);
}

void BattleTipLoadingLayer::OpenDoors() {
    RunCallBackAfter(0.5f);
}
