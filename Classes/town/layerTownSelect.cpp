#include "town/layerTownSelect.h"

#include "RVP.h"
#include "town/objTimeBarTown.h"
#include "ui/Defaults.h"

#include "gx/ui/ControlButton.h"

#include <string>

int layerTownSelect::s_nPageIndex = -1;
int layerTownSelect::s_nRowShown = 1;

namespace {

// The row that shows each town (ETOWN_VIEWTYPE 0..4).
const int kTownRow[] = {1, 2, 3, 4, 0};

} // namespace

layerTownSelect* layerTownSelect::create() {
    auto* page = new layerTownSelect();
    if (!page->InitPage()) {
        delete page;
        return nullptr;
    }
    page->autorelease();
    return page;
}

bool layerTownSelect::InitPage() {
    // The town select page has no way back: it is the street's home.
    if (!InitStandIn("layerTownSelect", nullptr, nullptr))
        return false;
    if (gx::ControlButton* back = GetBackButton())
        back->setVisible(false);
    if (s_nPageIndex >= 0) {
        s_nRowShown = s_nPageIndex;
        s_nPageIndex = -1;
    }
    ShowRow(s_nRowShown);
    gx::Node* buttonFrame = Defaults::MakeNodeFrame(this, RVP::GetGameCenter(), 1);
    m_pTimeBarTown = new objTimeBarTown(this, buttonFrame);
    g_pObjTimeBarTown = m_pTimeBarTown;
    return true;
}

layerTownSelect::~layerTownSelect() {
    if (g_pObjTimeBarTown == m_pTimeBarTown)
        g_pObjTimeBarTown = nullptr;
    GX_SAFE_RELEASE(m_pTimeBarTown);
}

void layerTownSelect::setListViewPage(ETOWN_VIEWTYPE town) {
    ShowRow(town >= 0 && town < 5 ? kTownRow[town] : 1);
}

void layerTownSelect::ShowRow(int row) {
    s_nRowShown = row;
    SetName("layerTownSelect (row " + std::to_string(row) + ")");
}
