/*
 * Shows the terms as a panel with a scrolling list and takes the player's answer. The panel's
 * pictures and buttons hang under m_pFrame, while the list is a child of the layer itself, so
 * hiding or showing the screen means switching both. Accepting calls the parent title, so this
 * layer must be a direct child of gsMainMenu; declining goes through a message box whose button
 * leads back to the panel.
 */
#include "layerGeneralConditions.h"

#include "RVP.h"
#include "SoundEffect.h"
#include "ZRUTIL.h"
#include "gsMainMenu.h"
#include "listGeneralConditions.h"
#include "ui/Defaults.h"
#include "ui/DisplayText.h"
#include "ui/ZR_Default.h"
#include "ui/layerMsgBox.h"

#include "gx/core/Create.h"
#include "gx/scene/Director.h"
#include "gx/ui/ControlButton.h"

layerGeneralConditions* layerGeneralConditions::create() {
    return gx::initialised(new layerGeneralConditions(), &layerGeneralConditions::init);
}

bool layerGeneralConditions::init() {
    if (!ZRLayer::init())
        return false;
    m_pFrame = Defaults::MakeNodeFrame(this, RVP::GetGameCenter());
    // Returns a string by value; each use passes its c_str() within the same statement, while the
    // temporary is still alive.
    auto common = [](const char* name) { return ZRUTIL::GetResDir(11, name); };
    Defaults::MakeSprite(m_pFrame, common("32x32_b").c_str(), gx::Point(0, 0),
                         gx::Director::getInstance()->getWinSize());
    Defaults::MakeScale9Sprite(m_pFrame, common("popup_011").c_str(), gx::Size(608, 840), gx::Point(0, -4),
                               0);
    Defaults::MakeScale9Sprite(m_pFrame, common("popup_009").c_str(), gx::Size(550, 604), gx::Point(0, 22),
                               0);
    Defaults::MakeLabelTTF(m_pFrame, ZRUI::DisplayText(3760).c_str(), {.size = 30}, gx::Point(0, 358));
    // Keeps what differs between the two buttons in one row each, so that the loop below holds the
    // shared size, height and font.
    struct Entry {
        const char* image;
        int caption;
        float x;
        gx::ControlFn handler;
    };
    const Entry buttons[] = {
        {"popup_003", 3726, -149, GX_CONTROL(layerGeneralConditions::BtnNo)},
        {"popup_004", 3727, 149, GX_CONTROL(layerGeneralConditions::BtnYes)},
    };
    for (const Entry& e : buttons) {
        gx::ControlButton* b =
            ZR_Default::MakeScale9CButton(m_pFrame, common(e.image).c_str(), gx::Size(224, 53), e.caption,
                                          gx::Point(e.x, -379.5f), {.size = 36}, -3);
        if (b) {
            // The side decides the name: x = -149 is decline and 149 is accept. Moving a button
            // across the centre would swap its name but not its handler.
            b->setName(e.x < 0 ? "btn.terms.decline" : "btn.terms.accept");
            b->addHandler(this, e.handler, gx::ControlEvent::TouchDown);
        }
    }
    m_pList = listGeneralConditions::create();
    if (m_pList) {
        addChild(m_pList);
        // Placed at (0, 22) and 604 high, like the inner panel above, but 517 wide against 550,
        // which leaves a margin at the sides. A change to the one needs the same change to the
        // other.
        m_pList->CreateTableView(this, 0, 22, gx::Size(517, 604), gx::Size(517, 604));
    }
    return true;
}

void layerGeneralConditions::BtnYes(gx::Ref*, unsigned) {
    SoundEffect::Player().PlaySE(0, false);
    // With any other parent the cast gives null and the press only makes its sound. FreeAllLayer
    // takes this layer down, so nothing here may touch a member after it.
    if (auto* title = dynamic_cast<gsMainMenu*>(getParent()))
        title->FreeAllLayer();
}

void layerGeneralConditions::BtnNo(gx::Ref*, unsigned) {
    SoundEffect::Player().PlaySE(0, false);
    if (m_pFrame)
        m_pFrame->setVisible(false);
    // The list is not under m_pFrame, so hiding the frame alone would leave the text on screen
    // behind the box.
    if (m_pList)
        m_pList->setVisibleCell(false);
    layerMsgBox* box = layerMsgBox::sharedlayerMsgBox();
    if (!box)
        return;
    box->Init(ELAYER_MSG_BOX_TYPE_OK, ZRUI::DisplayText(18).c_str(), ZRUI::DisplayTextLF(3567).c_str(),
              ZRUI::DisplayText(205).c_str(), nullptr);
    box->SetEvent(this, gx::ControlEvent::TouchDown,
                  GX_CONTROL(layerGeneralConditions::GeneralConditionSetVisible));
}

void layerGeneralConditions::GeneralConditionSetVisible(gx::Ref*, unsigned) {
    if (m_pFrame)
        m_pFrame->setVisible(true);
    if (m_pList)
        m_pList->setVisibleCell(true);
}
