#include "story/StoryScreenLayer.h"

#include "story/StoryScreenParts.h"
#include "ui/Defaults.h"
#include "ui/GdTableView.h"

bool StoryScreenLayer::init() {
    if (!ZRLayer::init())
        return false;
    m_pContent = Defaults::MakeNodeFrame(this, gx::Point(0, 0));
    setTouchEnabled(true);
    return true;
}

void StoryScreenLayer::registerWithTouchDispatcher() {
    setTouchPriority(GdTableView::kListTouchPriority);
    ZRLayer::registerWithTouchDispatcher();
}

bool StoryScreenLayer::onTouchBegan(gx::Touch* touch) {
    return StoryScreenParts::BelowTopBar(touch);
}

void StoryScreenLayer::Cover(gx::Node* screen, int zOrder) {
    if (!screen)
        return;
    if (m_pCover)
        removeChild(m_pCover);
    addChild(screen, zOrder);
    m_pCover = screen;
    if (m_pContent)
        m_pContent->setVisible(false);
}

void StoryScreenLayer::removeChild(gx::Node* child, bool cleanup) {
    const bool uncovered = child && child == m_pCover;
    if (uncovered)
        m_pCover = nullptr;
    ZRLayer::removeChild(child, cleanup);
    if (!uncovered)
        return;
    if (m_pContent)
        m_pContent->setVisible(true);
    Uncovered();
}

void StoryScreenLayer::ClearContent() {
    if (m_pCover)
        removeChild(m_pCover);
    if (m_pContent)
        m_pContent->removeAllChildren();
}
