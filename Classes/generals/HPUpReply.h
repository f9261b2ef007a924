#pragma once
// The HP-up request ("/commander/StatHP_Set.php": the general and its
// material generals) and what its reply changes: the general's HP bonus,
// the silver paid (the reply's balance, else the cost taken once, never
// below zero) and the materials, gone from the owned list, whether or not
// the HP-up screen is still there (a record reply, ZRRecordReply). While
// the screen is in the scene a success starts its animation.
//
// Ownership: holds one reference to itself from Start until its reply has
// been handled; the screen is not retained. Main thread only.

#include "ui/ZRRecordReply.h"

#include <vector>

class ZRCardData;
class layerHPUp;

class HPUpReply : public ZRRecordReply {
public:
    static constexpr const char* kPath = "/commander/StatHP_Set.php";

    // Null, after the busy box and with nothing sent, when the slot is busy.
    static HPUpReply* Start(layerHPUp* screen, ZRCardData* general,
                            const std::vector<ZRCardData*>& materials);

protected:
    bool Apply(const ZRReply& reply) override;
    void Show(const ZRReply& reply) override;

private:
    HPUpReply() : ZRRecordReply(EREPLY_RESULT_ONE) {}

    ZRCardData* m_pGeneral = nullptr;
    std::vector<ZRCardData*> m_vecMaterials;
    long long m_nCost = 0;
    float m_fCritical = 0;
};
