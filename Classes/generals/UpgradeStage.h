#pragma once
// Steps shared by the upgrade screens' animations (power-up, HP-up,
// composition, awakening): a frame animation built from a numbered picture
// pattern, the two hub bars slid away and back with the music paused and
// resumed, the loading spinner closed, and the "%d/%d" and "%.02f" texts of
// their labels. For the door screens (power-up, HP-up) also the town picture
// with the titled back button, the doubled animation sprite, the result
// screen made once, and what their destructors give back. Keeps no state;
// the caller owns every pointer it passes; main thread only.

#include <string>
#include <vector>

namespace gx {
class Animation;
class ControlButton;
class Node;
class Sprite;
} // namespace gx
class AniDoor;
class layerLoadingIcon;
class layerResultGeneralUp;

class UpgradeStage {
public:
    // The frames of the pattern (one "%05d" blank, the download folder) in
    // the order given at `delay` seconds each, retained for the caller; a
    // missing frame is logged under `who` and left out.
    static gx::Animation* Frames(const char* pattern, const std::vector<int>& frames, float delay,
                                 const char* who);
    // The frames first..last, forwards or backwards.
    static std::vector<int> Run(int first, int last, bool backwards = false);
    // The top and bottom bars slide away (false) or back (true); the music
    // pauses with them and resumes when they come back.
    static void SlideBars(bool show);
    // Closes and releases the spinner, if any.
    static void CloseSpinner(layerLoadingIcon*& spinner);

    // The current town's building behind `frame` and the title `icon` with
    // its back button (named `name`, no handler bound); null if no button.
    static gx::ControlButton* TitleAndBack(gx::Node* frame, const char* icon, const char* name);
    // Shows `frame` and the doubled sprite in it (made once into `sprite`),
    // visible with no action running.
    static gx::Sprite* ShowAniSprite(gx::Node* frame, gx::Sprite*& sprite);
    // The result screen over `parent` (z 10), made once into `result`.
    static void ShowResult(gx::Node* parent, layerResultGeneralUp*& result);
    // A door screen's destructor: the spinner closed, the door's loading
    // cancelled and the door, the animation and the `sound` effect let go,
    // the unused textures dropped.
    static void Release(layerLoadingIcon*& spinner, AniDoor*& door, gx::Animation*& animation, int sound);
    // printf of a constant format with two numbers, into a string.
    static std::string Print(const char* format, int a, int b = 0);
    static std::string Print(const char* format, double a, double b = 0);
};
