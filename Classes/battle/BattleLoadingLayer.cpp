/*
 * Builds a loading screen and drives it by counting finished loads. Callers queue names in two
 * lists first; RunCaching then hands both lists to the texture cache, and finished loads come back
 * to CachingCallBack, which raises m_nLoaded and compares it with the size of the lists. That
 * count is the one thing that tells the lists apart, so names must be queued before RunCaching: a
 * later one raises the total with no load to match it. The end goes through OpenDoors or straight
 * to RunCallBackAfter, which gives up m_pCallBack and so marks the layer as finished.
 */
#include "battle/BattleLoadingLayer.h"

#include "ZRUTIL.h"

#include "gx/actions/DelayTime.h"
#include "gx/actions/EaseIn.h"
#include "gx/actions/MoveTo.h"
#include "gx/actions/RemoveSelf.h"
#include "gx/actions/Sequence.h"
#include "gx/core/Create.h"
#include "gx/core/Log.h"
#include "gx/input/TouchDispatcher.h"
#include "gx/scene/ProgressTimer.h"
#include "gx/scene/Sprite.h"
#include "gx/texture/TextureCache.h"

#include <cstdio>
#include <vector>

namespace {

const char* const kRingFrame = "p_battle/common/loading_01.png";
const char* const kRing = "p_battle/common/loading_02.png";

// One "%d" (with flags and width digits at most) and no other conversion
// but "%%", so that the pattern can only ever format the one number.
bool IsNumberPattern(const char* pattern) {
    int numbers = 0;
    for (const char* p = pattern; *p; ++p) {
        if (*p != '%')
            continue;
        // A doubled percent sign prints as one character and takes no argument, so both are
        // stepped over and not counted.
        if (p[1] == '%') {
            ++p;
            continue;
        }
        // For "%02d" the flag loop takes the 0, the width loop takes the 2 and the walk stops on
        // the d. "%s", "%ld" and "%.2d" stop on another character and are refused.
        ++p;
        while (*p == '0' || *p == '-' || *p == '+' || *p == ' ')
            ++p;
        while (*p >= '0' && *p <= '9')
            ++p;
        // A lone percent sign at the end stops on the terminating zero, which is not a d either,
        // so the function returns before the loop could step past the end of the string.
        if (*p != 'd')
            return false;
        ++numbers;
    }
    // With no number every name would be the same; with two, snprintf would read an argument that
    // was not passed.
    return numbers == 1;
}

void QueueFiles(std::vector<std::string>& list, const char* pattern, int first, int last) {
    if (!pattern || !IsNumberPattern(pattern)) {
        gx::log("BattleLoadingLayer: not a file number pattern: %s", pattern ? pattern : "(null)");
        return;
    }
    // Both ends count: "a_%02d.png" with 1 and 3 gives a_01.png, a_02.png and a_03.png. When first
    // is above last nothing is queued.
    for (int n = first; n <= last; ++n) {
        char name[256];
        // A name longer than 255 characters is cut to fit the buffer, not written past it.
        std::snprintf(name, sizeof name, pattern, n);
        list.emplace_back(name);
    }
}

} // namespace

BattleLoadingLayer* BattleLoadingLayer::create(gx::FiniteTimeAction* done, bool doors, float scale) {
    return gx::initialised(new BattleLoadingLayer(), &BattleLoadingLayer::initWith, done, doors, scale);
}

BattleLoadingLayer::~BattleLoadingLayer() {
    // RunCallBackAfter sets the field to null when it hands the call-back on, so this releases
    // just a call-back that was never handed on.
    GX_SAFE_RELEASE(m_pCallBack);
}

bool BattleLoadingLayer::initWith(gx::FiniteTimeAction* done, bool doors, float scale) {
    if (!done || !gx::Layer::init())
        return false;
    m_pCallBack = done;
    m_pCallBack->retain();
    m_bDoors = doors;
    m_fScale = scale;
    // Virtual, and called after construction, so a derived class gets its own controls here. The
    // flag and the scale must be set before it, since it reads both.
    Init_Controls();
    setTouchEnabled(true);
    return true;
}

void BattleLoadingLayer::Init_Controls() {
    if (m_bDoors) {
        m_pLeftDoor = gx::Sprite::create(ZRUTIL::GetResDir(11, "door1"));
        m_pRightDoor = gx::Sprite::create(ZRUTIL::GetResDir(11, "door2"));
        // The closed doors stand 175 to either side of the layer's origin; OpenDoors later moves
        // them out to 495. A door whose picture is missing is skipped and its pointer stays null,
        // which OpenDoors checks.
        const float xs[2] = {-kDoorX, kDoorX};
        gx::Sprite* doors[2] = {m_pLeftDoor, m_pRightDoor};
        for (int i = 0; i < 2; ++i) {
            if (!doors[i])
                continue;
            doors[i]->setScaleY(1.01f);
            doors[i]->setPosition(xs[i], 0);
            addChild(doors[i]);
        }
    }
    // The frame and the ring are separate nodes that share one scale and one position, so a change
    // to one must be made to the other, as SetProgressPosition does.
    m_pRingFrame = gx::Sprite::create(ZRUTIL::GetResDir(0, kRingFrame));
    if (m_pRingFrame) {
        m_pRingFrame->setScale(m_fScale);
        m_pRingFrame->setPosition(0, -25);
        addChild(m_pRingFrame);
    }
    m_pProgress = gx::ProgressTimer::create(gx::Sprite::create(ZRUTIL::GetResDir(0, kRing)));
    if (m_pProgress) {
        m_pProgress->setType(gx::ProgressTimer::Type::Radial);
        m_pProgress->setPercentage(0);
        m_pProgress->setScale(m_fScale);
        m_pProgress->setPosition(0, -25);
        addChild(m_pProgress);
    }
}

