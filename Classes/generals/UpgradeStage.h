#pragma once
// Steps shared by the upgrade screens' animations (power-up, HP-up,
// composition, awakening): a frame animation built from a numbered picture
// pattern, the two hub bars slid away and back with the music paused and
// resumed, the loading spinner closed, and the "%d/%d" and "%.02f" texts of
// their labels. Keeps no state; main thread only.

#include <string>
#include <vector>

namespace gx {
class Animation;
}
class layerLoadingIcon;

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
    // printf of a constant format with two numbers, into a string.
    static std::string Print(const char* format, int a, int b = 0);
    static std::string Print(const char* format, double a, double b = 0);
};
