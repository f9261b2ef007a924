#pragma once
// The thin track-and-thumb bar beside a town or menu list. The object itself
// is never added to the scene: its frame node (track and thumb) goes under
// the parent given at construction, and GdTableView owns the object (one
// reference, from `new`). The frame node is retained here as well, so it may
// outlive either side; it stays in its parent when the object goes.
//
// Lengths are in points along the list: the track is trackLength long and
// hangs down from the position; the thumb stands for the visible part of the
// content. While the content fits in the view the bar is hidden. Takes no
// touches. Main thread only.

#include "gx/scene/Node.h"

namespace gx {
class Scale9Sprite;
class Sprite;
} // namespace gx

class objScrollbar : public gx::Node {
public:
    static constexpr float kThumbWidth = 13;
    static constexpr float kThumbBaseLength = 50;

    objScrollbar(gx::Node* parent, const gx::Point& position, float trackLength, float contentLength,
                 float viewLength);
    ~objScrollbar() override;

    // New content length (after a reload); back to the top.
    void setSize(float contentLength);
    // Follows the list's content offset y (the top of a top-down list is
    // -(content - view), its bottom 0).
    void setCursor(float offset);
    // Shown only when asked and the content does not fit.
    void setVisible(bool visible) override;

    gx::Node* GetFrameNode() const { return m_pFrameNode; }
    gx::Sprite* GetTrack() const { return m_pTrack; }
    gx::Scale9Sprite* GetThumb() const { return m_pThumb; }
    bool IsShown() const { return m_bShown; }
    float GetScrollPosition() const { return m_fScrollPos; }

private:
    void ScaleTrack();
    void SizeThumb();

    gx::Node* m_pFrameNode = nullptr;     // retained; a child of the parent
    gx::Sprite* m_pTrack = nullptr;       // child of the frame node; null without its picture
    gx::Scale9Sprite* m_pThumb = nullptr; // child of the frame node; null without its picture
    float m_fTrackLength = 0;
    float m_fContentLength = 0;
    float m_fViewLength = 0;
    float m_fScrollPos = 0;
    float m_fFactor = 0;
    float m_fThumbWidth = kThumbWidth;
    float m_fThumbBaseLength = kThumbBaseLength;
    bool m_bShown = false;
};
