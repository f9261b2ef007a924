/*
 * Acts on taps in a grid of menu buttons that sits in a single table cell. BtnClick goes by the
 * button's tag: it shows a box when a badge counter says nothing is waiting, asks first and then
 * continues in BtnFAQ, opens a web page through OpenURL, or passes the tag to the owning page as
 * the screen to open. Web addresses come from display texts and must pass IsWebAddress before the
 * platform gets them.
 */
#include "town/listETC.h"

#include "SoundEffect.h"
#include "data/ZRGameData.h"
#include "platform/IFBridge.h"
#include "town/ZRETCTableViewCell.h"
#include "town/layerCountryETCTable.h"
#include "ui/DisplayText.h"
#include "ui/GdTableView.h"
#include "ui/ZR_Actions.h"
#include "ui/layerMsgBox.h"
#include "ui/layerPopup.h"

#include "gx/core/Log.h"
#include "gx/scene/Node.h"
#include "gx/ui/ControlButton.h"
#include "gx/ui/ControlEvent.h"

#include <cctype>
#include <string>

namespace {

enum EBUTTON {
    EBUTTON_GIFT = 2,
    EBUTTON_GAME_FRIEND = 6,
    EBUTTON_FAQ = 9,
    EBUTTON_FAN_PAGE = 10,
};

// http or https, something after the scheme, and no blanks or control
// characters that could make the platform read it as something else.
bool IsWebAddress(const std::string& url) {
    std::string lower;
    for (char c : url.substr(0, 8))
        lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    size_t rest = 0;
    if (lower.rfind("https://", 0) == 0)
        rest = 8;
    else if (lower.rfind("http://", 0) == 0)
        rest = 7;
    if (rest == 0 || url.size() <= rest)
        return false;
    // Read as unsigned, so bytes from 0x80 up, as in UTF-8 text, do not turn negative and count as
    // control characters.
    for (unsigned char c : url) {
        if (c <= ' ' || c == 0x7f)
            return false;
    }
    return true;
}

void NothingToOpen(int text) {
    layerMsgBox* box = layerMsgBox::sharedlayerMsgBox();
    if (!box)
        return;
    box->Init(ELAYER_MSG_BOX_TYPE_OK, ZRUI::DisplayText(3554).c_str(), ZRUI::DisplayText(text).c_str(),
              ZRUI::DisplayText(3503).c_str(), nullptr);
}

} // namespace

listETC::listETC(layerCountryETCTable* owner) : m_pOwner(owner) {}

listETC::~listETC() {
    RemoveTable();
    GX_SAFE_RELEASE(m_pCell);
    // The FAQ box may outlive the menu (the hub can switch under it).
    layerPopup::ForgetTarget(this);
}

void listETC::CreateTableView(layerCountryETCTable* page, float x, float y, const gx::Size& viewSize,
                              const gx::Size& cellSize) {
    CreateTable(page, gx::Point(x, y), viewSize, cellSize.height, 0);
}

void listETC::EnableAction(float seconds, bool open) {
    GdTableView* table = GetTableView();
    if (!table)
        return;
    const auto& cells = table->getCellsInUse();
    if (cells.empty())
        return;
    // The time is divided by the number of cells: 0.6 seconds over two cells gives 0.3 each. The
    // return above keeps the divisor from being 0.
    const float each = seconds / static_cast<float>(cells.size());
    // The move is an offset from where the frame stands, +640 to open and -640 to close, so
    // opening brings it back only after a close.
    const gx::Point delta(open ? kSlideDistance : -kSlideDistance, 0);
    for (gx::TableViewCell* cell : cells) {
        if (auto* etc = dynamic_cast<ZRETCTableViewCell*>(cell))
            ZR_Actions::MoveByEaseOut(etc->GetNodeFrame(), each, delta, open ? kOpenRate : kCloseRate);
    }
}

void listETC::setVisible(bool visible) {
    if (GdTableView* table = GetTableView())
        table->setVisible(visible);
}

void listETC::UpdateGUICNT() {
    if (m_pCell)
        m_pCell->UpdateGUICNT();
}

// --- buttons ----------------------------------------------------------------

void listETC::BtnClick(gx::Ref* sender, unsigned) {
    auto* button = dynamic_cast<gx::Node*>(sender);
    if (!button || !m_pOwner)
        return;
    SoundEffect::Player().PlaySE(0, false);
    const int* badge = ZRGameData::GetInst()->m_nBadge;
    const int tag = button->getTag();
    switch (tag) {
    case EBUTTON_GIFT:
        // A counter of 0 ends the tap with a box; any other value leaves the switch and reaches
        // NewLayer below with the same tag.
        if (badge[ZRETCTableViewCell::kGiftCounter] == 0) {
            NothingToOpen(3576);
            return;
        }
        break;
    case EBUTTON_GAME_FRIEND:
        if (badge[ZRETCTableViewCell::kFriendRequestCounter] == 0) {
            NothingToOpen(3577);
            return;
        }
        break;
    case EBUTTON_FAQ:
        if (layerMsgBox* box = layerMsgBox::sharedlayerMsgBox()) {
            box->Init(ELAYER_MSG_BOX_TYPE_YESNO_NOW, ZRUI::DisplayText(18).c_str(),
                      ZRUI::DisplayTextLF(2705).c_str(), ZRUI::DisplayText(205).c_str(),
                      ZRUI::DisplayText(3558).c_str());
            box->SetEvent(this, gx::ControlEvent::TouchDown, GX_CONTROL(listETC::BtnFAQ));
        }
        return;
    case EBUTTON_FAN_PAGE:
        OpenURL(kFanPageText);
        return;
    default:
        // The range is checked before the cast, so a tag without a case of its own cannot become a
        // value outside 0 to ELAYER_NAME_ETC_CREDIT.
        if (tag < 0 || tag > ELAYER_NAME_ETC_CREDIT)
            return;
        break;
    }
    m_pOwner->NewLayer(static_cast<ELAYER_NAME_ETC_TABLE>(tag));
}

void listETC::BtnFAQ(gx::Ref*, unsigned) {
    OpenURL(kFAQText);
}

void listETC::OpenURL(int textId) {
    const std::string url = ZRUI::DisplayText(textId);
    if (!IsWebAddress(url)) {
        gx::log("listETC: text %d is not a web address, not opened", textId);
        return;
    }
    IF_OpenURL(url.c_str());
}

// --- the table --------------------------------------------------------------

ZRETCTableViewCell* listETC::MakeCell(size_t row, gx::Ref*) {
    if (row != 0)
        return nullptr;
    if (!m_pCell) {
        m_pCell = ZRETCTableViewCell::create(GetRowSize(), this, GX_CONTROL(listETC::BtnClick));
        // Pairs with the release in the destructor. If create gave null, m_pCell stays null and
        // the next request for the row tries again.
        GX_SAFE_RETAIN(m_pCell);
    }
    return m_pCell;
}
