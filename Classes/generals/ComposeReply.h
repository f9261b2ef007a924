#pragma once
// The composition request ("/commander/CardCompose_Set.php": the left and
// the right general) and what its reply changes: both generals leave the
// owned list and the new general (marked new) joins it as the result
// card, whether or not the compose screen is still there (a record reply,
// ZRRecordReply). A reply without a new card changes nothing (the error
// box follows). While the screen is in the scene a success starts its
// reveal and a failure gives it the bars back.
//
// Ownership: holds one reference to itself from Start until its reply has
// been handled; the screen is not retained. Main thread only.

#include "ui/ZRRecordReply.h"

class ZRCardData;
class layerCompose;

class ComposeReply : public ZRRecordReply {
public:
    static constexpr const char* kPath = "/commander/CardCompose_Set.php";

    static ComposeReply* Start(layerCompose* screen, ZRCardData* left, ZRCardData* right);

protected:
    bool Apply(const ZRReply& reply) override;
    void Show(const ZRReply& reply) override;
    void ShowFailed() override;

private:
    ComposeReply() : ZRRecordReply(EREPLY_RESULT_ONE) {}

    ZRCardData* m_pLeft = nullptr;
    ZRCardData* m_pRight = nullptr;
};
