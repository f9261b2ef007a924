#pragma once
// The hub's two bars as the arena's full-screen pages want them: away (the
// top bar's buttons off, the bottom bar taking no button, both slid out of
// view) while such a page is up, and back when it goes. Each bar is left
// alone when the hub has none (a battle scene runs). Main thread only.

namespace ArenaHubBars {

void Enable(bool on);

} // namespace ArenaHubBars
