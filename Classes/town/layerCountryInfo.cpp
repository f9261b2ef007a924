/*
 * Builds the country information screen and moves it in and out. init makes separate frames for
 * the picture, the title and the list, so that OpenAction and CloseAction can slide the title and
 * the list in opposite directions while the picture stays put. When the screen leaves the scene
 * the list is told to let go, and the destructor releases it later.
 */
#include "town/layerCountryInfo.h"

#include "RVP.h"
#include "ZRUTIL.h"
#include "data/ZRGameData.h"
#include "town/listCountryInfo.h"
#include "ui/Defaults.h"
#include "ui/ZR_Actions.h"
#include "ui/ZR_Default.h"

#include "gx/core/Create.h"
#include "gx/ui/ControlButton.h"

namespace {

const gx::Size kViewSize(629, 600);
const gx::Size kCellSize(623, 1300);
constexpr float kViewX = 0;
constexpr float kViewY = -19;

} // namespace

layerCountryInfo* layerCountryInfo::create() {
    return gx::initialised(new layerCountryInfo());
}

bool layerCountryInfo::init() {
    if (!ZRLayer::init())
        return false;
    const gx::Point centre = RVP::GetGameCenter();
    m_pBackgroundFrame = Defaults::MakeNodeFrame(this, centre);
    m_pTitleFrame = Defaults::MakeNodeFrame(this, centre);
    m_pListFrame = Defaults::MakeNodeFrame(this, gx::Point(0, 0));

    const ZRGameData* data = ZRGameData::GetInst();
    const int town = data->m_eCurTownView;
    // Only a town from HOME to MANUFACTURE is used as an index into m_strBuildingImg; with any
    // other view the screen opens without a picture.
    if (town >= ETOWN_VIEW_HOME && town <= ETOWN_VIEW_MANUFACTURE)
        Defaults::MakeSprite(m_pBackgroundFrame, ZRUTIL::GetResDir(7, data->m_strBuildingImg[town]).c_str(),
                             gx::Point(0, 12));

    m_pBackButton =
        ZR_Default::MakeTitleAndBackButton(m_pTitleFrame, ZRUTIL::GetResDir(12, "icon_041").c_str(), true);
    if (m_pBackButton)
        m_pBackButton->setName("btn.country.back");

    m_pList = new listCountryInfo();
    m_pList->CreateTableView(m_pListFrame, kViewX, kViewY, kViewSize, kCellSize);
    OpenAction(kOpenTime);
    return true;
}

layerCountryInfo::~layerCountryInfo() {
    if (m_pList)
        m_pList->release();
}

void layerCountryInfo::onExit() {
    // A save still out goes with the screen.
    if (m_pList)
        m_pList->LetGo();
    ZRLayer::onExit();
}

void layerCountryInfo::OpenAction(float seconds) {
    // Each frame is first displaced by exactly the distance it then travels, so it ends where init
    // put it: the title goes 640 left and moves 640 right, the list goes 1280 right and moves 1280
    // left.
    m_pTitleFrame->setPosition(m_pTitleFrame->getPosition() - gx::Point(kTitleSlide, 0));
    m_pListFrame->setPosition(m_pListFrame->getPosition() + gx::Point(kListSlide, 0));
    ZR_Actions::MoveByEaseOut(m_pTitleFrame, seconds, gx::Point(kTitleSlide, 0), kOpenRate);
    ZR_Actions::MoveByEaseOut(m_pListFrame, seconds, gx::Point(-kListSlide, 0), kOpenRate);
}

void layerCountryInfo::CloseAction(float seconds, gx::Ref* target, gx::CallFn selector) {
    // The callback hangs on the title's move alone, so it is requested once although two frames
    // move for the same time.
    ZR_Actions::MoveByEaseOut(m_pTitleFrame, seconds, gx::Point(-kTitleSlide, 0), kCloseRate, target,
                              selector);
    ZR_Actions::MoveByEaseOut(m_pListFrame, seconds, gx::Point(kListSlide, 0), kCloseRate);
}
