#pragma once
// The result of a general upgrade, shown over the power-up or the HP-up
// screen: the general's picture and name, the grade stamp, the stat before
// and after against its limit (or, for an awakening, the four limits before
// and after; for a failed power-up only the failure picture). Everything
// comes from the statics below, which the upgrade screen fills from the
// server's reply just before it creates this screen.
//
// Ownership: a child of the upgrade screen, which removes it in its
// FreeLayerResult (reached through BackParentLayer from the OK and back
// buttons). Main thread only.

#include "ui/ZRLayer.h"

namespace gx {
class ControlButton;
class Node;
} // namespace gx

enum EUPGRADE_KIND : int {
    EUPGRADE_KIND_STAT = 0,
    EUPGRADE_KIND_SPEED = 1,
    EUPGRADE_KIND_AWAKE = 2,
    EUPGRADE_KIND_HP = 3,
    EUPGRADE_KIND_FAILED = 4,
};

class layerResultGeneralUp : public ZRLayer {
public:
    static int s_eUpgradeKind;
    static float s_fResultValue;
    static int s_nPrevValue;
    static int s_nCurValue;
    static int s_nMaxValue;
    static float s_fPrevSpeed;
    static float s_fCurSpeed;
    static float s_fMaxSpeed;
    static int s_nTextNum;
    static int s_nSuccessCnt;

    // The stamp picture of a result value: "icon_112" for 1.0, "icon_113"
    // for 1.5, "icon_114" for 2.0; "" for any other (no stamp is drawn).
    static const char* StampName(float value);

    static layerResultGeneralUp* create();
    bool init() override;

    void BackParentLayer();
    void BtnBack(gx::Ref* sender, unsigned controlEvent);
    void BtnOKTouchInsideUp(gx::Ref* sender, unsigned controlEvent);

    gx::ControlButton* GetOKButton() const { return m_pBtnOK; }
    gx::ControlButton* GetBackButton() const { return m_pBtnBack; }
    gx::Node* GetStamp() const { return m_pStamp; }

protected:
    layerResultGeneralUp() = default;

private:
    void BuildAwakening(gx::Node* frame);
    void BuildStat(gx::Node* frame);

    gx::ControlButton* m_pBtnOK = nullptr;
    gx::ControlButton* m_pBtnBack = nullptr;
    gx::Node* m_pStamp = nullptr;
};
