#pragma once
// The game's side of the Facebook plug-in. For now only the invitation
// result: the login, account change, score and picture flows join it later.
// All state is class-wide. Main thread only.

#include "gx/core/Ref.h"

class FacebookInterface : public gx::Ref {
public:
    // The screen that started the current flow; not retained, so a screen
    // that goes away while it is the sender sets it back to null.
    static gx::Ref* s_sender;

    // The plug-in's invitation dialog ended (its result is not used): the
    // sender, when it is an invitation list (ZRFacebookInviteListener),
    // reports the invitation to the game server.
    static void sendInviteResponse(int result);
};
