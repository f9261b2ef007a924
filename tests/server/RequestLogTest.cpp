// The request log's form: credentials by their kind and length only, each
// key of a "|"-separated list on its own, everything else as sent.

#include <zrserver/RequestLog.h>

#include <gtest/gtest.h>

namespace {

TEST(RequestLog, KeysAndTokensShowOnlyTheirKindAndLengthListsKeyByKey) {
    struct Case {
        const char* name;
        const char* value;
        const char* shown;
    };
    const Case cases[] = {
        {"fm_playerkey", "guest.abcdef", "guest.<hidden, 12 characters>"},
        {"fm_playerkey", "fbook.100200501|fbook.100200502",
         "fbook.<hidden, 15 characters>|fbook.<hidden, 15 characters>"},
        {"fm_addfrd", "fbook.100200501|", "fbook.<hidden, 15 characters>|"},
        {"fm_delfrd", "fbook.1|guest.22|", "fbook.<hidden, 7 characters>|guest.<hidden, 8 characters>|"},
        {"fm_frd_playerkey", "fbook.100200501", "fbook.<hidden, 15 characters>"},
        {"fm_token", "push-token", "<hidden, 10 characters>"},
        {"access_token", "", "<hidden, 0 characters>"},
        {"fm_retno", "a1b2", "<hidden, 4 characters>"},
        {"fm_frd_nick", "fbook.not|a key", "fbook.not|a key"},
        {"fm_frd_sq", "7001", "7001"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + "=" + c.value);
        EXPECT_EQ(zrserver::shownForm({{c.name, c.value}}), std::string(c.name) + "=" + c.shown);
    }
    // Several fields keep their order, each shown by its own rule.
    EXPECT_EQ(zrserver::shownForm({{"fm_addfrd", "fbook.1|"}, {"fm_delfrd", ""}, {"fm_frd_sq", "3"}}),
              "fm_addfrd=fbook.<hidden, 7 characters>|&fm_delfrd=<hidden, 0 characters>&fm_frd_sq=3");
}

} // namespace
