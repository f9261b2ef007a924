// ZRGameData: owned treasures and materials, the request that reloads them,
// their sort kind, and the town-event windows.

#include "data/ZRGameData.h"

#include "data/ITEM_DATA.h"
#include "data/ZRHeldInt.h"
#include "data/ZRReply.h"
#include "gx/core/Log.h"
#include "network/ZRNetwork.h"

namespace {

// Returns the first record whose member, chosen by key, equals value, or null. The list keeps
// ownership of the record.
template <class Record> Record* FindBy(const gx::RefVector<Record>& list, int Record::*key, int value) {
    for (Record* record : list)
        if (record->*key == value)
            return record;
    return nullptr;
}

} // namespace

// Reloads both lists from the server. Each is replaced only when its rows are not empty, so a
// reply without materials leaves the material list as it is.
bool ZRGameData::Receive_MyThings() {
    ZRNetwork* request = PostBlocking("/manufacture/Mf_MyThings.php", "");
    if (!request)
        return false;
    const ZRReply reply(request->getResultJSONSynchronous());
    int result = 0;
    if (!ReadResult(reply.Json(), "Receive_MyThings", result))
        return false;
    if (result != 1) {
        gx::log("%s: return:%d", "Receive_MyThings", result);
        RequestErrorData(result);
        return false;
    }

    const ZRReply::Rows treasures = reply.List("trea_count", "trea_data");
    if (!treasures.Empty()) {
        // The selection is remembered by number because clearing the list can destroy the object
        // that the pointer refers to.
        int selected = m_pTreasureList->contains(m_pSelectTreasure) ? m_pSelectTreasure->trea_sq : -1;
        m_pTreasureList->clear();
        for (const ZRReply item : treasures) {
            auto* treasure = new ZRTreasureData(item);
            m_pTreasureList->pushBack(treasure);
            // The list holds its own reference, so the one from new is given up here; without this
            // the treasure would never be freed.
            treasure->release();
        }
        // Points the selection at the new object with the same number, or at null when that
        // treasure is no longer owned.
        if (selected != -1)
            m_pSelectTreasure = FindBy(*m_pTreasureList, &ZRTreasureData::trea_sq, selected);
    }

    const ZRReply::Rows materials = reply.List("mat_count", "mat_data");
    if (!materials.Empty()) {
        m_pMaterialList->clear();
        for (const ZRReply item : materials) {
            auto* material = new ZRMaterialData();
            material->SetDataByJSON(item);
            m_pMaterialList->pushBack(material);
            material->release();
        }
    }
    return true;
}

// Adds to the stock, held to the int range, or makes a new entry; ReplaceTreasureData sets the
// count instead. With 3 owned and a count of 2, this gives 5 and the other gives 2.
void ZRGameData::AddTreasureData(int trea_sq, int count) {
    if (ZRTreasureData* owned = FindBy(*m_pTreasureList, &ZRTreasureData::trea_sq, trea_sq)) {
        owned->trea_cnt = ZRHeldInt::Add(owned->trea_cnt, count);
        return;
    }
    auto* treasure = new ZRTreasureData(trea_sq, count);
    m_pTreasureList->pushBack(treasure);
    treasure->release();
}

void ZRGameData::ReplaceTreasureData(int trea_sq, int count) {
    if (ZRTreasureData* owned = FindBy(*m_pTreasureList, &ZRTreasureData::trea_sq, trea_sq)) {
        owned->trea_cnt = count;
        return;
    }
    auto* treasure = new ZRTreasureData(trea_sq, count);
    m_pTreasureList->pushBack(treasure);
    treasure->release();
}

// True means the treasure left the list, not merely that some were taken. From a stock of 5,
// taking 2 leaves 3 and returns false; taking those 3 returns true, and the caller's pointer may
// then be dead.
bool ZRGameData::RemoveTreasureData(ZRTreasureData* treasure, int count) {
    if (!treasure || count < 0 || !m_pTreasureList->contains(treasure))
        return false;
    // More than the stock is refused: the treasure and its count stay.
    if (count > treasure->trea_cnt)
        return false;
    treasure->trea_cnt -= count;
    if (treasure->trea_cnt != 0)
        return false;
    // Cleared before the erase, which may destroy the treasure, so the selection does not outlive
    // it.
    if (m_pSelectTreasure == treasure)
        m_pSelectTreasure = nullptr;
    m_pTreasureList->eraseObject(treasure);
    return true;
}

void ZRGameData::AddMaterialData(const ITEM_DATA& row, int count) {
    // The record type is spelled out because item_sq is declared in ZRItem; the member pointer has
    // that base type and would clash with the list's type in deduction.
    if (ZRMaterialData* owned =
            FindBy<ZRMaterialData>(*m_pMaterialList, &ZRMaterialData::item_sq, row.itm_sq)) {
        owned->item_cnt = ZRHeldInt::Add(owned->item_cnt, count);
        return;
    }
    auto* material = new ZRMaterialData(row);
    material->item_cnt = count;
    m_pMaterialList->pushBack(material);
    material->release();
}

// Taking more than is owned empties the stock, unlike with treasures: 3 less 5 gives -2, and the
// entry is erased.
void ZRGameData::RemoveMaterial(int item_sq, int count) {
    ZRMaterialData* owned = FindBy<ZRMaterialData>(*m_pMaterialList, &ZRMaterialData::item_sq, item_sq);
    if (!owned || count < 0)
        return;
    owned->item_cnt -= count;
    if (owned->item_cnt <= 0)
        m_pMaterialList->eraseObject(owned);
}

int ZRGameData::GetEquipmentSortTextNumber(int kind) {
    return kind == ESORT_EQUIPMENT_RARITY_LOW ? 7213 : 7212;
}

// Returns null when no event of this type is stored. The pointer refers into the map and lasts
// only while that entry does.
const SEVENT_DATA* ZRGameData::GetTownEvent(ETOWN_EVENT_TYPE type) const {
    auto it = m_mapTownEvent.find(type);
    return it == m_mapTownEvent.end() ? nullptr : &it->second;
}
