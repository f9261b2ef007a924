/*
 * Runs the tutorial's first recruit as a chain of callbacks that begins inside init. The film
 * calls EndFilm when it is over, EndFilm queues three reveal passes on a single card sprite, and
 * each pass ends in RevealNext, which swaps the picture or, after the last card, opens the detail
 * view. The tutorial driver is told to go on twice: when the detail view opens and when
 * CloseGeneralDetailView is called. m_nReveal carries the position in the chain between the
 * callbacks.
 */
#include "tutorial/layerTutoGacha.h"

#include "AppGlobals.h"
#include "RVP.h"
#include "SoundBgm.h"
#include "SoundEffect.h"
#include "ZRUTIL.h"
#include "data/ZRGameData.h"
#include "generals/layerGeneralDetailView.h"
#include "shop/AniGacha.h"
#include "tutorial/TutoPictures.h"
#include "tutorial/layerTutoMgr.h"
#include "ui/Defaults.h"

#include "gx/actions/Actions.h"
#include "gx/core/Create.h"
#include "gx/scene/Sprite.h"
#include "gx/texture/TextureCache.h"
#include "gx/ui/ControlButton.h"

namespace {

constexpr int kFilmSound = 18;

std::string CardPicture(int slot) {
    ZRGameData* data = ZRGameData::GetInst();
    // An out-of-range or unfilled slot gives an empty path, which the preloading in init checks
    // for before it asks for a texture.
    if (slot < 0 || slot >= ZRGameData::kSelectCardSlots || !data->m_pSelectCardDatas[slot])
        return "";
    return ZRUTIL::GetResDir(1, data->m_pSelectCardDatas[slot]->card_img);
}

} // namespace

layerTutoGacha* layerTutoGacha::create() {
    return gx::initialised(new layerTutoGacha(), &layerTutoGacha::init);
}

bool layerTutoGacha::init() {
    if (!ZRLayer::init())
        return false;
    const gx::Point centre = RVP::GetGameCenter();
    m_pFrame1 = Defaults::MakeNodeFrame(this, centre);
    m_pFrame2 = Defaults::MakeNodeFrame(this, centre);
    m_pFrame1->setVisible(false);
    m_pCard = gx::Sprite::create();
    m_pFrame2->addChild(m_pCard);
    TutoPictures::SetPicture(m_pCard, CardPicture(0));
    m_pCard->setVisible(false);
    // The other two starters are revealed next: their pictures load now.
    for (int slot = 1; slot < kCards; ++slot) {
        const std::string picture = CardPicture(slot);
        if (!picture.empty())
            gx::TextureCache::getInstance()->addImage(picture);
    }
    m_pAniGacha = AniGacha::create();
    // This reference keeps the film usable through m_pAniGacha until DeInit gives it back; each
    // retain here needs that one release.
    m_pAniGacha->retain();
    m_pAniGacha->Load(m_pFrame2);
    m_pFrame2->setVisible(true);
    m_pCard->setOpacity(255);
    StartFilm();
    return true;
}

layerTutoGacha::~layerTutoGacha() {
    DeInit();
}

void layerTutoGacha::StartFilm() {
    // Set before the film starts, so that DeInit also unloads the sound when the screen goes in
    // the middle of the film.
    m_bFilm = true;
    if (m_pAniGacha)
        m_pAniGacha->Start(this, GX_CALL(layerTutoGacha::EndFilm));
    else
        EndFilm();
}

void layerTutoGacha::EndFilm() {
    if (m_pAniGacha)
        m_pAniGacha->End();
    m_pCard->setScale(kStartScale);
    m_pCard->setVisible(true);
    m_pCard->setOpacity(0);
    // Slot 0 is already on the card from init, so the counter starts at 1, the slot to show next.
    m_nReveal = 1;
    std::vector<gx::FiniteTimeAction*> passes;
    // One pass lasts 0.9 seconds (0.2 in, 0.5 held, 0.2 out), so the three cards take 2.7 seconds.
    // The callback comes after the fade-out, which lets the picture change while the card is
    // transparent.
    for (int pass = 0; pass < kCards; ++pass) {
        passes.push_back(
            gx::Spawn::create({gx::ScaleTo::create(0.2f, kRevealScale), gx::FadeIn::create(0.2f)}));
        passes.push_back(gx::DelayTime::create(0.5f));
        passes.push_back(gx::FadeOut::create(0.2f));
        passes.push_back(gx::CallFunc::create(this, GX_CALL(layerTutoGacha::RevealNext)));
    }
    m_pCard->runAction(gx::Sequence::create(passes));
}

void layerTutoGacha::RevealNext() {
    // The counter goes 1, 2, 3 over the three calls: the first shows slot 1, the second slot 2,
    // and the third finds 3, raises it to 4 and opens the detail view.
    if (m_nReveal == 1 || m_nReveal == 2) {
        // Back to the small size, or the next pass would have nothing to grow from.
        m_pCard->setScale(kStartScale);
        TutoPictures::SetPicture(m_pCard, CardPicture(m_nReveal));
        ++m_nReveal;
        return;
    }
    ++m_nReveal;
    OpenDetailView();
}

void layerTutoGacha::OpenDetailView() {
    m_pFrame2->setVisible(false);
    if (!m_pDetailView) {
        // The detail view walks the three result cards from the first and
        // calls CloseGeneralDetailView past the last.
        layerGeneralDetailView::SetType(ELAYER_GENERAL_DETAIL_KIND_TUTO_GACHA);
        layerGeneralDetailView::s_nGachaCardIndex = 0;
        if (layerGeneralDetailView* view = layerGeneralDetailView::create()) {
            addChild(view, 10);
            m_pDetailView = view;
        }
    }
    if (g_pLayerTutoMgr)
        g_pLayerTutoMgr->NextStep();
}

void layerTutoGacha::CloseGeneralDetailView() {
    // NextStep below goes to the driver that owns this screen and may let it go, so the guard
    // keeps the object alive until this method returns.
    gx::RefGuard keep(this);
    m_pDetailView = nullptr;
    if (g_pSoundBgm)
        g_pSoundBgm->ResumeBgm();
    if (g_pLayerTutoMgr)
        g_pLayerTutoMgr->NextStep();
    gx::TextureCache::getInstance()->removeUnusedTextures();
}

void layerTutoGacha::DeInit() {
    GX_SAFE_RELEASE(m_pAniGacha);
    // The flag makes the sound unload once, although the driver calls DeInit and the destructor
    // calls it again.
    if (!m_bFilm)
        return;
    m_bFilm = false;
    if (g_pSoundEffect)
        g_pSoundEffect->UnloadEffect(kFilmSound);
}
