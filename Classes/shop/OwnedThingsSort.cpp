/*
 * Reorders an owned list in place by pairing each entry with a numeric key, sorting the pairs and
 * swapping the result in. The sort itself only ascends; the two public methods get a descending
 * order by negating the key.
 */
#include "shop/OwnedThingsSort.h"

#include "data/TREASURE_DATA.h"
#include "data/ZRMaterialData.h"
#include "data/ZRSQLite.h"
#include "data/ZRTreasureData.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

template <class T> void Reorder(gx::RefVector<T>& list, std::vector<std::pair<long long, T*>>& keyed) {
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    gx::RefVector<T> sorted;
    // The pairs hold plain pointers, so the old list stays untouched until the swap below.
    for (const auto& entry : keyed)
        sorted.pushBack(entry.second);
    list.swap(sorted);
}

} // namespace

void OwnedThingsSort::SortTreasures(gx::RefVector<ZRTreasureData>& list, int kind) {
    std::vector<std::pair<long long, ZRTreasureData*>> keyed;
    for (ZRTreasureData* treasure : list) {
        TREASURE_DATA row;
        const long long grade =
            treasure && g_pDataDB && g_pDataDB->GetTreasureData(treasure->trea_sq, row) ? row.trea_grade : 0;
        // For kind 0, grades 2 and 5 become keys -2 and -5, which puts grade 5 first.
        keyed.emplace_back(kind == 1 ? grade : -grade, treasure);
    }
    Reorder(list, keyed);
}

void OwnedThingsSort::SortMaterials(gx::RefVector<ZRMaterialData>& list, int kind) {
    std::vector<std::pair<long long, ZRMaterialData*>> keyed;
    for (ZRMaterialData* material : list) {
        // A null entry gets key 0 instead of being dropped, so the list keeps its length.
        const long long key = !material ? 0 : kind == 1 ? material->item_cnt : material->itm_rarity;
        keyed.emplace_back(-key, material);
    }
    Reorder(list, keyed);
}
