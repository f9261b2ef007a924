#pragma once
// What the AP and BP potion boxes share (layerPotionAPMsgBox,
// layerPotionBPMsgBox): a popup that loads the player's three potion stocks
// from the server, lets the player pick one and drink it, and offers a
// middle button to which the caller binds its own action (the callers open
// the shop with it). The twins differ only in the data of SPotionBoxKind.
//
// Life: made hidden on the running scene by the twin's sharedMsgBox, shown
// (with its open animation) once the stocks came; a failed stock request
// takes the box away at once, after the standard box. The close and middle
// buttons start the close animation, after which the box leaves the scene
// and is freed; from the start of the close the twin's sharedMsgBox builds
// a new box. Every use that the server accepts stores the points the reply
// gives and lowers the count of that potion by one.
//
// The caller's handler: SetEvent replaces whatever an earlier caller bound,
// the close drops it, and a caller screen that leaves the scene is unbound
// (ZRLayer), so a box never calls a screen that has gone.
//
// Owned by the running scene; owns its nodes. Main thread only.

#include "ui/layerPopup.h"

#include "gx/core/Create.h"
#include "gx/core/Selectors.h"

#include <string>

namespace gx {
class ControlButton;
class Label;
class Node;
class Scale9Sprite;
class Sprite;
} // namespace gx

// What makes a twin.
struct SPotionBoxKind {
    int titleText;
    // Slot pictures (resource kind 11) and name texts, left to right.
    const char* pictures[3];
    int nameTexts[3];
    const char* stockPath;
    // AP box: the AP fields of the use reply and the top bar's AP; else BP.
    bool actionPoints;
};

class layerPotionMsgBox : public layerPopup {
public:
    static constexpr int kSlots = 3;
    static constexpr int kSceneZOrder = 100;
    static constexpr int kButtonPriority = -5;
    static constexpr int kEmptyOpacity = 100;
    static constexpr const char* kUsePath = "/store/Portion_Set.php";

    // Asks for the stocks; the box shows when they come.
    void InitData();
    // The caller's handler on the middle button for the events (callers pass
    // touch-down), run after the box's own close; it replaces the handler an
    // earlier caller bound.
    void SetEvent(gx::Ref* target, unsigned events, gx::ControlFn selector);

    void VisibleAction(bool open);
    // A slot's tap area: selects a slot that holds potions.
    void BtnClickPotion(gx::Ref* sender, unsigned controlEvent);
    // The close and middle buttons.
    void BtnClickRequest(gx::Ref* sender, unsigned controlEvent);
    // The use button: the use request of the selected potion.
    void BtnClickUse(gx::Ref* sender, unsigned controlEvent);
    void finish_Info(gx::Ref* sender);
    void finish_set(gx::Ref* sender);

    const SPotionBoxKind& GetKind() const { return m_Kind; }
    // -1 none.
    int GetSelected() const { return m_nSelected; }
    int GetPotionKind(int slot) const { return InSlots(slot) ? m_nPotion[slot] : 0; }
    int GetCount(int slot) const { return InSlots(slot) ? m_nCount[slot] : 0; }
    gx::Label* GetCountLabel(int slot) const { return InSlots(slot) ? m_pCountLabel[slot] : nullptr; }
    gx::Sprite* GetPicture(int slot) const { return InSlots(slot) ? m_pPicture[slot] : nullptr; }
    gx::ControlButton* GetSlotButton(int slot) const { return InSlots(slot) ? m_pSlotButton[slot] : nullptr; }
    gx::Sprite* GetSelectMark() const { return m_pSelectMark; }
    gx::ControlButton* GetCloseButton() const { return m_pCloseButton; }
    gx::ControlButton* GetMiddleButton() const { return m_pMiddleButton; }
    gx::ControlButton* GetUseButton() const { return m_pUseButton; }
    bool IsClosing() const { return m_bClosing; }

protected:
    explicit layerPotionMsgBox(const SPotionBoxKind& kind) : m_Kind(kind) {}
    ~layerPotionMsgBox() override;
    bool init() override;
    // The twin forgets the box (its shared pointer); the next sharedMsgBox builds anew.
    virtual void Forget() = 0;

private:
    static bool InSlots(int slot) { return slot >= 0 && slot < kSlots; }
    // The points are at their cap (the clock read now).
    bool IsFull() const;
    void StorePoints(const class ZRReply& reply) const;
    void ShowCount(int slot);
    void UpdateUseButton();
    void DropCallerHandler();
    void Close();
    void RemoveBox();

    SPotionBoxKind m_Kind;
    int m_nPotion[kSlots] = {};
    int m_nCount[kSlots] = {};
    int m_nSelected = -1;
    // The slot whose use is out.
    int m_nUsing = -1;
    bool m_bClosing = false;
    gx::Ref* m_pCallerTarget = nullptr; // not retained; unbound when it leaves
    gx::ControlFn m_pfnCaller = nullptr;
    unsigned m_nCallerEvents = 0;
    gx::Node* m_pFrame = nullptr;         // child: scaled by the animations
    gx::Scale9Sprite* m_pPanel = nullptr; // in the frame: fades
    gx::Sprite* m_pPicture[kSlots] = {};
    gx::Label* m_pCountLabel[kSlots] = {};
    gx::ControlButton* m_pSlotButton[kSlots] = {};
    gx::Sprite* m_pSelectMark = nullptr;
    gx::ControlButton* m_pCloseButton = nullptr;
    gx::ControlButton* m_pMiddleButton = nullptr;
    gx::ControlButton* m_pUseButton = nullptr;
};

// A twin of the kind T::kKind, with its one box at a time: sharedMsgBox
// makes it (hidden, on the running scene) when there is none; the start of
// its close and its destruction clear s_playerMsgBox.
template <class T> class layerPotionTwin : public layerPotionMsgBox {
public:
    static T* s_playerMsgBox;

    static T* sharedMsgBox() {
        return Shared(s_playerMsgBox, &layerPotionTwin::create, kSceneZOrder, T::kName);
    }
    static T* create() { return gx::initialised(new T(), &T::init); }

protected:
    layerPotionTwin() : layerPotionMsgBox(T::kKind) {}
    ~layerPotionTwin() override { Forget(); }
    void Forget() override {
        if (s_playerMsgBox == this)
            s_playerMsgBox = nullptr;
    }
};

template <class T> T* layerPotionTwin<T>::s_playerMsgBox = nullptr;
