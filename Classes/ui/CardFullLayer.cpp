#include "ui/CardFullLayer.h"

#include "ZRUTIL.h"
#include "ui/Defaults.h"
#include "ui/DisplayText.h"
#include "ui/ShadowLabel.h"
#include "ui/ZR_Default.h"

#include "gx/actions/Actions.h"
#include "gx/core/Create.h"
#include "gx/core/Log.h"
#include "gx/input/TouchDispatcher.h"
#include "gx/scene/Director.h"
#include "gx/scene/Scale9Sprite.h"
#include "gx/scene/Sprite.h"

namespace {

constexpr int kPictureZ = 100;
constexpr int kBannerZ = 101;

} // namespace

CardFullLayer* CardFullLayer::Create(std::string picture, int nameTextId, int descriptionTextId) {
    return gx::initialised(new CardFullLayer(), &CardFullLayer::Init, picture, nameTextId, descriptionTextId);
}

CardFullLayer::~CardFullLayer() = default;

bool CardFullLayer::Init(const std::string& picture, int nameTextId, int descriptionTextId) {
    if (!gx::Layer::init())
        return false;
    m_WinSize = gx::Director::getInstance()->getWinSize();
    m_strPicture = picture;
    m_nNameTextId = nameTextId;
    m_nExplTextId = descriptionTextId;
    setPosition(gx::Point(m_WinSize.width / 2, m_WinSize.height / 2));

    m_pBackdrop =
        Defaults::MakeSprite(this, ZRUTIL::GetResDir(11, "black1x1").c_str(), gx::Point(0, 0), m_WinSize);
    if (m_pBackdrop) {
        m_pBackdrop->setOpacity(0);
        m_pBackdrop->runAction(gx::FadeTo::create(kZoomTime, kBackdropOpacity));
    }

    // A picture name the path rules refuse gives no file: the picture is left out.
    const std::string file = ZRUTIL::GetResDir(1, picture);
    if (file.empty())
        gx::log("CardFullLayer: no picture file for [%s]", picture.c_str());
    else
        m_pPicture = Defaults::MakeSprite(nullptr, file.c_str(), gx::Point(kRestX, kRestY));
    if (m_pPicture) {
        addChild(m_pPicture, kPictureZ);
        m_pPicture->setScale(RestScale());
        m_pPicture->runAction(gx::Spawn::createWithTwoActions(gx::MoveTo::create(kZoomTime, gx::Point(0, 0)),
                                                              gx::ScaleTo::create(kZoomTime, kZoomScale)));
    }

    m_pBanner = Defaults::MakeNodeFrame(this, gx::Point(0, 0), kBannerZ);
    Defaults::MakeScale9Sprite(m_pBanner, ZRUTIL::GetResDir(11, "box 011").c_str(), gx::Size(482, 58),
                               gx::Point(0, 420), 0);
    bool found = false;
    const std::string name = ZRUI::DisplayTextIfAny(nameTextId, found);
    if (!found)
        gx::log("CardFullLayer: no text %d for the name", nameTextId);
    if (ShadowLabel* label = ShadowLabel::Create(name.c_str(), static_cast<float>(ZR_Default::s_Font48),
                                                 gx::Point(0, 420), gx::Color3B::white()))
        m_pBanner->addChild(label);
    m_nState = 0;

    setTouchEnabled(true);
    return true;
}

float CardFullLayer::RestScale() const {
    const float width = m_pPicture ? m_pPicture->getContentSize().width : 0;
    return width > 0 ? kRestWidth / width : 1.0f;
}

void CardFullLayer::HideExpl() {
    if (m_pBanner)
        m_pBanner->setVisible(false);
    m_nState = 1;
}

void CardFullLayer::FadeOutLayer() {
    gx::FiniteTimeAction* done = gx::CallFunc::create(this, GX_CALL(CardFullLayer::RemoveLayer));
    if (m_pBackdrop) {
        m_pBackdrop->stopAllActions();
        m_pBackdrop->runAction(gx::Sequence::createWithTwoActions(gx::FadeTo::create(kZoomTime, 0), done));
    } else {
        // Without its backdrop the layer still has to go, or it would swallow every touch.
        stopAllActions();
        runAction(gx::Sequence::createWithTwoActions(gx::DelayTime::create(kZoomTime), done));
    }
    if (m_pPicture) {
        m_pPicture->stopAllActions();
        m_pPicture->runAction(
            gx::Spawn::createWithTwoActions(gx::MoveTo::create(kZoomTime, gx::Point(kRestX, kRestY)),
                                            gx::ScaleTo::create(kZoomTime, RestScale())));
    }
}

void CardFullLayer::RemoveLayer() {
    removeFromParent();
}

void CardFullLayer::registerWithTouchDispatcher() {
    gx::TouchDispatcher::getInstance()->addTargetedHandler(this, kTouchPriority, true);
}

bool CardFullLayer::onTouchBegan(gx::Touch* touch) {
    (void)touch;
    if (m_nState == 0)
        HideExpl();
    else
        FadeOutLayer();
    return true;
}
