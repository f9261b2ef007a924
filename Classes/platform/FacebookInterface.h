#pragma once
// The game's side of Facebook: the login through the Java plug-in
// (FacebookConnectPlugin, reached through ZRPlatform), the Graph API requests
// on the engine's HTTP client, the linking of a Facebook account to the game
// account (member joining with the app token and a score), and a cache of
// friends' pictures for the friend lists. A Facebook player's key is
// "fbook." followed by the Facebook user id.
//
// Two flows: the login from the title (type 0, Checklogin) and the account
// change of the options and Facebook friend screens (type 1, AccountChange).
// s_NetworkState names the step in flight, which the retry box's button
// (RequestRetry) repeats:
//   1 the "me" request     2 member joining: the app token request
//   3 the score            4 the user data request
// A flow that fails at a step removes the waiting layer and shows the retry
// box (ZRGameData::RequestErrorRetryMsg). Graph failures never show the
// tokens: no token, app token, token request or reply body is logged.
//
// Ownership: all state is class-wide. s_facebookInterface is made on first
// use and kept for the run; it is the target of the polls, of every Graph
// reply and of the retry button. s_sender is not retained but held by a weak
// link: it reads null once the screen is gone (whether or not the screen set
// it back), and a login poll whose sender is gone stops. The picture cache retains each sprite that
// waits for a picture until the picture is set, the sprite asks for another
// one, or the download fails; it owns its downloaders (ZRImageDown), whose
// workers save the pictures. Reset() lets go of everything.
//
// Threads: main thread only; the downloaders' workers only write the
// picture files.

#include "gx/core/Ref.h"
#include "gx/core/WeakLink.h"
#include "gx/net/HttpRequest.h"

#include <map>
#include <string>
#include <vector>

namespace gx {
class HttpClient;
class HttpResponse;
class Sprite;
} // namespace gx

class ZRImageDown;

// A friend's picture in the cache.
struct FBUserStruct {
    // The saved picture; "" while the download is pending.
    std::string path;
    // The sprite waiting for the picture (retained), or null.
    gx::Sprite* sprite = nullptr;
};

class FacebookInterface : public gx::Ref {
public:
    static constexpr float kStatusPoll = 0.1f;
    static constexpr float kAccountChangePoll = 1.0f;
    static constexpr float kExitDelay = 0.1f;
    static constexpr const char* kKeyPrefix = "fbook.";
    static constexpr const char* kPermissions =
        "user_photos,user_friends,user_about_me,user_games_activity,friends_photos,friends_about_me,"
        "friends_games_activity&manage_notifications,publish_actions";

    // s_NetworkState.
    enum {
        NETWORK_NONE = 0,
        NETWORK_LOGIN = 1,
        NETWORK_JOIN = 2,
        NETWORK_SCORE = 3,
        NETWORK_USERDATA = 4,
    };

    static FacebookInterface* s_facebookInterface;
    static gx::WeakLink<gx::Ref> s_sender;
    // 0 login, 1 account change.
    static int s_LoginType;
    static int s_NetworkState;
    // The user access token from the plug-in and the app token from the
    // token request; never logged.
    static std::string s_accessToken;
    static std::string s_AppAccessToken;
    static std::string s_facebookID;
    static std::map<std::string, FBUserStruct> s_UserList;

    // ---- The flows ----
    // The login from the title (type 0): the waiting layer, the plug-in's
    // login with the permissions (kPermissions when null), then its status
    // every 0.1 s. "OPENED" or "OPENED_TOKEN_UPDATED": the "me" request; a
    // stored Facebook key then starts the game (the title's startGame),
    // any other key joins the player up first. "CLOSED_LOGIN_FAILED", or a
    // plug-in without a status: the title's start button comes back. Any
    // other status: polled again while the sender lives.
    static void Checklogin(int type, const char* permissions, gx::Ref* sender);
    // The account change (type 1): the plug-in's login, its status every
    // 1.0 s, the "me" request, then "/login/ChangeUserType.php" with the
    // Facebook key, member joining, and a box whose button ends the
    // application so that the player starts again with the linked account.
    static void AccountChange(gx::Ref* sender);
    // The plug-in's invitation dialog ended (its result is not used): the
    // sender, when it is an invitation list (ZRFacebookInviteListener),
    // reports the invitation to the game server.
    static void sendInviteResponse(int result);
    // Hands the ';'-separated share description to the plug-in (the
    // platform's share); false when the platform has none.
    static bool share(const std::string& description);

