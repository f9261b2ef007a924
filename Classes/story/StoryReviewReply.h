#pragma once
// The claim of the store-review reward ("/event/Event_Review.php", no
// fields), as a record reply (ZRRecordReply): a reply with "result" 1 or
// more sets "mem_review" of the player record whether or not the section
// screen that asked is still there, and, while it is, shows the thanks box
// (title 3818, text 3698, button 205). A refusal or no reply changes
// nothing and shows the standard box while the screen is there.
//
// Ownership: holds itself from Start until its reply has been handled; the
// screen is not retained. Main thread only.

#include "ui/ZRRecordReply.h"

class ZRLayer;

class StoryReviewReply : public ZRRecordReply {
public:
    static constexpr const char* kPath = "/event/Event_Review.php";

    // Sent for the screen; false, after the busy box, when the slot is taken.
    static bool Start(ZRLayer* screen);

protected:
    bool Apply(const ZRReply& reply) override;
    void Show(const ZRReply& reply) override;

private:
    StoryReviewReply() = default;
};
