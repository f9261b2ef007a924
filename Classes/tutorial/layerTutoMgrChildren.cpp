// The tutorial driver's children, its scene changes and the HUD locks.

#include "tutorial/layerTutoMgr.h"

#include "battle/BossBattleTutorial.h"
#include "battle/BossBattleTutorial2.h"
#include "battle/StoryBattleScene.h"
#include "story/StorySectionLayer.h"
#include "story/StorySelectAllyLayer.h"
#include "town/objInfoUser.h"
#include "town/objMainButton5.h"
#include "town/objTimeBarTown.h"
#include "tutorial/TutoHUD.h"
#include "tutorial/TutoOverlays.h"
#include "tutorial/layerTutoArrow.h"
#include "tutorial/layerTutoGacha.h"
#include "tutorial/layerTutoInputNickName.h"
#include "tutorial/layerTutoIntroNPC.h"
#include "tutorial/layerTutoPopupNPCTalk.h"
#include "tutorial/layerTutoSelectCountry.h"

#include "gx/core/Log.h"
#include "gx/scene/Director.h"
#include "gx/scene/Scene.h"
#include "gx/ui/ControlButton.h"

// Makes, finds and removes the driver's child layers, and carries the driver and its overlays from
// scene to scene. NewLayer stores each child in the slot of its kind, and the getters and
// FreeLayer work from those slots, which must be emptied when a child goes because they hold no
// reference. The popup and the pointer hang from the scene and not from the driver, so moving the
// driver does not move them. EnterBattleScene therefore moves the driver first, then has
// ChangeScene bring the overlays and SetCenter place the driver. A kind out of range gives null or
// does nothing.
gx::Node* layerTutoMgr::GetLayer(int kind) const {
    return kind >= 0 && kind < ELAYER_TUTO_KIND_COUNT ? m_pLayer[kind] : nullptr;
}

layerTutoIntroNPC* layerTutoMgr::GetGuide() const {
    // The static cast holds because NewLayer fills this slot with no other type; an empty slot
    // stays null. The same goes for the popup and the pointer.
    return static_cast<layerTutoIntroNPC*>(m_pLayer[ELAYER_TUTO_INTRO_NPC]);
}

layerTutoPopupNPCTalk* layerTutoMgr::GetPopup() const {
    return static_cast<layerTutoPopupNPCTalk*>(m_pLayer[ELAYER_TUTO_NPC_TALK]);
}

layerTutoArrow* layerTutoMgr::GetArrow() const {
    return static_cast<layerTutoArrow*>(m_pLayer[ELAYER_TUTO_ARROW]);
}

// Climbs to the topmost ancestor, which may be a scene that is not running yet, such as the hub
// between its making and its run. Children attached then land in the driver's scene and not in the
// one on screen.
gx::Scene* layerTutoMgr::OwnScene() const {
    const gx::Node* node = this;
    while (node->getParent())
        node = node->getParent();
    if (auto* scene = dynamic_cast<const gx::Scene*>(node))
        return const_cast<gx::Scene*>(scene);
    return gx::Director::getInstance()->getRunningScene();
}

void layerTutoMgr::AttachToScene(gx::Node* node, int z) {
    if (gx::Scene* scene = OwnScene())
        scene->addChild(node, z);
    else
        gx::log("layerTutoMgr: no scene for a child");
}

