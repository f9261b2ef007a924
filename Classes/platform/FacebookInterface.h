#pragma once
// The game's side of the Facebook plug-in. So far the invitation result and
// the least of the title's login: the plug-in's login and status poll, and,
// for a player whose Facebook key is stored, the title's ID check. The
// Graph API requests, the member joining, the account change, the score and
// the picture cache join it later. All state is class-wide. Main thread only.

#include "gx/core/Ref.h"

#include <string>

class FacebookInterface : public gx::Ref {
public:
    static constexpr float kStatusPoll = 0.1f;

    // The screen that started the current flow; not retained, so a screen
    // that goes away while it is the sender sets it back to null.
    static gx::Ref* s_sender;
    // The target of the status poll; made on first use, kept for the run.
    static FacebookInterface* s_facebookInterface;
    // 0 login, 1 account change.
    static int s_LoginType;
    // The user access token the plug-in gave; never logged.
    static std::string s_accessToken;
    static std::string s_facebookID;

    // The plug-in's invitation dialog ended (its result is not used): the
    // sender, when it is an invitation list (ZRFacebookInviteListener),
    // reports the invitation to the game server.
    static void sendInviteResponse(int result);

    // The login from the title (type 0): the waiting layer, the plug-in's
    // login, then its status every 0.1 s. Logged in ("OPENED" or
    // "OPENED_TOKEN_UPDATED") with a stored Facebook key ("fbook." and the
    // id): the title sends its ID check. Refused ("CLOSED_LOGIN_FAILED"),
    // without a status from the plug-in, or logged in without a stored
    // Facebook key (whose account has to be joined first, which is not
    // built yet): the title's start button comes back.
    static void Checklogin(int type, const char* permissions, gx::Ref* sender);
    void FacebookStatusCheckSchedule(float dt);

protected:
    FacebookInterface() = default;

private:
    static void LoginFailed();
};
