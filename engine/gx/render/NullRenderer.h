#pragma once
// The back-end that draws nothing and records what would be drawn: each
// frame's draw list (cleared when the next frame begins). Tests set it as the
// director's renderer and read the list. It unhooks itself from the director
// when destroyed. Main thread only.

#include "gx/render/DrawList.h"
#include "gx/render/Renderer.h"

namespace gx {

class NullRenderer : public Renderer {
public:
    NullRenderer() = default;
    ~NullRenderer() override;

    void beginFrame(const Size& designSize) override;
    void endFrame() override { m_frames++; }
    void drawQuads(const Node& node, const AffineTransform& nodeToWorld, const QuadDraw& draw) override;
    void drawSolidRect(const Node& node, const AffineTransform& nodeToWorld, const Rect& rect,
                       const Color4B& color, const BlendFunc& blend) override;
    void beginClip(const Node& node, const AffineTransform& nodeToWorld, const Rect& rect) override;
    void endClip(const Node& node) override;

    // The last frame's commands (the current one while a frame is drawn).
    const DrawList& getDrawList() const { return m_list; }
    std::string dump() const { return m_list.dump(); }
    unsigned long getFrameCount() const { return m_frames; }

private:
    DrawList m_list;
    unsigned long m_frames = 0;
};

} // namespace gx
