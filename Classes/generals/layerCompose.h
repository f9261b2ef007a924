#pragma once
// The compose screen (type 0 from the general list's detail view, 1 street
// page 12). Until the screen is built it is a stand-in screen (layerStandIn)
// named after it, whose back button returns the street to its town select
// page. The general list and the detail view call its hooks:
// FrameBackEnable (its frame shown again), SetFrameSprite (the selected
// card put in the current side), ClearPartner and CloseGeneralDetailView
// (the composition result closed); the stand-in counts them. Main thread
// only.

#include "town/layerStandIn.h"

enum ELAYER_COMPOSE_TYPE : int {
    ELAYER_COMPOSE_TYPE_NONE = 0,
    ELAYER_COMPOSE_TYPE_GENERAL_LIST = 0,
    ELAYER_COMPOSE_TYPE_STREET = 1,
};

class layerCompose : public layerStandIn {
public:
    // Autoreleased; null when it cannot be made.
    static layerCompose* create(ELAYER_COMPOSE_TYPE type);
    ELAYER_COMPOSE_TYPE GetType() const { return m_eType; }
    void FrameBackEnable(bool show) { m_bFrameShown = show; }
    void SetFrameSprite() { ++m_nFrameSprites; }
    void ClearPartner() { ++m_nPartnerClears; }
    void CloseGeneralDetailView() { ++m_nDetailCloses; }
    bool IsFrameShown() const { return m_bFrameShown; }
    int GetFrameSprites() const { return m_nFrameSprites; }
    int GetDetailCloses() const { return m_nDetailCloses; }

protected:
    layerCompose() = default;

private:
    ELAYER_COMPOSE_TYPE m_eType = ELAYER_COMPOSE_TYPE_NONE;
    bool m_bFrameShown = true;
    int m_nFrameSprites = 0;
    int m_nPartnerClears = 0;
    int m_nDetailCloses = 0;
};
