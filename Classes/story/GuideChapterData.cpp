/*
 * Looks up an item number in a section's list or across a chapter's sections; empty lists give
 * false.
 */
#include "story/GuideChapterData.h"

#include <algorithm>

bool GuideSectionData::Drops(int item) const {
    return std::find(items.begin(), items.end(), item) != items.end();
}

bool GuideChapterData::Drops(int item) const {
    return std::any_of(sections.begin(), sections.end(),
                       [item](const GuideSectionData& s) { return s.Drops(item); });
}
