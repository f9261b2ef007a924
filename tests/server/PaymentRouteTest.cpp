// The purchase-report endpoint of the stand-in server and the seal rule it
// shares with the module: the rearranged text and its digest against values
// worked out apart from both, the check refusing what a client without the
// rule would send, an order credited once, and the scenario switch.

#include "zrserver/PaymentRoute.h"
#include "zrserver/FormCodec.h"
#include "zrserver/Scenario.h"
#include "zrserver/Server.h"

#include "zrcommon/PaymentSeal.h"

#include <cJSON.h>
#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

using zrserver::Server;

// Positions count from 0: the characters at odd positions come first, in order, then those at even
// positions from the last to the first. GPA.1234 has P . 2 4 at the odd ones and G A 1 3 at the
// even ones, so the seal is P.24 followed by 31AG.
TEST(PaymentSeal, RearrangesOddPositionsThenEvenOnesBackwards) {
    struct Case {
        const char* orderId;
        const char* seal;
        const char* sha1;
    };
    const Case cases[] = {
        {"", "", "da39a3ee5e6b4b0d3255bfef95601890afd80709"},
        {"A", "A", "6dcd4ce23d88e2ee9568ba546c007c63d9131c1b"},
        {"AB", "BA", "eb28d7ef234301a3371720ea0d790df1a9c4363a"},
        {"ABC", "BCA", "857768680b742d0a9226898298f4f0a957e7fb6a"},
        {"GPA.1234", "P.2431AG", "a7a3254e6cda46142555ebbd2cb577ef13198fc0"},
        {"GPA.1234-5678-9012-34567", "P.2457-0235764-1986-31AG", "541b397d406ca56063263e8bff6797077ceeb1df"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.orderId);
        EXPECT_EQ(zrcommon::paymentSealText(c.orderId), c.seal);
        // The integrity value is the SHA-1 of the rearranged text in lower-case hex, not of the
        // order id itself.
        EXPECT_EQ(zrserver::paymentIntegrity(c.orderId), c.sha1);
    }
}

// A server whose one added route credits 300 gold per order. The orders it has credited last as
// long as the instance, so cases sharing it affect one another.
struct PaymentServer {
    Server server;
    PaymentServer() {
        zrserver::addPaymentRoute(server, 300);
        EXPECT_TRUE(server.start());
    }
    // The reply to a report of these raw (already encoded) fields.
    std::string post(const std::string& body) {
        httplib::Client c("127.0.0.1", server.port());
        c.set_read_timeout(20, 0);
        auto res = c.Post(zrserver::kPaymentPath, body, "application/x-www-form-urlencoded");
        return res ? res->body : "";
    }
};

// Builds the form already percent-encoded: for GPA.1234, fm_data decodes to
// {"orderId":"GPA.1234"}. The id goes in as it is, so it may hold only characters that need no
// encoding in a form or in JSON.
std::string Report(const std::string& orderId, const std::string& ret) {
    return "fm_devicetype=AOS&fm_sig=&fm_data=%7B%22orderId%22%3A%22" + orderId + "%22%7D&fm_ret=" + ret;
}

TEST(PaymentRoute, ChecksTheIntegrityValueAndCreditsAnOrderOnce) {
    PaymentServer s;
    const std::string id = "GPA.1234";
    const std::string good = zrserver::paymentIntegrity(id);
    struct Case {
        const char* what;
        std::string body;
        const char* reply;
    };
    // The order of the cases counts: the second report of GPA.1234 succeeds with 0 gold because
    // the first was credited. Result -2 answers an integrity value that is wrong, in upper case or
    // missing; -1 answers a record from which no order id can be read, whatever fm_ret says.
    const Case cases[] = {
        {"sealed right", Report(id, good), "{\"result\":1,\"add_gold\":300}"},
        {"the same order again", Report(id, good), "{\"result\":1,\"add_gold\":0}"},
        {"another order", Report("GPA.9", zrserver::paymentIntegrity("GPA.9")),
         "{\"result\":1,\"add_gold\":300}"},
        {"digest of the bare order id", Report("GPA.77", "f40234a4459cfd083bead81ca8574f1475c0bf78"),
         "{\"result\":-2}"},
        {"upper-case digest", Report("GPA.77", "B46F3B92CEB0296D0ADA747C5DFC206A3D391EB5"),
         "{\"result\":-2}"},
        {"another order's digest", Report("GPA.77", good), "{\"result\":-2}"},
        {"no integrity value", "fm_devicetype=AOS&fm_data=%7B%22orderId%22%3A%22GPA.77%22%7D",
         "{\"result\":-2}"},
        {"record without an order id", "fm_data=%7B%22productId%22%3A%22g%22%7D&fm_ret=" + good,
         "{\"result\":-1}"},
        {"record that is no JSON", "fm_data=GPA.1234&fm_ret=" + good, "{\"result\":-1}"},
    };
    // Whole bodies are compared as text, so the order of the members and the lack of spaces are
    // part of what is checked.
    for (const Case& c : cases)
        EXPECT_EQ(s.post(c.body), c.reply) << c.what;
}

TEST(PaymentRoute, ScenarioFilesSwitchItOn) {
    std::filesystem::path dir = std::filesystem::temp_directory_path() / "zr-payment-scenario";
    std::filesystem::create_directories(dir);
    struct Case {
        const char* text;
        bool loads;
        bool routed;
    };
    // Without a payment part the file loads and adds no route. With one, add_gold has to be there
    // and be a number: leaving it out or writing "50" as text makes the load fail, and the route
    // is not added either.
    const Case cases[] = {
        {"{\"payment\": {\"add_gold\": 50}}", true, true},
        {"{}", true, false},
        {"{\"payment\": {}}", false, false},
        {"{\"payment\": {\"add_gold\": \"50\"}}", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The temporary stream closes at the end of the statement, so load() finds the complete
        // text.
        std::ofstream((dir / "p.json").string()) << c.text;
        Server server;
        std::string error;
        EXPECT_EQ(zrserver::Scenario::load((dir / "p.json").string(), server, &error), c.loads) << error;
        ASSERT_TRUE(server.start());
        httplib::Client client("127.0.0.1", server.port());
        auto res = client.Post(zrserver::kPaymentPath, Report("GPA.5", zrserver::paymentIntegrity("GPA.5")),
                               "application/x-www-form-urlencoded");
        ASSERT_TRUE(res);
        // Where no route is expected, any other body will do. The 50 in the reply shows that the
        // amount comes from the file.
        EXPECT_EQ(res->body == "{\"result\":1,\"add_gold\":50}", c.routed) << res->body;
    }
    std::filesystem::remove_all(dir);
}

} // namespace
