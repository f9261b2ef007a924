#pragma once
// The message boxes of the friend screens, in the shared text box
// (layerMsgBox): texts by display-text id, a friend's nickname filled into
// a text's "%s" by ZRUTIL::FillText (never as a format). Each returns the
// box shown, for the caller to bind its handlers; null when no box can be
// made. Main thread only.

#include <string>

class layerMsgBox;

namespace FriendBoxes {

// The display text of an id.
std::string Text(int id);
// The display text of an id with the nickname in its "%s".
std::string Named(int id, const std::string& nick);
// One button.
layerMsgBox* Tell(int title, const std::string& text, int button);
layerMsgBox* Tell(int title, const std::string& text, const std::string& note, int button);
// Two buttons (type 1): button 1 (yes) on the right.
layerMsgBox* Ask(int title, const std::string& text, int yes, int no);
layerMsgBox* Ask(int title, const std::string& text, const std::string& note, int yes, int no);

} // namespace FriendBoxes