    // ---- Requests ----
    // A GET through the engine's HTTP client, the URL also as the request's
    // tag; the request retains the target until the callback ran.
    static void SendHttpRequest(std::string url, gx::Ref* target, gx::HttpResponseFn callback,
                                void* userData);
    // The app token request of the current locale; the reply goes to the
    // caller's callback. Nothing is sent when no token request is set.
    static void CheckAppTokenAndSendInvite(gx::Ref* target, gx::HttpResponseFn callback, void* userData);
    // The app id of the current locale, decoded.
    static std::string getFacebookAppID();
    // The steps of the flows.
    static void Memberjoining(gx::Ref* sender);
    static void sendFBIDtoServer();
    static void GameScoreRegist(int score);
    static void RequestLogin();
    static void RequestUserData();

    // ---- The picture cache ----
    // Sets the sprite to the picture of Facebook user `id` (an app friend's
    // when appFriend is set): true when it was set at once; otherwise it is
    // set once the picture is saved. An empty id only takes the sprite off
    // every pending entry. An id that cannot be a file name is refused
    // (false, nothing asked). `target` is the caller's; the replies go to
    // the interface itself.
    static bool getFBUserImage(gx::Ref* target, std::string id, gx::Sprite* sprite, bool appFriend);
    // The same for an app friend's player key ("fbook." and the id): the
    // friend's saved picture when the friend list has one.
    static bool getFBAppUserImage(gx::Ref* target, std::string playerKey, gx::Sprite* sprite);

    // Everything back to the start of the run: polls and downloads stopped,
    // the cache emptied (its sprites released), the flow and tokens cleared.
    static void Reset();

    // ---- Timers, replies and buttons (on s_facebookInterface) ----
    void FacebookStatusCheckSchedule(float dt);
    void AccountChangeSchedule(float dt);
    void finish_RequestLogin(gx::HttpClient* client, gx::HttpResponse* response);
    void finish_sendFBIDtoServer(gx::Ref* request);
    void TheFirstRequestAppAccessToken(gx::HttpClient* client, gx::HttpResponse* response);
    void ScoreCallback(gx::HttpClient* client, gx::HttpResponse* response);
    void SetFacebookUserData(gx::HttpClient* client, gx::HttpResponse* response);
    void RequestUserPictureCallback(gx::HttpClient* client, gx::HttpResponse* response);
    void RequestUserPictureCallbackFromApp(gx::HttpClient* client, gx::HttpResponse* response);
    void PictureDownProgress(ZRImageDown* sender, int done, int total);
    // The retry box's button: the waiting layer, then the step of s_NetworkState again.
    void RequestRetry(gx::Ref* sender, unsigned controlEvent);
    // The linked-account box's button: the application ends 0.1 s later.
    void BtnLinkedExit(gx::Ref* sender, unsigned controlEvent);
    void timer_Exit(float dt);

protected:
    FacebookInterface() = default;

private:
    // One picture being saved by a downloader of its own.
    struct PictureJob {
        ZRImageDown* down = nullptr; // owned
        std::string id;
        std::string name;
        bool appFriend = false;
    };

    static FacebookInterface* Instance();
    static bool RequestAppAccessTokenCallback(gx::HttpResponse* response);
    static void StartPictureDown(const std::string& id, const std::string& url, const std::string& name,
                                 bool appFriend);
    static void PictureSaved(const PictureJob& job);
    static void PictureLost(const PictureJob& job);
    static void ForgetPictureRequests();

    static std::vector<PictureJob> s_pictureJobs;
};
