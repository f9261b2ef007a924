/*
 * Shows a popup with a single button and reports back when it is pressed. Create passes everything
 * to Init, which stores the values before Init_Controls reads them to build the panel, thumbnail
 * and texts. OKButton runs the call-back and then removes the popup, while cleanup drops the
 * call-back whichever way the popup goes.
 */
#include "story/PopUp_BossOpenedLayer.h"

#include "ZRTextFill.h"
#include "ZRUTIL.h"
#include "battle/BattleUtil.h"
#include "battle/CutInUtil.h"
#include "story/StoryPopupPanel.h"
#include "ui/Defaults.h"
#include "ui/DisplayText.h"
#include "ui/ZR_Default.h"

#include "gx/core/Create.h"
#include "gx/scene/Sprite.h"
#include "gx/ui/ControlButton.h"

PopUp_BossOpenedLayer* PopUp_BossOpenedLayer::Create(int titleId, const std::string& cardPicture,
                                                     gx::Ref* target, gx::CallFn selector) {
    return gx::initialised(new PopUp_BossOpenedLayer(), &PopUp_BossOpenedLayer::Init, titleId, cardPicture,
                           target, selector);
}

bool PopUp_BossOpenedLayer::Init(int titleId, const std::string& cardPicture, gx::Ref* target,
                                 gx::CallFn selector) {
    if (!gx::Layer::init())
        return false;
    // With no size of its own, the popup's children are placed around its origin: negative x is to
    // the left, negative y below.
    setContentSize(gx::Size());
    m_nTitleId = titleId;
    m_strCardPicture = BattleUtil::PlainPictureName(cardPicture);
    m_CallBack.Set(target, selector);
    Init_Controls();
    setTouchEnabled(true);
    return true;
}

void PopUp_BossOpenedLayer::Init_Controls() {
    StoryPopupPanel::Build(this, gx::Size(500, 400), gx::Size(450, 260), 10, 165);
    Defaults::MakeLabelTTF(this, 3554, ZRTextStyle{.size = 35}, gx::Point(0, 168), 1);
    std::string thumb;
    BattleUtil::GetCardTnImageFile(m_strCardPicture, thumb);
    // Without a thumbnail the popup still opens, and the text keeps its place at x 75.
    if (gx::Sprite* card = CutInUtil::Picture(thumb)) {
        CutInUtil::ScaleToWidth(card, 130);
        card->setPosition(-130, 10);
        addChild(card, 1);
    }
    Defaults::MakeLabelTTF(this, 3637, ZRTextStyle{.size = 30, .colour = gx::Color3B(255, 0, 0)},
                           gx::Point(0, 107), 1);
    // Two lookups: text 3638 is the pattern, and the text of m_nTitleId fills its gap.
    Defaults::MakeLabelTTF(
        this, ZRUTIL::FillText(ZRUI::DisplayTextLF(3638), {ZRUI::DisplayText(m_nTitleId)}).c_str(),
        ZRTextStyle{.size = 26}, gx::Point(75, 10), 1);
    Defaults::MakeLabelTTF(this, 3639, ZRTextStyle{.size = 26}, gx::Point(0, -85), 1);
    m_pOKButton =
        ZR_Default::MakeScale9CButton(this, ZRUTIL::GetResDir(11, "popup_004").c_str(), gx::Size(120, 50),
                                      1074, gx::Point(0, -155), ZRTextStyle{.size = 30}, -1);
    if (m_pOKButton) {
        m_pOKButton->setName("btn.bossopened.ok");
        m_pOKButton->addHandler(this, GX_CONTROL(PopUp_BossOpenedLayer::OKButton),
                                gx::ControlEvent::TouchDown);
    }
}

void PopUp_BossOpenedLayer::cleanup() {
    // A popup removed together with its parent gets here without OK, and must let go of the target
    // as well.
    m_CallBack.Clear();
    gx::Layer::cleanup();
}

bool PopUp_BossOpenedLayer::onTouchBegan(gx::Touch*) {
    return true;
}

void PopUp_BossOpenedLayer::OKButton(gx::Ref*, unsigned) {
    // The call-back or the removal may drop the last reference to the popup; the guard keeps it
    // alive until the method ends.
    gx::RefGuard keep(this);
    // Has to come before the removal, whose cleanup clears the call-back.
    m_CallBack.Run();
    removeFromParentAndCleanup(true);
}
