/*
 * Builds the common start-up frame by adding the background, the panel and then the optional bar
 * and icon to one node. RVP::SetRatio must have run before, because the frame is placed at the
 * centre it recorded.
 */
#include "StartupFrame.h"

#include "RVP.h"
#include "ZRUTIL.h"
#include "ui/Defaults.h"

namespace StartupFrame {

gx::Node* Make(gx::Node* screen, const char* icon) {
    gx::Node* frame = Defaults::MakeNodeFrame(screen, RVP::GetGameCenter());
    Defaults::MakeSprite(frame, ZRUTIL::GetResDir(11, "bg_004").c_str(), gx::Point(0, 0));
    Defaults::MakeScale9Sprite(frame, ZRUTIL::GetResDir(11, "box_033").c_str(), gx::Size(557, 638),
                               gx::Point(1.5f, 41), 0);
    if (icon) {
        Defaults::MakeSprite(frame, ZRUTIL::GetResDir(11, "bar 006").c_str(), gx::Point(0, 420));
        Defaults::MakeSprite(frame, ZRUTIL::GetResDir(19, icon).c_str(), gx::Point(0, 421.5f));
    }
    return frame;
}

} // namespace StartupFrame
