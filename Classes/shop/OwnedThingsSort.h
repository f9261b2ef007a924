#pragma once
// The orders of the owned treasure and material lists, shared by the
// treasure picker and the inventory: treasures by grade (kind 0 highest
// first, 1 lowest first), materials by rarity (kind 0, highest first) or by
// owned count (kind 1, largest first). Every screen reads the game data's
// one list, so the new order is the list's own; the keys are read once into
// a copy (a treasure without its table row sorts as grade 0), the copy is
// sorted and the list takes its order. Equal keys keep their order. Main
// thread only.

#include "gx/core/RefVector.h"

class ZRMaterialData;
class ZRTreasureData;

class OwnedThingsSort {
public:
    static void SortTreasures(gx::RefVector<ZRTreasureData>& list, int kind);
    static void SortMaterials(gx::RefVector<ZRMaterialData>& list, int kind);
};
