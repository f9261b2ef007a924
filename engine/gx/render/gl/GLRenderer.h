#pragma once
// The OpenGL ES 2 back-end: draws what visiting the tree hands it into the
// window's framebuffer or an off-screen frame of its own, and can read the
// frame back (for screenshots and pixel tests).
//
// Quads are placed in world space on the CPU and batched: one draw call per
// run of quads that share a texture, program and blend function (and clip).
// Small pictures and label textures drawn with the default programs are
// copied into shared atlas pages (GLTextureAtlas), so that a run of
// different ones is still one draw call.
// The frame shows the design area where the view puts it (show-all borders
// stay black). Clips are scissor rectangles, cut by the clips around them.
// Render-texture passes are drawn into the target at once (inside or between
// frames), in its pixels with rows stored top-down, and what they drew is
// copied back into the texture's pixels, so that it survives a context loss.
// Labels draw their shadow and stroke as offset copies of their glyph
// texture under the text. A node under a grid action (the liquid wave) has
// its own quads drawn over the bent grid; its children are not bent.
//
// contextRecreated() (the director's setGLDefaultValues) forgets every GL
// object of the old context without freeing it: programs are built and
// textures uploaded again on next use. The renderer takes the texture and
// program destruction hooks while it lives (one GL renderer at a time) and
// unhooks itself from the director when destroyed. Needs a current GLES 2
// context from the first frame to its destruction. Main thread only.

#include "gx/render/Renderer.h"
#include "gx/render/gl/GLFramebuffers.h"
#include "gx/render/gl/GLProgramStore.h"
#include "gx/render/gl/GLQuadBatch.h"
#include "gx/render/gl/GLTextureAtlas.h"
#include "gx/render/gl/GLTextureStore.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace gx {

class GridMesh;
class Image;

class GLRenderer : public Renderer {
public:
    enum class Output {
        Window,    // the current framebuffer 0, of the view's frame size
        Offscreen, // a framebuffer of the frame size made here
    };

    struct FrameStats {
        unsigned drawCalls = 0; // frame and passes
        unsigned quads = 0;
        unsigned passes = 0;
    };

    explicit GLRenderer(Output output);
    ~GLRenderer() override;
    GLRenderer(const GLRenderer&) = delete;
    GLRenderer& operator=(const GLRenderer&) = delete;

    void beginFrame(const Size& designSize) override;
    void endFrame() override;
    void contextRecreated() override;
    void beginRenderPass(Texture2D* target, bool clear, const Color4F& clearColor) override;
    void endRenderPass(Texture2D* target) override;
    void drawQuads(const Node& node, const AffineTransform& nodeToWorld, const QuadDraw& draw) override;
    void drawSolidRect(const Node& node, const AffineTransform& nodeToWorld, const Rect& rect,
                       const Color4B& color, const BlendFunc& blend) override;
    void beginClip(const Node& node, const AffineTransform& nodeToWorld, const Rect& rect) override;
    void endClip(const Node& node) override;

    // The last frame drawn, rows from the top (after endFrame; in a window
    // before the buffers are swapped). False when nothing was drawn yet.
    bool readFrame(Image& out);
    // readFrame into a PNG file.
    bool writeScreenshot(const std::string& path, std::string& error);

    const FrameStats& getLastFrameStats() const { return m_lastStats; }
    size_t getTextureUploadCount() const { return m_textures.getUploadCount(); }
    const GLTextureAtlas& atlas() const { return m_atlas; }
    const GLProgramStore& programs() const { return m_programs; }

private:
    struct ClipRect {
        int x = 0, y = 0, w = 0, h = 0;
    };
    // Where draws go: the frame or a render texture.
    struct Target {
        Texture2D* texture = nullptr; // pass target, null for the frame
        unsigned fbo = 0;
        bool valid = true; // false: the driver refused it, draws are dropped
        int width = 0, height = 0;
        // world (or target) point to framebuffer pixels: x * sx + ox, y * sy + oy
        float sx = 1, sy = 1, ox = 0, oy = 0;
        std::vector<ClipRect> clips;
    };

    void ensureBuffers();
    void bindTarget(const Target& target);
    void flush();
    void queue(const GLBatchKey& key, const TexturedQuad& quad, const AffineTransform& transform);
    void queueGrid(const GLBatchKey& key, const TexturedQuad& quad, const GridMesh& mesh,
                   const AffineTransform& transform);
    void queueLabelEffects(const Node& node, const GLBatchKey& key, const QuadDraw& draw,
                           const AffineTransform& transform);
    Target& current() { return m_targets.back(); }
    std::array<float, 16> projection(const Target& target) const;

    Output m_output;
    GLTextureStore m_textures;
    GLProgramStore m_programs;
    GLFramebuffers m_framebuffers;
    GLTextureAtlas m_atlas;
    GLQuadBatch m_batch;
    std::vector<Target> m_targets; // the frame (while one is drawn) under the passes
    unsigned m_vertexBuffer = 0;
    unsigned m_indexBuffer = 0;
    const Target* m_bound = nullptr;
    unsigned m_boundFbo = ~0u;
    bool m_inFrame = false;
    bool m_drewFrame = false;
    int m_frameWidth = 0;
    int m_frameHeight = 0;
    unsigned m_frameFbo = 0;
    FrameStats m_stats;
    FrameStats m_lastStats;
    std::vector<uint8_t> m_readback;
    std::vector<TexturedQuad> m_remapped;
};

} // namespace gx
