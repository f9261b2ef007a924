#pragma once
// The card limit of story mode. A battle may bring new generals, so the
// chapter and section screens and the drop guide go on only while the
// player holds fewer cards than "card_limit_cnt"; at the limit they open the
// card-limit warning, centred on the running scene at z-order 100, instead.
// Until the warning screen of the battle ends comes in, the warning shown is
// a small popup of that name with an OK button that closes it.
// Main thread only.

namespace gx {
class Node;
} // namespace gx

namespace StoryCardLimit {

constexpr int kWarningZOrder = 100;
constexpr const char* kWarningName = "WarningMaxCardsLayer";

// The player's card count has reached the limit.
bool IsFull();
// The warning on the running scene; null when there is no scene.
gx::Node* ShowWarning();

} // namespace StoryCardLimit