void layerTutoMgr::NewLayer(int kind) {
    if (kind < 0 || kind >= ELAYER_TUTO_KIND_COUNT)
        return;
    // Asking for a kind that exists replaces it, so pointers to the old child must not be used
    // after the call. The pointer layer is the exception and keeps its state.
    if (m_pLayer[kind]) {
        // The pointer is made once; the others are made anew.
        if (kind == ELAYER_TUTO_ARROW)
            return;
        FreeLayer(kind);
    }
    // One handler serves the popup and the OK buttons; the current step's row decides what a press
    // means. It is bound to TouchDown despite its name, so it acts when the finger lands.
    const gx::ControlFn button = GX_CONTROL(layerTutoMgr::BtnETCInfoTouchInsideUp);
    switch (kind) {
    case ELAYER_TUTO_INTRO_NPC:
        if (layerTutoIntroNPC* guide = layerTutoIntroNPC::create()) {
            guide->SetCallFunc(this, GX_CALL(layerTutoMgr::TouchClickIntroNPC));
            addChild(guide);
            m_pLayer[kind] = guide;
        }
        break;
    case ELAYER_TUTO_NPC_TALK:
        if (layerTutoPopupNPCTalk* popup = layerTutoPopupNPCTalk::create()) {
            // Either control may be missing. When both are there they do the same, so a press on
            // the button or on the tap area ends the step.
            for (gx::ControlButton* b : {popup->GetButton(), popup->GetTapArea()})
                if (b)
                    b->addHandler(this, button, gx::ControlEvent::TouchDown);
            AttachToScene(popup, kPopupZOrder);
            m_pLayer[kind] = popup;
        }
        break;
    case ELAYER_TUTO_NICKNAME:
        if (layerTutoInputNickName* screen = layerTutoInputNickName::create()) {
            if (screen->GetOKButton())
                screen->GetOKButton()->addHandler(this, button, gx::ControlEvent::TouchDown);
            addChild(screen);
            m_pLayer[kind] = screen;
        }
        break;
    case ELAYER_TUTO_COUNTRY:
        if (layerTutoSelectCountry* screen = layerTutoSelectCountry::create()) {
            if (screen->GetOKButton())
                screen->GetOKButton()->addHandler(this, button, gx::ControlEvent::TouchDown);
            addChild(screen);
            m_pLayer[kind] = screen;
        }
        break;
    case ELAYER_TUTO_ARROW:
        if (layerTutoArrow* arrow = layerTutoArrow::create()) {
            // Z-order 3 puts the pointer above the talk popup at 2.
            AttachToScene(arrow, kArrowZOrder);
            m_pLayer[kind] = arrow;
        }
        break;
    case ELAYER_TUTO_GACHA:
        if (layerTutoGacha* recruit = layerTutoGacha::create()) {
            addChild(recruit);
            m_pLayer[kind] = recruit;
        }
        break;
    case ELAYER_TUTO_BOSS_BATTLE1:
    case ELAYER_TUTO_BOSS_BATTLE2: {
        // The scripted boss battle takes the field battle's place in the
        // driver's scene; the scene owns it.
        if (!getParent()) {
            gx::log("layerTutoMgr: no scene to put the scripted boss battle in");
            break;
        }
        // The casts give both branches one type, which the conditional operator needs, as the two
        // battle classes are different pointer types.
        gx::Node* battle = kind == ELAYER_TUTO_BOSS_BATTLE1
                               ? static_cast<gx::Node*>(BossBattleTutorial::create())
                               : static_cast<gx::Node*>(BossBattleTutorial2::create());
        if (!battle) {
            gx::log("layerTutoMgr: the scripted boss battle cannot be made");
            break;
        }
        // The battle becomes the driver's sibling, so it does not follow when the driver is moved
        // to another parent.
        getParent()->addChild(battle);
        m_pLayer[kind] = battle;
        break;
    }
    case ELAYER_TUTO_STORY_SECTION:
    case ELAYER_TUTO_STORY_ALLY: {
        // The story screens, borrowed: on the tutorial's counter they list
        // their canned replies and report to the driver instead of going on.
        gx::Node* screen = kind == ELAYER_TUTO_STORY_SECTION
                               ? static_cast<gx::Node*>(StorySectionLayer::create())
                               : static_cast<gx::Node*>(StorySelectAllyLayer::create());
        if (!screen) {
            gx::log("layerTutoMgr: the story screen of child %d cannot be made", kind);
            break;
        }
        addChild(screen);
        m_pLayer[kind] = screen;
        break;
    }
    default:
        break;
    }
}