void BattleLoadingLayer::AddFile(const std::string& file) {
    m_vecFiles.push_back(file);
}

void BattleLoadingLayer::AddFile(const std::string& file, gx::PixelFormat) {
    m_vecFiles4444.push_back(file);
}

void BattleLoadingLayer::AddFiles(const char* pattern, int first, int last) {
    QueueFiles(m_vecFiles, pattern, first, last);
}

void BattleLoadingLayer::AddFiles(const char* pattern, int first, int last, gx::PixelFormat) {
    QueueFiles(m_vecFiles4444, pattern, first, last);
}

void BattleLoadingLayer::RunCaching() {
    gx::TextureCache* cache = gx::TextureCache::getInstance();
    // Must come before the loads: pictures just cached have no sprite holding them yet, so a purge
    // afterwards would drop them again.
    cache->removeUnusedTextures();
    // The order of the two loops matters, because CachingCallBack takes the first
    // m_vecFiles.size() completions for the first list.
    for (const std::string& file : m_vecFiles)
        cache->addImageAsync(file, this, GX_CALLO(BattleLoadingLayer::CachingCallBack));
    for (const std::string& file : m_vecFiles4444)
        cache->addImageAsync(file, this, GX_CALLO(BattleLoadingLayer::CachingCallBack));
    // No load would ever call back: end now rather than block the screen.
    if (GetFileCount() == 0) {
        if (m_bDoors)
            OpenDoors();
        else
            RunCallBackAfter(0);
    }
}

void BattleLoadingLayer::SetProgressPosition(const gx::Point& point) {
    if (m_pRingFrame)
        m_pRingFrame->setPosition(point);
    if (m_pProgress)
        m_pProgress->setPosition(point);
}

void BattleLoadingLayer::CachingCallBack(gx::Ref*) {
    const size_t total = GetFileCount();
    // Loads queued by someone calling RunCaching twice end nothing twice.
    if (!m_pCallBack || static_cast<size_t>(m_nLoaded) >= total)
        return;
    ++m_nLoaded;
    // The product is formed first and in float, so no integer division cuts it to zero: with four
    // files the first load gives 100 * 1 / 4 = 25.
    if (m_pProgress)
        m_pProgress->setPercentage(100.0f * m_nLoaded / total);
    gx::TextureCache* cache = gx::TextureCache::getInstance();
    // Tested before the switch to 16 bits below. With three files in the first list and none in
    // the second, the third load ends here and the default format is never left at RGBA4444.
    if (static_cast<size_t>(m_nLoaded) == total) {
        cache->setDefaultPixelFormat(gx::PixelFormat::RGBA8888);
        if (m_bDoors)
            OpenDoors();
        else
            RunCallBackAfter(0);
        return;
    }
    // The second list is asked for last, so what is made from here on is its.
    if (static_cast<size_t>(m_nLoaded) == m_vecFiles.size())
        cache->setDefaultPixelFormat(gx::PixelFormat::RGBA4444);
}

// The ring goes first, then both doors slide for 0.5 s while the call-back waits 0.6 s, so the
// doors have stopped before the call-back runs.
void BattleLoadingLayer::OpenDoors() {
    if (m_pRingFrame)
        m_pRingFrame->setVisible(false);
    if (m_pProgress)
        m_pProgress->setVisible(false);
    if (m_pLeftDoor)
        m_pLeftDoor->runAction(gx::EaseIn::create(
            gx::MoveTo::create(0.5f, gx::Point(-kDoorOpenX, m_pLeftDoor->getPositionY())), 3));
    if (m_pRightDoor)
        m_pRightDoor->runAction(gx::EaseIn::create(
            gx::MoveTo::create(0.5f, gx::Point(kDoorOpenX, m_pRightDoor->getPositionY())), 3));
    RunCallBackAfter(0.6f);
}

void BattleLoadingLayer::RunCallBackAfter(float seconds) {
    // A null field means that the call-back was handed on already, so a second call does nothing.
    if (!m_pCallBack)
        return;
    std::vector<gx::FiniteTimeAction*> steps;
    if (seconds > 0)
        steps.push_back(gx::DelayTime::create(seconds));
    steps.push_back(m_pCallBack);
    // Removal is the last step, so the layer is still in place while the call-back runs.
    steps.push_back(gx::RemoveSelf::create());
    runAction(gx::Sequence::create(steps));
    // The sequence holds it now; it runs once.
    m_pCallBack->release();
    // Clearing the field stops CachingCallBack and the destructor from touching an action this
    // layer no longer holds.
    m_pCallBack = nullptr;
}

void BattleLoadingLayer::registerWithTouchDispatcher() {
    gx::TouchDispatcher::getInstance()->addTargetedHandler(this, 0, true);
}

// Claiming the touch is what lets the swallowing registration above keep it from the nodes behind.
bool BattleLoadingLayer::onTouchBegan(gx::Touch*) {
    return true;
}
