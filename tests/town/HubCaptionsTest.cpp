// The top bar's captions fit side by side as the layout sets them: "LV."
// and the level, "EXP" and the percentage do not overlap, measured with the
// fonts of data/fonts.map, for the values the layout was drawn for (levels
// of two digits, percentages up to 100).

#include "HubWorld.h"

#include "town/objInfoUser.h"

#include "gx/scene/Director.h"
#include "gx/scene/Scene.h"
#include "gx/text/Label.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using zrtest::HubWorld;

// Converts two opposite corners and sorts them, so a node mirrored by a negative scale still gives
// a box with positive sides. Two corners are enough only while the node is not tilted.
gx::Rect WorldBox(const gx::Node* node) {
    const gx::Size s = node->getContentSize();
    const gx::Point a = node->convertToWorldSpace(gx::Point(0, 0));
    const gx::Point b = node->convertToWorldSpace(gx::Point(s.width, s.height));
    return gx::Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

// Appends a node's own label before those of its children and never clears out, so the caller
// passes an empty list for each bar.
void Labels(gx::Node* node, std::vector<gx::Label*>& out) {
    if (auto* label = dynamic_cast<gx::Label*>(node))
        out.push_back(label);
    for (gx::Node* child : node->getChildren())
        Labels(child, out);
}

// Matches the whole string and returns the first hit in tree order, or null. Only the text is
// compared, not whether the label is visible.
gx::Label* Showing(const std::vector<gx::Label*>& labels, const std::string& text) {
    for (gx::Label* l : labels)
        if (l->getString() == text)
            return l;
    return nullptr;
}

TEST(HubCaptions, TheLevelAndExperienceCaptionsStayClearOfTheirValues) {
    HubWorld w;
    ZRGameData* data = w.data();
    struct Case {
        int level, exp, need;
        const char* levelText;
        const char* percent;
    };
    // Percentages are cut and not rounded: 3120 of 9800 is 31.8 and shows as "31%". The full bar
    // gives the widest value, "100%", and the last case covers one digit and zero experience.
    const Case cases[] = {
        {57, 3120, 9800, "57", "31%"}, {99, 9800, 9800, "99", "100%"}, {8, 0, 24, "8", "0%"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levelText);
        // The values go in before the bar is created, because its labels are read right afterwards
        // with no refresh between.
        data->mem_lvl = c.level;
        data->mem_exp = c.exp;
        data->mem_needexp = c.need;
        objInfoUser* bar = objInfoUser::Create(gx::Point(320, 890), 1);
        ASSERT_NE(bar, nullptr);
        gx::Director::getInstance()->getRunningScene()->addChild(bar);
        std::vector<gx::Label*> labels;
        Labels(bar, labels);
        const std::pair<const char*, const char*> pairs[] = {{"LV.", c.levelText}, {"EXP", c.percent}};
        for (const auto& [caption, value] : pairs) {
            gx::Label* a = Showing(labels, caption);
            gx::Label* b = Showing(labels, value);
            ASSERT_NE(a, nullptr) << caption;
            ASSERT_NE(b, nullptr) << value;
            const gx::Rect left = WorldBox(a), right = WorldBox(b);
            // Equal edges pass, so the caption may touch its value but not run into it.
            EXPECT_LE(left.getMaxX(), right.getMinX()) << caption << " ends at " << left.getMaxX() << ", "
                                                       << value << " starts at " << right.getMinX();
        }
        bar->removeFromParent();
    }
}

} // namespace
