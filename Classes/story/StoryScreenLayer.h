#pragma once
// The base of the story screens that open one another (chapters, sections,
// allies, the drop guide's lists): the screen's own nodes live in one
// content node, and a screen opened over it (Cover) hides that content until
// it leaves, so that no button, row or list of the screen below takes a
// touch through the one on top. Below the top bar (y 350 and lower, from the
// window centre) the screen takes every touch at the lists' priority; the
// hub's bars keep theirs.
//
// A screen's list comes by RequestList (asked again 0.1 s later while the
// shared request client is busy with another screen's request, as a list
// asks for itself when it opens): "result" 1 goes to ProcessJSON,
// anything else to the standard box (or, with m_bOwnErrors, to ErrorMsg
// with the error's text and code, "" and "" without a reply), and every
// answer ends in PostProcessNetwork, so the screen is built either way.
//
// Ownership: the content node and the covering screen are children; the
// cover is forgotten (and the content shown again) when it leaves, however
// it leaves. Main thread only.

#include "network/ZRFormBody.h"
#include "ui/ZRLayer.h"

#include <string>

class StoryScreenLayer : public ZRLayer {
public:
    bool init() override;
    // The screen's own nodes go here (its origin at the window's corner).
    gx::Node* GetContent() const { return m_pContent; }
    // The screen opened over this one, null when none.
    gx::Node* GetCover() const { return m_pCover; }
    // Opens the screen over this one at the z-order; the content hides.
    void Cover(gx::Node* screen, int zOrder);

    void registerWithTouchDispatcher() override;
    bool onTouchBegan(gx::Touch* touch) override;
    void removeChild(gx::Node* child, bool cleanup = true) override;

    // The list's reply with "result" 1; nothing here.
    virtual void ProcessJSON(const ZRReply& reply) { (void)reply; }
    // After every answer, with its "result" (0 when none came); nothing here.
    virtual void PostProcessNetwork(int result) { (void)result; }
    // The errors of a screen that shows them itself; nothing here.
    virtual void ErrorMsg(std::string message, std::string code);
    void finish_RequestList(gx::Ref* sender);
    void RetryList(float dt);

protected:
    StoryScreenLayer() = default;
    // Empties the content node (the cover goes too).
    void ClearContent();
    // The cover left; the content is back.
    virtual void Uncovered() {}
    static constexpr float kBusyRetry = 0.1f;
    // Asks for the list (g_strDomain + path; the path a constant); false,
    // after the busy box, when this screen's own request is still out.
    bool RequestList(const char* path, const ZRFormBody& body);

    bool m_bOwnErrors = false;

private:
    gx::Node* m_pContent = nullptr; // child
    gx::Node* m_pCover = nullptr;   // child while open
    // The list asked for while the client was busy.
    const char* m_pListPath = nullptr;
    ZRFormBody m_ListBody;
};
