#pragma once
// The free draw's request (a record reply, ZRRecordReply): a reply that
// comes after the player left still keeps the drawn card and the next draw
// time; while the screen is in the scene it plays its reveal, or, after a
// failure's box, frees the hub's bars. Holds itself from Send until its
// reply was handled; the screen is not retained. Main thread only.

#include "ui/ZRRecordReply.h"

class FreeGachaRequest : public ZRRecordReply {
public:
    static constexpr const char* kPath = "/employ/ScoutFree.php";

    // Autoreleased.
    static FreeGachaRequest* create();

protected:
    bool Apply(const ZRReply& reply) override;
    void Show(const ZRReply& reply) override;
    void ShowFailed() override;

private:
    FreeGachaRequest() : ZRRecordReply(EREPLY_RESULT_ONE) {}
};
