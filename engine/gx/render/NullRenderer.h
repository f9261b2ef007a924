#pragma once
// The back-end that draws nothing and records what would be drawn: each
// frame's draw list (cleared when the next frame begins). What is drawn
// between frames (render-texture passes made while a screen lays out) is
// kept and opens the next frame's list, where a deferring back-end would
// draw it. Target pixels are not computed. Tests set it as the director's
// renderer and read the list. It unhooks itself from the director when
// destroyed. Main thread only.

#include "gx/render/DrawList.h"
#include "gx/render/Renderer.h"

namespace gx {

class NullRenderer : public Renderer {
public:
    NullRenderer() = default;
    ~NullRenderer() override;

    void beginFrame(const Size& designSize) override;
    void endFrame() override {
        m_inFrame = false;
        m_frames++;
    }
    void beginRenderPass(Texture2D* target, bool clear, const Color4F& clearColor) override;
    void endRenderPass(Texture2D* target) override;
    void drawQuads(const Node& node, const AffineTransform& nodeToWorld, const QuadDraw& draw) override;
    void drawSolidRect(const Node& node, const AffineTransform& nodeToWorld, const Rect& rect,
                       const Color4B& color, const BlendFunc& blend) override;
    void beginClip(const Node& node, const AffineTransform& nodeToWorld, const Rect& rect) override;
    void endClip(const Node& node) override;

    // The last frame's commands (the current one while a frame is drawn).
    const DrawList& getDrawList() const { return m_list; }
    std::string dump() const { return m_list.dump(); }
    // Drawn since the last frame ended; opens the next frame's list.
    const DrawList& getBetweenFrames() const { return m_between; }
    unsigned long getFrameCount() const { return m_frames; }

private:
    DrawList& target() { return m_inFrame ? m_list : m_between; }

    DrawList m_list;
    DrawList m_between;
    bool m_inFrame = false;
    unsigned long m_frames = 0;
};

} // namespace gx
