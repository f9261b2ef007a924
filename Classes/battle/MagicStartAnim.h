#pragma once
// The cut-in before a magic: the caster's card picture, the magic's name and
// description over a dimmed screen, with a glow behind and a flash in
// front. While it plays, the magic's effect pictures are loaded into the
// texture cache on the loader thread; when both the front flash has ended
// and every picture has loaded (whichever comes second), the caller's
// call-back runs and the layer removes itself. Every touch is swallowed
// while it exists.
//
// Owned by its parent (the caller adds it at the screen centre). The magic
// record is copied, so the caller's may be a temporary. The call-back is
// retained from creation until it is handed to the final action sequence;
// a cut-in whose parent goes before that point calls nothing back, however
// its loads end. The texture cache retains the layer until each load has
// called back. Main thread only (the loads complete on the main thread).

#include "data/MAGIC_DATA.h"

#include "gx/scene/Layer.h"

#include <string>
#include <vector>

namespace gx {
class FiniteTimeAction;
class Label;
class Sprite;
} // namespace gx

class MagicStartAnim : public gx::Layer {
public:
    static constexpr int kSound = 44;
    static constexpr float kFrameTime = 0.046875f;
    static constexpr int kFrontFrames = 15;
    // The front flash and the pause after it.
    static constexpr float kIntroTime = kFrontFrames * kFrameTime + 0.1f;

    // Autoreleased; null without a magic. The call-back may be null.
    static MagicStartAnim* Create(const std::string& cardImage, const MAGIC_DATA* magic,
                                  gx::FiniteTimeAction* callBack);

    // The effect pictures of a magic (under "p_battle/effect_magic/"), by
    // its MagicType and, for a buff, its buff type.
    static std::vector<std::string> EffectFiles(int magicType, int buffType);

    // A load has completed (texture or null).
    void CachingCallBack(gx::Ref* texture);
    // The front flash has ended.
    void IntroDone();

    void registerWithTouchDispatcher() override;
    bool onTouchBegan(gx::Touch* touch) override;

    const std::string& GetCardImage() const { return m_strCardImage; }
    const MAGIC_DATA& GetMagic() const { return m_Magic; }
    // Full paths, in the order they were asked for.
    const std::vector<std::string>& GetFiles() const { return m_vecFiles; }
    int GetLoadedCount() const { return m_nLoaded; }
    bool IsIntroDone() const { return m_bIntroDone; }
    bool IsCachingDone() const { return m_bCachingDone; }
    gx::Sprite* GetCard() const { return m_pCard; }
    gx::Sprite* GetBackGlow() const { return m_pBackGlow; }
    gx::Sprite* GetFrontFlash() const { return m_pFrontFlash; }
    gx::Label* GetNameLabel() const { return m_pName; }
    gx::Label* GetDescriptionLabel() const { return m_pDescription; }

private:
    MagicStartAnim() = default;
    ~MagicStartAnim() override;
    bool Init(const std::string& cardImage, const MAGIC_DATA& magic, gx::FiniteTimeAction* callBack);
    void BuildScreen();
    void QueueFile(const std::string& file);
    void RunCaching();
    void Finish();

    std::string m_strCardImage;
    MAGIC_DATA m_Magic;
    gx::FiniteTimeAction* m_pCallBack = nullptr; // retained until handed on
    int m_nLoaded = 0;
    bool m_bIntroDone = false;
    bool m_bCachingDone = true;
    bool m_bFinished = false;
    std::vector<std::string> m_vecFiles;
    gx::Sprite* m_pCard = nullptr;       // child
    gx::Sprite* m_pBackGlow = nullptr;   // child
    gx::Sprite* m_pFrontFlash = nullptr; // child
    gx::Label* m_pName = nullptr;        // child
    gx::Label* m_pDescription = nullptr; // child
};
