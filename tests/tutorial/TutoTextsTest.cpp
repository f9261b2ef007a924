// Every display text the tutorial's tables and screens show is in the
// packaged text table.

#include "DatabaseWorld.h"

#include "data/ZRSQLite.h"
#include "tutorial/TutoGuideLines.h"
#include "tutorial/TutoStepTable.h"
#include "tutorial/TutoTalkTexts.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Gathers the ids into a set first, so that an id used by several rows is looked up and reported
// once.
TEST(TutoTexts, EveryTextTheTutorialShowsExists) {
    zrtest::DatabaseWorld w;
    std::set<int> ids = {3011, 3012, 3032, 3503, 3555, 3560, 3575, 3690, 102, 3006, 3007};
    for (int page = 3158; page <= 3162; ++page)
        ids.insert(page);
    for (int step = 1; step <= 146; ++step) {
        // Not each step has a guide line or a popup text, so a missing row is skipped here.
        if (const TutoGuideLine* line = TutoGuideLines::Find(step))
            for (int affiliation = 1; affiliation <= 3; ++affiliation)
                ids.insert(TutoGuideLines::TextOf(*line, affiliation));
        if (const TutoTalkText* text = TutoTalkTexts::Find(step)) {
            ids.insert(text->text);
            // A button id of 0 means the row has no button text to look up.
            if (text->button)
                ids.insert(text->button);
        }
    }
    for (int page = 1; page <= 26; ++page) {
        if (const TutoGuideLine* line = TutoGuideLines::FindPage(page))
            ids.insert(line->text);
        if (const TutoTalkText* text = TutoTalkTexts::FindPage(page))
            ids.insert(text->text);
    }
    for (int id : ids) {
        std::string text;
        EXPECT_TRUE(g_pDataDB->GetTextFromID(id, text) && !text.empty()) << id;
    }
    // Guards the loops above: if the tables found nothing, the 16 ids written out here (11 listed
    // and 5 pages) would be all that is checked, and the test would pass without having seen the
    // tables.
    EXPECT_GT(ids.size(), 120u);
}

} // namespace
