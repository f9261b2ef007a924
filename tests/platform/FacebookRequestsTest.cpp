// The Facebook interface's requests for other screens: a GET on the engine's
// HTTP client with the URL as its tag and the caller's target held while it
// is out, and the app token request of the locale for the invitation list.

#include "GameDataWorld.h"
#include "GraphStandIn.h"

#include "base64.h"
#include "platform/FacebookInterface.h"
#include "platform/ZRFacebookSettings.h"

#include "gx/net/HttpClient.h"
#include "gx/net/HttpRequest.h"
#include "gx/net/HttpResponse.h"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace {

using zrtest::GraphStandIn;

// The invitation list: keeps what each reply brought.
class InviteScreen : public gx::Ref {
public:
    // Each reply adds one element to all three vectors, so the same index in each belongs to the
    // same reply.
    void gotReply(gx::HttpClient*, gx::HttpResponse* response) {
        bodies.push_back(response->getResponseData());
        tags.push_back(response->getHttpRequest()->getTag());
        userData.push_back(response->getHttpRequest()->getUserData());
    }
    std::vector<std::string> bodies, tags;
    // The pointers are only compared with what the caller passed in; the screen does not own them.
    std::vector<void*> userData;
};

std::string Decoded(const std::string& base64) {
    std::vector<unsigned char> bytes = base64_dec(base64);
    return std::string(bytes.begin(), bytes.end());
}

// Standard Base64 with padding, as the settings keep their values.
std::string Base64(const std::string& text) {
    static const char* alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string out;
    // Three bytes make 24 bits, read as four groups of six. "111" is 0x313131, giving 12, 19, 4
    // and 49, so "MTEx". A lone "A" is 0x410000, giving 16 and 16 and two pads, so "QQ==".
    for (size_t i = 0; i < text.size(); i += 3) {
        // The cast keeps a byte of 0x80 or more from turning negative and setting bits above its
        // own eight.
        unsigned n = static_cast<unsigned char>(text[i]) << 16;
        if (i + 1 < text.size())
            n |= static_cast<unsigned char>(text[i + 1]) << 8;
        if (i + 2 < text.size())
            n |= static_cast<unsigned char>(text[i + 2]);
        out += alphabet[n >> 18 & 63];
        out += alphabet[n >> 12 & 63];
        // The third character needs a second input byte and the fourth a third one; a pad takes
        // the place of each that is missing.
        out += i + 1 < text.size() ? alphabet[n >> 6 & 63] : '=';
        out += i + 2 < text.size() ? alphabet[n & 63] : '=';
    }
    return out;
}

// Frames until the HTTP client has handed every reply over.
bool Answered(zrtest::GameDataWorld& w) {
    // The limit is in real time, since the replies depend on a real server and not on the number
    // of frames stepped. The short sleep in the loop leaves the other threads time to work.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (gx::HttpClient::getInstance()->getPendingCount() > 0) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        w.step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

TEST(FacebookRequests, AGetCarriesItsURLAsTagAndHoldsTheTargetUntilItsReply) {
    zrtest::GameDataWorld w;
    GraphStandIn graph(w.server());
    // Created with a count of 1 that belongs to the test, hence the release() at the end. The
    // second reference seen below is the request's.
    auto* screen = new InviteScreen();
    int marker = 0;
    const std::string url = g_FacebookSettings.m_strGraphURL + "me?access_token=" + GraphStandIn::kUserToken;
    FacebookInterface::SendHttpRequest(url, screen, GX_HTTP_RESPONSE(InviteScreen::gotReply), &marker);
    EXPECT_EQ(screen->retainCount(), 2u);
    ASSERT_TRUE(Answered(w));
    EXPECT_EQ(screen->retainCount(), 1u);
    ASSERT_EQ(screen->bodies.size(), 1u);
    EXPECT_NE(screen->bodies[0].find("\"id\":\"77\""), std::string::npos);
    EXPECT_EQ(screen->tags[0], url);
    // The very pointer passed in comes back with the reply, not a copy of what it points to.
    EXPECT_EQ(screen->userData[0], &marker);
    EXPECT_EQ(w.server().requestsTo("/graph/me")[0].method, "GET");
    screen->release();
}

TEST(FacebookRequests, TheInvitationGetsTheAppTokenOfTheLocale) {
    struct Case {
        int language;
        bool thai;
    };
    // Languages 2 and 1 share the general app; only 3 takes the Thai one.
    for (Case c : {Case{2, false}, Case{1, false}, Case{3, true}}) {
        SCOPED_TRACE(c.language);
        zrtest::GameDataWorld w;
        GraphStandIn graph(w.server());
        w.data()->m_eLanguage = c.language;
        auto* screen = new InviteScreen();
        FacebookInterface::CheckAppTokenAndSendInvite(screen, GX_HTTP_RESPONSE(InviteScreen::gotReply),
                                                      nullptr);
        ASSERT_TRUE(Answered(w));
        EXPECT_EQ(screen->bodies,
                  std::vector<std::string>{std::string("access_token=") + GraphStandIn::kAppToken});
        auto sent = w.server().requestsTo("/graph/oauth/access_token");
        ASSERT_EQ(sent.size(), 1u);
        // Every case brings the same token, so the client id is what shows which app was asked
        // for. The settings keep it in Base64, while the request carries it decoded.
        EXPECT_EQ(sent[0].field("client_id"),
                  Decoded(c.thai ? g_FacebookSettings.m_strAppIDThai : g_FacebookSettings.m_strAppID));
        screen->release();
    }
}

TEST(FacebookRequests, ATokenRequestMayBeAWholeURLAndNoneSendsNothing) {
    zrtest::GameDataWorld w;
    GraphStandIn graph(w.server());
    auto* screen = new InviteScreen();
    // With no token request set, nothing becomes pending, so Answered() returns at once and the
    // screen's callback is not called.
    g_FacebookSettings.m_strTokenRequest = "";
    FacebookInterface::CheckAppTokenAndSendInvite(screen, GX_HTTP_RESPONSE(InviteScreen::gotReply), nullptr);
    ASSERT_TRUE(Answered(w));
    EXPECT_TRUE(screen->bodies.empty());
    EXPECT_EQ(w.server().requestCount(), 0u);

    // A whole URL goes as it is, not below the Graph base URL.
    const std::string whole =
        w.server().baseUrl() +
        "/graph/oauth/access_token?client_id=1&client_secret=2&grant_type=client_credentials";
    // Encoded first, because the settings hold the token request in Base64 and it is decoded
    // before use.
    g_FacebookSettings.m_strTokenRequest = Base64(whole);
    g_FacebookSettings.m_strGraphURL = "http://127.0.0.1:1/elsewhere/";
    FacebookInterface::CheckAppTokenAndSendInvite(screen, GX_HTTP_RESPONSE(InviteScreen::gotReply), nullptr);
    ASSERT_TRUE(Answered(w));
    EXPECT_EQ(screen->bodies,
              std::vector<std::string>{std::string("access_token=") + GraphStandIn::kAppToken});
    screen->release();
}

} // namespace
