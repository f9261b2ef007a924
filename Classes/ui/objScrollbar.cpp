/*
 * Draws a scroll position as a thumb on a stretched track. The constructor and setSize() derive
 * the shown flag, the factor from content to track length and the thumb's size from three lengths;
 * setCursor() then only moves the thumb by that factor. The frame node carries the visible state,
 * because the object itself is not in the scene.
 */
#include "ui/objScrollbar.h"

#include "ZRUTIL.h"

#include "gx/core/Log.h"
#include "gx/scene/Scale9Sprite.h"
#include "gx/scene/Sprite.h"

#include <algorithm>

namespace {

float TrackImageHeight(const gx::Sprite* track) {
    return track ? track->getContentSize().height : 0;
}

} // namespace

objScrollbar::objScrollbar(gx::Node* parent, const gx::Point& position, float trackLength,
                           float contentLength, float viewLength)
    : m_fTrackLength(trackLength), m_fContentLength(contentLength), m_fViewLength(viewLength) {
    m_bShown = m_fContentLength > m_fViewLength;

    m_pFrameNode = gx::Node::create();
    m_pFrameNode->retain();
    m_pFrameNode->setPosition(position);
    if (parent)
        parent->addChild(m_pFrameNode);

    const std::string track = ZRUTIL::GetResDir(11, "slidebar 01");
    m_pTrack = gx::Sprite::create(track);
    if (m_pTrack) {
        m_pTrack->setPosition(gx::Point(1.5f, 0));
        m_pTrack->setAnchorPoint(gx::Point(0.5f, 1));
        m_pFrameNode->addChild(m_pTrack);
        ScaleTrack();
    } else {
        gx::log("Error... objScrollbar: %s", track.c_str());
    }

    // Dividing by the longer length keeps the factor at or below trackLength / viewLength when the
    // content is short, and the test avoids a division by zero when both are 0.
    const float longest = std::max(m_fContentLength, m_fViewLength);
    m_fFactor = longest > 0 ? m_fTrackLength / longest : 0;

    const std::string thumb = ZRUTIL::GetResDir(11, "slidebar 02");
    // The stretchable middle is 6 points high between two ends of 22 (22 + 6 + 22 = 50, the base
    // length), so the ends keep their shape as the thumb grows.
    m_pThumb = gx::Scale9Sprite::create(thumb, gx::Rect(0, 0, m_fThumbWidth, m_fThumbBaseLength),
                                        gx::Rect(0, 22, 13, 6));
    if (m_pThumb) {
        m_pThumb->setPosition(gx::Point(0, 0));
        m_pThumb->setAnchorPoint(gx::Point(0.5f, 1));
        m_pFrameNode->addChild(m_pThumb);
        SizeThumb();
    } else {
        gx::log("Error... objScrollbar: %s", thumb.c_str());
    }

    m_pFrameNode->setVisible(m_bShown);
}

objScrollbar::~objScrollbar() {
    GX_SAFE_RELEASE(m_pFrameNode);
}

void objScrollbar::ScaleTrack() {
    const float height = TrackImageHeight(m_pTrack);
    if (height > 0)
        m_pTrack->setScaleY(m_fTrackLength / height);
}

// The thumb takes the share of the track that the view takes of the content: track 300, view 300
// and content 900 give 100. A hidden bar gets the base length stretched like the track picture, so
// the track has to exist before this is called.
void objScrollbar::SizeThumb() {
    if (!m_pThumb)
        return;
    float height = m_fThumbBaseLength;
    if (m_bShown) {
        height = m_fTrackLength * m_fViewLength / m_fContentLength;
    } else if (TrackImageHeight(m_pTrack) > 0) {
        height = m_fThumbBaseLength * (m_fTrackLength / TrackImageHeight(m_pTrack));
    }
    m_pThumb->setPreferredSize(gx::Size(m_fThumbWidth, height));
}

void objScrollbar::setSize(float contentLength) {
    m_fContentLength = contentLength;
    m_fScrollPos = 0;
    if (m_fContentLength <= m_fViewLength) {
        // Raised to the view length so that the scroll range, content minus view, is 0 and not
        // negative.
        m_fContentLength = m_fViewLength;
        m_bShown = false;
    } else {
        m_bShown = true;
    }
    if (m_pTrack)
        ScaleTrack();
    // An empty list in an empty view has no length to divide by.
    m_fFactor = m_fContentLength > 0 ? m_fTrackLength / m_fContentLength : 0;
    SizeThumb();
    if (m_pThumb)
        m_pThumb->setPosition(gx::Point(0, 0));
    m_pFrameNode->setVisible(m_bShown);
}

void objScrollbar::setCursor(float offset) {
    if (!m_bShown)
        return;
    // Limits the offset to the range from -(content - view) to 0, so a list pulled past its ends
    // does not push the thumb off the track.
    const float o = offset > 0 ? 0 : std::max(offset, -(m_fContentLength - m_fViewLength));
    // Turns the offset into a distance from the top. With content 900, view 300 and track 300,
    // offset -600 gives 0 and the thumb at the top; offset 0 gives 600, and 600 * 300 / 900 puts
    // the thumb at y -200, where its 100 points end exactly at the track's end.
    m_fScrollPos = (m_fContentLength - m_fViewLength) + o;
    if (m_pThumb)
        m_pThumb->setPosition(gx::Point(0, -(m_fScrollPos * m_fFactor)));
}

void objScrollbar::setVisible(bool visible) {
    gx::Node::setVisible(visible);
    // The base call changes only this object, which is not drawn; the frame node has to be
    // switched as well.
    m_pFrameNode->setVisible(visible && m_bShown);
}
