#pragma once
// The terms of use: the text list over a dark backdrop with Decline and
// Accept. Accepting hands back to the title (event popups, then the login
// buttons); declining hides the panel under a box that says the terms must
// be accepted, and closing that box shows the same panel again. Owns its
// nodes and the list as children. Main thread only.

#include "ui/ZRLayer.h"

class listGeneralConditions;

class layerGeneralConditions : public ZRLayer {
public:
    static layerGeneralConditions* create();
    bool init() override;

    void BtnYes(gx::Ref* sender, unsigned controlEvent);
    void BtnNo(gx::Ref* sender, unsigned controlEvent);
    // The refusal box's button: the panel and the list shown again.
    void GeneralConditionSetVisible(gx::Ref* sender, unsigned controlEvent);

    gx::Node* GetFrame() const { return m_pFrame; }
    listGeneralConditions* GetList() const { return m_pList; }

protected:
    layerGeneralConditions() = default;

private:
    gx::Node* m_pFrame = nullptr;
    listGeneralConditions* m_pList = nullptr;
};
