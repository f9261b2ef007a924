/*
 * Lets the player pick friends two by two per table row and invites them through Facebook, then
 * reports the invited keys to the game's server. SendInviteFriends collects the keys in
 * m_vecInvited, and the confirmation fetches an app token if none is held and opens the
 * invitation. RequestKaKaoInviteSet reports the same keys, and its reply marks the entries as
 * sent. Beside this, missing pictures are downloaded and put into the cells as they arrive. Cells,
 * downloader and list all refer to an entry by its index in the game data's list.
 */
#include "social/listFriendlnvitationKaKaoEX.h"

#include "SoundEffect.h"
#include "ZRUTIL.h"
#include "data/ZRGameData.h"
#include "data/ZRSQLite.h"
#include "network/ZRFormBody.h"
#include "network/ZRImageDown.h"
#include "platform/FacebookGraph.h"
#include "platform/FacebookInterface.h"
#include "social/FriendBoxes.h"
#include "social/layerFriendInfoFacebook.h"
#include "ui/layerMsgBox.h"
#include "ui/layerPopup.h"

#include "gx/core/Log.h"
#include "gx/net/HttpResponse.h"
#include "gx/ui/ControlButton.h"
#include "gx/ui/ControlEvent.h"

#include <algorithm>

namespace {

constexpr int kSelectSound = 4;

ZRGameData* Data() {
    return ZRGameData::GetInst();
}

// Indexes into this list are held by the cells and by the running download, so its order must not
// change while either is in use.
gx::RefVector<ST_KaKaoInvitationFriend>& Entries() {
    return *Data()->m_pZRKaKaoFriendList;
}

// Only pictures on the web are fetched: a URL of another scheme could read
// a local file into the picture folder.
bool IsWebURL(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

bool Invited(const std::vector<std::string>& keys, const std::string& key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

} // namespace

listFriendlnvitationKaKaoEX::listFriendlnvitationKaKaoEX(layerFriendInfoFacebook* screen)
    : m_pScreen(screen), m_Request(this) {}

listFriendlnvitationKaKaoEX::~listFriendlnvitationKaKaoEX() {
    Detach();
}

void listFriendlnvitationKaKaoEX::Detach() {
    // The download and the request are stopped before the table goes, because their callbacks look
    // for cells. Clearing m_vecInvited makes a late report or confirmation return early, and the
    // null screen pointer does the same for a late app token.
    StopPictures();
    EndWaiting();
    m_Request.Drop();
    m_vecInvited.clear();
    layerPopup::ForgetTarget(this);
    // Cleared only if it still points to this list; another sender keeps its place. The cast gives
    // the same base pointer that OpenInvitation stored.
    if (FacebookInterface::s_sender == static_cast<gx::Ref*>(this))
        FacebookInterface::s_sender = nullptr;
    RemoveTable();
    m_pScreen = nullptr;
}

void listFriendlnvitationKaKaoEX::StopPictures() {
    if (!m_pImageDown)
        return;
    // Stopped before it is released. With the pointer null, finish_KaKaoImage turns away a
    // progress call that still comes in.
    m_pImageDown->StopDown();
    m_pImageDown->release();
    m_pImageDown = nullptr;
}

void listFriendlnvitationKaKaoEX::EndWaiting() {
    // The flag pairs each RemoveWatingLayer with a CreateWatingLayer of this list, so calling this
    // without a wait running does nothing.
    if (!m_bWaiting)
        return;
    m_bWaiting = false;
    Data()->RemoveWatingLayer();
}

// ---- the table -------------------------------------------------------------

void listFriendlnvitationKaKaoEX::CreateTableView(gx::Node* parent, float x, float y,
                                                  const gx::Size& viewSize, const gx::Size& cellSize) {
    // A second call would add every entry as a row again.
    if (GetTableView())
        return;
    for (ST_KaKaoInvitationFriend* entry : Entries())
        AddRow(entry, false);
    CreateTable(parent, gx::Point(x, y), viewSize, cellSize.height, 0);
    // Comes last, so that arriving pictures find the table's cells.
    RequestKaKaoImage();
}

size_t listFriendlnvitationKaKaoEX::cellCount(gx::TableView*) {
    // RowCount counts entries, while the table needs rows of halves, rounded up. With two halves,
    // 5 entries give (5 + 1) / 2 = 3 rows and 4 give 5 / 2 = 2.
    return (RowCount() + 1) / ZRKaKaoInvitationFriendTableViewCellEX::kHalves;
}

ZRKaKaoInvitationFriendTableViewCellEX* listFriendlnvitationKaKaoEX::MakeCell(size_t row,
                                                                              ST_KaKaoInvitationFriend*) {
    // The cell gets the table row's number and not the entry passed in, since it shows more than
    // one entry. Autorelease gives up the reference from new, so the table has to retain the cell
    // to keep it.
    auto* cell = new ZRKaKaoInvitationFriendTableViewCellEX(static_cast<unsigned>(row), GetRowSize());
    cell->autorelease();
    return cell;
}

void listFriendlnvitationKaKaoEX::FillCell(ZRKaKaoInvitationFriendTableViewCellEX* cell, size_t row,
                                           ST_KaKaoInvitationFriend*) {
    cell->SetData(static_cast<unsigned>(row));
}

void listFriendlnvitationKaKaoEX::CellReady(ZRKaKaoInvitationFriendTableViewCellEX* cell, bool made) {
    // Set at every fill, not only for new cells, because a reused cell may carry the visibility
    // from before the last show. Without a table the buttons count as shown.
    const bool shown = GetTableView() ? GetTableView()->isVisible() : true;
    for (int half = 0; half < ZRKaKaoInvitationFriendTableViewCellEX::kHalves; ++half) {
        gx::ControlButton* select = cell->GetSelectButton(half);
        if (select)
            select->setVisible(shown);
        if (!made)
            continue;
        const unsigned tap = gx::ControlEvent::TapWithoutDrag;
        if (select)
            select->addHandler(this, GX_CONTROL(listFriendlnvitationKaKaoEX::BtnSend), tap);
        if (gx::ControlButton* area = cell->GetTapArea(half))
            area->addHandler(this, GX_CONTROL(listFriendlnvitationKaKaoEX::BtnSendCellBack), tap);
    }
}

void listFriendlnvitationKaKaoEX::show(bool shown) {
    GdTableView* table = GetTableView();
    if (!table)
        return;
    // Only the cells in use are switched here; CellReady sets the others when they come into view.
    for (gx::TableViewCell* cell : table->getCellsInUse())
        if (auto* row = dynamic_cast<ZRKaKaoInvitationFriendTableViewCellEX*>(cell))
            for (int half = 0; half < ZRKaKaoInvitationFriendTableViewCellEX::kHalves; ++half)
                if (gx::ControlButton* select = row->GetSelectButton(half))
                    select->setVisible(shown);
    table->setVisible(shown);
}

ZRKaKaoInvitationFriendTableViewCellEX* listFriendlnvitationKaKaoEX::CellShowing(int index) const {
    GdTableView* table = GetTableView();
    if (!table || index < 0)
        return nullptr;
    // Turns an entry's index into its table row: with two halves, index 5 is in row 5 / 2 = 2.
    const size_t row = static_cast<size_t>(index) / ZRKaKaoInvitationFriendTableViewCellEX::kHalves;
    for (gx::TableViewCell* cell : table->getCellsInUse())
        if (cell->getIdx() == row)
            return dynamic_cast<ZRKaKaoInvitationFriendTableViewCellEX*>(cell);
    return nullptr;
}

ZRKaKaoInvitationFriendTableViewCellEX* listFriendlnvitationKaKaoEX::CellOf(gx::Ref* sender) const {
    // The sender is a button somewhere inside a cell, so the parents are climbed until a cell is
    // met. A sender that is no node gives null.
    for (auto* node = dynamic_cast<gx::Node*>(sender); node; node = node->getParent())
        if (auto* cell = dynamic_cast<ZRKaKaoInvitationFriendTableViewCellEX*>(node))
            return cell;
    return nullptr;
}

// ---- selecting -------------------------------------------------------------

void listFriendlnvitationKaKaoEX::Select(ZRKaKaoInvitationFriendTableViewCellEX* cell, int half) {
    const int index = cell ? cell->IndexOf(half) : -1;
    // A negative index stands for no entry, and a missing cell also ends up as -1. The return
    // below therefore covers the null cell too, and ShowCheck can use it without another test.
    ST_KaKaoInvitationFriend* entry = index < 0 ? nullptr : Entries().at(static_cast<size_t>(index));
    if (!entry || entry->state != ESNS_STATE_READY)
        return;
    SoundEffect::Player().PlaySE(kSelectSound, false);
    // The choice is kept in the entry and the check mark only mirrors it, so it is not lost when
    // the cell is reused.
    entry->selected = !entry->selected;
    cell->ShowCheck(index, entry->selected);
}

void listFriendlnvitationKaKaoEX::BtnSend(gx::Ref* sender, unsigned) {
    ZRKaKaoInvitationFriendTableViewCellEX* cell = CellOf(sender);
    if (cell)
        Select(cell, cell->HalfOf(sender));
}

void listFriendlnvitationKaKaoEX::BtnSendCellBack(gx::Ref* sender, unsigned) {
    // The tap area stands for the select button of its half.
    BtnSend(sender, gx::ControlEvent::TapWithoutDrag);
}

void listFriendlnvitationKaKaoEX::ResetUserList() {
    // Clears every entry whatever its state, while SelectAll(false) leaves those that are not
    // ready as they are.
    for (ST_KaKaoInvitationFriend* entry : Entries())
        entry->selected = false;
    if (GdTableView* table = GetTableView())
        for (gx::TableViewCell* cell : table->getCellsInUse())
            if (auto* row = dynamic_cast<ZRKaKaoInvitationFriendTableViewCellEX*>(cell))
                for (int half = 0; half < ZRKaKaoInvitationFriendTableViewCellEX::kHalves; ++half)
                    if (gx::Node* check = row->GetCheck(half))
                        check->setVisible(false);
}

void listFriendlnvitationKaKaoEX::SelectAll(bool selected) {
    const auto& entries = Entries();
    // Counted by index because the cells are addressed by position. No limit applies here:
    // SendInviteFriends takes only the first kMaxInvited of the selected.
    for (size_t i = 0; i < entries.size(); ++i) {
        ST_KaKaoInvitationFriend* entry = entries.at(i);
        if (entry->state != ESNS_STATE_READY)
            continue;
        entry->selected = selected;
        if (ZRKaKaoInvitationFriendTableViewCellEX* cell = CellShowing(static_cast<int>(i)))
            cell->ShowCheck(static_cast<int>(i), selected);
    }
}

// ---- pictures --------------------------------------------------------------

void listFriendlnvitationKaKaoEX::RequestKaKaoImage() {
    // The waiting layer goes up before the checks, so each way out that starts no download has to
    // call EndWaiting.
    if (!m_bWaiting) {
        m_bWaiting = true;
        Data()->CreateWatingLayer(nullptr);
    }
    const auto& entries = Entries();
    if (m_pImageDown || entries.empty()) {
        EndWaiting();
        return;
    }
    // -1 means no progress reported yet, so a first report of 0 is not mistaken for a repeat.
    m_nLastDown = -1;
    m_pImageDown = new ZRImageDown(EIMAGE_DOWN_SNSAPPPIC);
    int queued = 0;
    for (size_t i = 0; i < entries.size(); ++i) {
        const SNSFRIEND_DATA& data = entries.at(i)->data;
        // A picture already saved is not fetched again, and an entry without a URL has nothing to
        // fetch.
        if (!data.frd_saveimg.empty() || data.frd_img.empty())
            continue;
        if (!IsWebURL(data.frd_img)) {
            gx::log("listFriendlnvitationKaKaoEX: a picture that is not on the web, not fetched");
            continue;
        }
        // The entry's index travels with the picture, because skipped entries shift the queue. If
        // only entries 0 and 2 are queued, queue position 1 carries index 2.
        m_pImageDown->AddImage(static_cast<unsigned>(i), data.frd_img);
        ++queued;
    }
    // With nothing queued the download is not started at all. In both cases no progress call will
    // end the wait, so it is ended here.
    if (queued == 0 ||
        m_pImageDown->StartImageDown(this, static_cast<ZRImageDown::ProgressFn>(
                                               &listFriendlnvitationKaKaoEX::finish_KaKaoImage)) != 0) {
        m_pImageDown->release();
        m_pImageDown = nullptr;
        EndWaiting();
    }
}

void listFriendlnvitationKaKaoEX::finish_KaKaoImage(ZRImageDown* sender, int done, int total) {
    // The first report already takes the waiting layer down; the other pictures arrive while the
    // list can be used.
    EndWaiting();
    if (!m_pImageDown || sender != m_pImageDown || done == m_nLastDown)
        return;
    const auto& entries = Entries();
    // Handles only what came since the last report. With a total of 5, a first report of 2 covers
    // positions 0 and 1, and a following report of 5 covers 2, 3 and 4.
    for (int i = std::max(m_nLastDown, 0); i < done && i < total; ++i) {
        const PATCHFILE_DATA* queued = m_pImageDown->GetData(i);
        ST_KaKaoInvitationFriend* entry =
            queued && queued->index >= 0 ? entries.at(static_cast<size_t>(queued->index)) : nullptr;
        // The downloader's own name for the picture: a plain name in the folder.
        const std::string name = m_pImageDown->GetFileName(i);
        // A picture that did not arrive leaves frd_saveimg empty, so a later request would queue
        // it again.
        if (!entry || name.empty() || !ZRUTIL::FS_FileExist(ZRUTIL::g_sSNSAppPicDir + name))
            continue;
        // Set before UpdateThumb, which gets only the index and has to find the name in the entry.
        entry->data.frd_saveimg = name;
        if (ZRKaKaoInvitationFriendTableViewCellEX* cell = CellShowing(queued->index))
            cell->UpdateThumb(queued->index);
        // A failed cache write is only logged; the name stays set in the entry.
        if (!g_pDataDB || !g_pDataDB->Kakao_UpdateSaveImg(ZRSQLite::KAKAO_ALLFRIEND, &entry->data))
            gx::log("listFriendlnvitationKaKaoEX: a saved picture is not in the friend cache");
    }
    m_nLastDown = done;
    if (done >= total) {
        // Inside the downloader's own call: it goes at the end of the frame.
        m_pImageDown->autorelease();
        m_pImageDown = nullptr;
    }
}

// ---- inviting --------------------------------------------------------------

void listFriendlnvitationKaKaoEX::SendInviteFriends() {
    SoundEffect::Player().PlaySE(0, false);
    // Keys left from an invitation that was declined or broken off must not join this one.
    m_vecInvited.clear();
    m_strInvitedNick.clear();
    for (ST_KaKaoInvitationFriend* entry : Entries()) {
        // The first kMaxInvited selected entries in list order are taken; the rest stay selected.
        if (m_vecInvited.size() >= kMaxInvited)
            break;
        if (!entry->selected)
            continue;
        m_vecInvited.push_back(entry->data.frd_playerkey);
        // Ends up as the last nick collected, but is used only when there is exactly one, so it is
        // that friend's.
        m_strInvitedNick = entry->data.frd_nick;
    }
    if (m_vecInvited.empty())
        return;
    const std::string text =
        m_vecInvited.size() == 1 ? FriendBoxes::Named(3733, m_strInvitedNick) : FriendBoxes::Text(3829);
    if (layerMsgBox* box = FriendBoxes::Ask(3556, text, 3504, 3505))
        box->SetEvent(this, gx::ControlEvent::TouchDown,
                      GX_CONTROL(listFriendlnvitationKaKaoEX::MsgBox_AskInviteFriends));
}

void listFriendlnvitationKaKaoEX::MsgBox_AskInviteFriends(gx::Ref*, unsigned) {
    if (m_vecInvited.empty())
        return;
    // A token fetched earlier is used again, and the invitation opens without a request.
    if (!FacebookInterface::s_AppAccessToken.empty()) {
        OpenInvitation();
        return;
    }
    if (FacebookGraph::TokenRequestURL().empty()) {
        gx::log("listFriendlnvitationKaKaoEX: no app token and no way to ask for one");
        Data()->RequestErrorRetryMsg();
        return;
    }
    // The wait lasts until RequestAppTokenCallBack, which takes the layer down whether or not a
    // token came.
    if (!m_bWaiting) {
        m_bWaiting = true;
        Data()->CreateWatingLayer(nullptr);
    }
    FacebookInterface::CheckAppTokenAndSendInvite(
        this, GX_HTTP_RESPONSE(listFriendlnvitationKaKaoEX::RequestAppTokenCallBack), nullptr);
}

void listFriendlnvitationKaKaoEX::RequestAppTokenCallBack(gx::HttpClient*, gx::HttpResponse* response) {
    if (!m_pScreen)
        return; // the screen went meanwhile
    // Not needed on the return above, because Detach has already ended the wait.
    EndWaiting();
    std::string token;
    if (!response || !response->isSucceed() ||
        !FacebookGraph::AppTokenOf(response->getResponseData(), token)) {
        gx::log("listFriendlnvitationKaKaoEX: the app token did not come (HTTP %ld)",
                response ? response->getResponseCode() : 0L);
        Data()->RequestErrorRetryMsg();
        return;
    }
    // Kept in the shared static, so the next confirmation goes straight to OpenInvitation.
    FacebookInterface::s_AppAccessToken = token;
    OpenInvitation();
}

std::string listFriendlnvitationKaKaoEX::InvitationText() const {
    std::string ids;
    for (const std::string& key : m_vecInvited) {
        // A copy is stripped of the prefix: m_vecInvited must keep the full keys, which the report
        // sends and finish_InviteSet compares.
        std::string id = key;
        ZRUTIL::ReplaceString(id, FacebookInterface::kKeyPrefix, "");
        ids += (ids.empty() ? "" : ",") + id;
    }
    // Fields and values alternate, parted by semicolons, with the ids parted by commas: two
    // friends 11 and 22 begin as "to;11,22;message;".
    return "to;" + ids + ";message;" + FriendBoxes::Text(2701) + ";app_token;" +
           FacebookInterface::s_AppAccessToken;
}

void listFriendlnvitationKaKaoEX::OpenInvitation() {
    // Set before the call, so that this list is already the sender when the invitation goes out.
    FacebookInterface::s_sender = static_cast<gx::Ref*>(this);
    FacebookInterface::sendInvite(InvitationText());
}

void listFriendlnvitationKaKaoEX::InviteNotSent() {
    gx::log("listFriendlnvitationKaKaoEX: the invitation did not go out; nothing is reported");
    // With no keys left, RequestKaKaoInviteSet returns without a report. The entries keep their
    // state and selection, so the player can invite them again.
    m_vecInvited.clear();
}

void listFriendlnvitationKaKaoEX::RequestKaKaoInviteSet() {
    if (m_vecInvited.empty() || !m_pScreen)
        return;
    std::string keys;
    // The full keys are joined by a bar, with none before the first: "a|b".
    for (const std::string& key : m_vecInvited)
        keys += (keys.empty() ? "" : "|") + key;
    // m_vecInvited is left as it is on failure, so BtnRetryReport sends the same keys.
    if (!m_Request.Send(kReportPath, ZRFormBody().add("fm_playerkey", keys),
                        GX_CALLO(listFriendlnvitationKaKaoEX::finish_InviteSet)))
        // In place of the busy box: the report can be sent again.
        Data()->RequestErrorRetryMsg(this, GX_CONTROL(listFriendlnvitationKaKaoEX::BtnRetryReport),
                                     gx::ControlEvent::TouchDown);
}

void listFriendlnvitationKaKaoEX::BtnRetryReport(gx::Ref*, unsigned) {
    RequestKaKaoInviteSet();
}

void listFriendlnvitationKaKaoEX::finish_InviteSet(gx::Ref* sender) {
    // Taken as it is, because results other than 1 are told apart below.
    const ZRReply reply = m_Request.TakeAsIs(sender);
    ZRGameData* data = Data();
    int result = 0;
    if (!reply || !reply.Read("result", result)) {
        gx::log("listFriendlnvitationKaKaoEX: no usable reply to the invitation report");
        data->RequestErrorRetryMsg(this, GX_CONTROL(listFriendlnvitationKaKaoEX::BtnRetryReport),
                                   gx::ControlEvent::TouchDown);
        return;
    }
    // Tested before the general check, which would otherwise show this result as an error.
    if (result == kAllInvited) {
        FriendBoxes::Tell(18, FriendBoxes::Text(980), 205);
        return;
    }
    if (result != 1) {
        data->RequestErrorData(result);
        return;
    }
    std::string nick;
    const auto& entries = Entries();
    for (size_t i = 0; i < entries.size(); ++i) {
        ST_KaKaoInvitationFriend* entry = entries.at(i);
        if (!Invited(m_vecInvited, entry->data.frd_playerkey))
            continue;
        // The state is changed before the screen is asked to update its count. Select and
        // SelectAll pass the entry over from now on.
        entry->state = ESNS_STATE_SENT;
        entry->selected = false;
        nick = entry->data.frd_nick;
        if (m_pScreen)
            m_pScreen->UpdateInviteFriendCount();
        if (ZRKaKaoInvitationFriendTableViewCellEX* cell = CellShowing(static_cast<int>(i))) {
            cell->UpdateState(static_cast<int>(i));
            cell->ShowCheck(static_cast<int>(i), false);
        }
    }
    // With one key, nick was set by the single match in the loop above. The size is read before
    // the keys are cleared.
    if (m_vecInvited.size() == 1)
        FriendBoxes::Tell(18, FriendBoxes::Named(3734, nick), 19);
    else
        FriendBoxes::Tell(18, FriendBoxes::Text(3830), 19);
    m_vecInvited.clear();
}
