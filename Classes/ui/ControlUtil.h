#pragma once
// The factories of the battle, story and PvP screens: like Defaults and
// ZR_Default, but nothing is added to a parent; the caller places what it
// gets. Created objects are autoreleased; a sprite whose picture cannot be
// loaded is null (with a log line), a button is made without its picture. Static members only; main thread
// only.

#include "gx/core/Color.h"
#include "gx/core/Rect.h"
#include "gx/core/Selectors.h"

#include <string>

namespace gx {
class Animate;
class ControlButton;
class Label;
class Scale9Sprite;
class Sprite;
class TableView;
class TableViewDataSource;
class TableViewDelegate;
} // namespace gx

class ControlUtil {
public:
    static gx::Sprite* CreateSprite(const char* image, const gx::Point& position);
    static gx::Scale9Sprite* CreateScale9Sprite(const char* image, const gx::Point& position,
                                                const gx::Size& size);
    // In ZR_Default::s_FontName.
    static gx::Label* CreateLabel(const char* text, float size, const gx::Point& position,
                                  const gx::Color3B& colour);
    // In ZR_Default::s_FontNameNumber.
    static gx::Label* CreateNumLabel(const char* text, float size, const gx::Point& position,
                                     const gx::Color3B& colour);
    // A push button of the preferred size; the selector (if any) on
    // touch-up-inside (32); sound 0 or 1 binds the effect player's ButtonSound1
    // or ButtonSound2 to touch-down (1), any other value no sound.
    static gx::ControlButton* CreateButton(const char* background, const gx::Point& position,
                                           const gx::Size& size, gx::Ref* target, gx::ControlFn selector,
                                           int sound);
    // downSelector on touch-down, upSelector on touch-up-inside, each if given.
    static gx::ControlButton* CreateButton(const char* background, const gx::Point& position,
                                           const gx::Size& size, gx::Ref* target, gx::ControlFn downSelector,
                                           gx::ControlFn upSelector);
    // A frame animation of the pictures the pattern names with each number
    // from first to last (the pattern's %d, %0Nd), `delay` seconds a frame.
    // Pictures that cannot be loaded are left out (with a log line); null
    // when none is left.
    static gx::Animate* CreateAnimate(const char* pattern, int first, int last, float delay);
    // The engine's table view: vertical, filled top-down, with the data
    // source and delegate, at the position, touch priority 1, bouncing.
    static gx::TableView* CreateVerticalTableView(const gx::Size& size, const gx::Point& position,
                                                  gx::TableViewDataSource* dataSource,
                                                  gx::TableViewDelegate* delegate);
};
