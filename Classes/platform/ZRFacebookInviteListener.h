#pragma once
// What the Facebook plug-in's invitation result asks of the screen that
// started the invitation (the invitation list): FacebookInterface calls
// RequestKaKaoInviteSet on its sender when the sender is one and the
// invitation went out, InviteNotSent when the dialog was cancelled or
// failed. Main thread only.

class ZRFacebookInviteListener {
public:
    virtual ~ZRFacebookInviteListener() = default;
    // Reports the invited friends to the game server.
    virtual void RequestKaKaoInviteSet() = 0;
    // Nothing went out: nothing is reported.
    virtual void InviteNotSent() {}
};