void layerTutoMgr::FreeLayer(int kind) {
    if (kind < 0 || kind >= ELAYER_TUTO_KIND_COUNT || !m_pLayer[kind])
        return;
    gx::Node* child = m_pLayer[kind];
    // The slot is emptied before the child is torn down, so code reached during the removal no
    // longer finds it through the getters.
    m_pLayer[kind] = nullptr;
    // DeInit has to run before removeFromParent, which may destroy the child. For other kinds the
    // cast gives null.
    if (auto* recruit = dynamic_cast<layerTutoGacha*>(child))
        recruit->DeInit();
    child->removeFromParent();
}

// Frees in rising order of kind; empty slots are skipped, so a second call is harmless.
void layerTutoMgr::FreeAllLayer() {
    for (int kind = 0; kind < ELAYER_TUTO_KIND_COUNT; ++kind)
        FreeLayer(kind);
}

void layerTutoMgr::SetEventCallBack(gx::Ref* target, gx::CallFn callback) {
    m_pEventTarget = target;
    m_pfnEvent = callback;
}

// Only the target that is registered now can clear the callback, so a screen that goes late does
// not wipe out a newer one's entry.
void layerTutoMgr::ForgetEventTarget(gx::Ref* target) {
    if (target && m_pEventTarget == target)
        SetEventCallBack(nullptr, nullptr);
}

bool layerTutoMgr::OverlaysCentred() const {
    const gx::Scene* scene = OwnScene();
    // A scene placed at (0, 0) counts as centred, and so does having no scene at all; any other
    // position gives false.
    return !scene || scene->getPosition() == gx::Point(0, 0);
}

// Does nothing when the driver is already there. Otherwise the guard holds it between the two
// parents, where no node owns it, and cleanup is off because this is a move and not an end.
void layerTutoMgr::MoveInto(gx::Node* parent) {
    if (!parent || getParent() == parent)
        return;
    gx::RefGuard keep(this);
    removeFromParentAndCleanup(false);
    parent->addChild(this);
}

void layerTutoMgr::GoToStoryBattle() {
    StoryBattleScene* scene = StoryBattleScene::CreateStoryBattle();
    if (!scene) {
        // Without a battle scene the driver and its overlays stay in the scene they are in.
        gx::log("layerTutoMgr: the story battle did not start");
        return;
    }
    gx::Director::getInstance()->replaceScene(scene);
    EnterBattleScene(scene, 0);
}

void layerTutoMgr::EnterBattleScene(gx::Scene* scene, int zOrder) {
    if (!scene)
        return;
    MoveInto(scene);
    // MoveInto passes no z-order, and does nothing at all for a driver already in the scene, so
    // the order is set here in both cases.
    if (getParent() == scene && getZOrder() != zOrder)
        setZOrder(zOrder);
    // The battle scene's origin is its corner: the overlays sit at (0, 0).
    const bool centred = scene->getPosition() == gx::Point(0, 0);
    // The overlays and the driver get the same flag, so that the guide, the popup and the pointer
    // agree on where the origin is.
    ChangeScene(scene, centred);
    SetCenter(centred);
}

void layerTutoMgr::ChangeScene(gx::Scene* scene, bool centred) {
    if (!scene)
        return;
    // The popup or the pointer may be null here, when the step has not made it.
    TutoOverlays::Follow(scene, centred, GetArrow(), kArrowZOrder, GetPopup(), kPopupZOrder, GetGuide());
}

void layerTutoMgr::SetCenter(bool centred) {
    const gx::Size win = gx::Director::getInstance()->getWinSize();
    // In a window of 960 by 640, a scene that is not centred puts the driver at (-480, -320).
    setPosition(centred ? gx::Point(0, 0) : gx::Point(-win.width / 2, -win.height / 2));
}

// Either bar may be missing, as outside the hub, and is then skipped.
void layerTutoMgr::EnableActionMainGUI(bool show) {
    if (g_pObjInfoUser)
        g_pObjInfoUser->EnableAction(show);
    if (g_pObjMainButton5)
        g_pObjMainButton5->EnableAction(show);
}

void layerTutoMgr::EnableObjGUI(bool enable) {
    TutoHUD::Enable(enable);
}
