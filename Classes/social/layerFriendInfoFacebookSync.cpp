// layerFriendInfoFacebook: the synchronisation of the Facebook friends with
// the game server, states 0 to 5 (see the header).

#include "social/layerFriendInfoFacebook.h"

#include "ZRUTIL.h"
#include "data/ZRGameData.h"
#include "data/ZRSQLite.h"
#include "network/ZRFormBody.h"
#include "platform/FacebookGraph.h"
#include "platform/FacebookInterface.h"
#include "social/FriendReplyRows.h"
#include "social/ST_ZRFriend.h"
#include "social/listFriendlnfoKaKao.h"
#include "ui/ZR_Actions.h"
#include "ui/layerMsgBox.h"

#include "gx/core/Log.h"
#include "gx/net/HttpResponse.h"
#include "gx/ui/ControlEvent.h"

#include <algorithm>
#include <cjson/cJSON.h>
#include <memory>

namespace {

using Json = std::unique_ptr<cJSON, decltype(&cJSON_Delete)>;

ZRGameData* Data() {
    return ZRGameData::GetInst();
}

// What a Graph request gave: nothing usable, an "error" answer, or a JSON object.
enum EGRAPH { EGRAPH_NONE, EGRAPH_ERROR, EGRAPH_OK };

// The body as JSON; a 2xx status with an object, or any object with an
// "error" member (the Graph API answers its refusals with a 4xx status).
EGRAPH ReadGraph(const gx::HttpResponse* response, Json& json) {
    if (!response)
        return EGRAPH_NONE;
    const std::string& body = response->getResponseData();
    // The length is passed along, so the parser does not depend on a terminating zero. The
    // caller's Json owns the parsed tree and must outlive the reading of it.
    json.reset(cJSON_ParseWithLength(body.data(), body.size()));
    // A failed parse leaves a null pointer, which cJSON_IsObject answers with false, so broken
    // text, an array and a bare number all end here.
    if (!cJSON_IsObject(json.get()))
        return EGRAPH_NONE;
    // This test comes before the status test: a refusal with a 4xx status must come out as
    // EGRAPH_ERROR, which state 1 counts, and not as EGRAPH_NONE.
    if (ZRReply(json.get()).Has("error"))
        return EGRAPH_ERROR;
    return response->isSucceed() ? EGRAPH_OK : EGRAPH_NONE;
}

bool Contains(const std::vector<std::string>& list, const std::string& value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

} // namespace

// ---- the chain -------------------------------------------------------------

void layerFriendInfoFacebook::CreateFriendFacebook() {
    // The list is made before the early returns, so it exists by the time ShowFriendsWhoPlay uses
    // it without a null check.
    if (!m_pFriendList)
        m_pFriendList = new listFriendlnfoKaKao(this);
    ZRGameData* data = Data();
    if (!data->IsKaKaoID()) {
        BuildLinkPanel();
        return;
    }
    if (data->m_bFacebookFriendSynced) {
        RunStep(ESYNC_FRIEND_LIST);
        return;
    }
    // A token of 10 characters still leads to the login, one of 11 starts the chain. On this path
    // nothing is marked as syncing and the bar is not locked.
    if (FacebookInterface::s_accessToken.size() < kMinTokenLength) {
        // A new login first; it does not come back here: the chain runs when
        // the screen is opened again.
        gx::log("layerFriendInfoFacebook: no usable access token; the Facebook login starts");
        FacebookInterface::Checklogin(0, nullptr, this);
        return;
    }
    RunStep(ESYNC_APP_FRIENDS);
}

void layerFriendInfoFacebook::RunStep(int state) {
    // From here on the retry button belongs to the synchronisation, even if an invitation request
    // had claimed it earlier.
    m_bRetryInvite = false;
    // The state is stored before the request starts, because the Graph replies are checked against
    // it and RequestRetry repeats whatever it names.
    m_nSyncState = state;
    // Reaching the end sends nothing and leaves the bar and the waiting layer as they are.
    if (state == ESYNC_DONE) {
        m_bSyncing = false;
        return;
    }
    // Both marks are set before the dispatch, since a request can fail inside the call, for
    // example on an unusable id. StepFailed then undoes them; set afterwards, they would leave the
    // bar locked with nothing under way.
    m_bSyncing = true;
    LockBar(true);
    switch (state) {
    case ESYNC_APP_FRIENDS:
        RequestAppFriend();
        break;
    case ESYNC_ALL_FRIENDS:
        RequestFriendFromFacebook();
        break;
    case ESYNC_SERVER_FRIENDS:
        RequestGetFacebookAppFriend();
        break;
    case ESYNC_UPDATE:
        RequestUpdateServerFacebookAppFriend();
        break;
    case ESYNC_FRIEND_LIST:
        RequestFacebookFriendList();
        break;
    default:
        break;
    }
}

void layerFriendInfoFacebook::RequestRetry(gx::Ref*, unsigned) {
    // The box can outlive the screen's time in the scene, so a press that arrives then does
    // nothing.
    if (!isRunning())
        return;
    if (m_bRetryInvite) {
        RequestInviteInfo();
        return;
    }
    // The chain resumes at the step that failed: after a failure in state 2 the two Graph requests
    // are not repeated.
    if (m_nSyncState != ESYNC_DONE)
        RunStep(m_nSyncState);
}

// m_nSyncState is left alone on purpose of the retry, which reads it to know the step to run
// again.
void layerFriendInfoFacebook::StepFailed() {
    m_bSyncing = false;
    EndChainWaiting();
    LockBar(false);
}

void layerFriendInfoFacebook::ShowChainWaiting() {
    // The flag pairs one CreateWatingLayer with one RemoveWatingLayer, however many steps ask for
    // the layer in a row.
    if (m_bChainWaiting)
        return;
    m_bChainWaiting = true;
    Data()->CreateWatingLayer(nullptr);
}

void layerFriendInfoFacebook::EndChainWaiting() {
    // Without a layer put up by ShowChainWaiting nothing is removed, so the call can be made at
    // any point of the chain.
    if (!m_bChainWaiting)
        return;
    m_bChainWaiting = false;
    Data()->RemoveWatingLayer();
}

bool layerFriendInfoFacebook::SendStep(const char* path, const ZRFormBody& body, gx::ObjectFn finish) {
    // The request puts its own waiting layer up.
    EndChainWaiting();
    // When the request is accepted, the bar stays locked and m_bSyncing stays set until the reply
    // is handled.
    if (SendRequest(path, body, finish))
        return true;
    StepFailed();
    // The busy box's button tries the step again.
    if (layerMsgBox::s_playerMsgBox)
        layerMsgBox::s_playerMsgBox->SetEvent(this, gx::ControlEvent::TouchDown,
                                              GX_CONTROL(layerFriendInfoFacebook::RequestRetry));
    return false;
}

// An empty result means that the chain has been stopped and a box shown, so callers just return.
// States 2 and 3 pass false and state 4 passes true for the retry on a refusal; an unusable reply
// offers the retry in every state.
ZRReply layerFriendInfoFacebook::TakeStep(gx::Ref* sender, bool retryOnRefusal) {
    const ZRReply reply = TakeReplyAsIs(sender);
    ZRGameData* data = Data();
    int result = 0;
    if (!reply || !reply.Read("result", result)) {
        gx::log("layerFriendInfoFacebook: state %d: no usable reply", m_nSyncState);
        // The chain is wound down before the box goes up, so the box does not appear together with
        // the chain's own waiting layer.
        StepFailed();
        data->RequestErrorRetryMsg(this, GX_CONTROL(layerFriendInfoFacebook::RequestRetry),
                                   gx::ControlEvent::TouchDown);
        return ZRReply();
    }
    // Any result other than 1 counts as a refusal, and its code goes on to the box.
    if (result != 1) {
        gx::log("layerFriendInfoFacebook: state %d: refused (%d)", m_nSyncState, result);
        StepFailed();
        if (retryOnRefusal)
            data->RequestErrorData(result, this, GX_CONTROL(layerFriendInfoFacebook::RequestRetry),
                                   gx::ControlEvent::TouchDown);
        else
            data->RequestErrorData(result);
        return ZRReply();
    }
    return reply;
}

std::string layerFriendInfoFacebook::GraphFacebookID() const {
    if (FacebookGraph::IsPlainID(FacebookInterface::s_facebookID))
        return FacebookInterface::s_facebookID;
    // The login of an earlier run left only the player key.
    const std::string& key = Data()->m_UserLocal.user_udid;
    const std::string prefix = FacebookInterface::kKeyPrefix;
    // rfind with position 0 tests for "starts with": a key made of the prefix and 12345 gives
    // 12345, while a key with the prefix further in gives an empty string.
    const std::string id = key.rfind(prefix, 0) == 0 ? key.substr(prefix.size()) : std::string();
    // An id that is not plain becomes empty too, which RequestFriendFromFacebook takes as a failed
    // step.
    return FacebookGraph::IsPlainID(id) ? id : std::string();
}

// ---- state 0: the app's players --------------------------------------------

void layerFriendInfoFacebook::RequestAppFriend() {
    ShowChainWaiting();
    const std::string app = FacebookInterface::getFacebookAppID();
    // The id becomes part of the request's path, so it is checked before the URL is put together.
    if (!FacebookGraph::IsPlainID(app)) {
        gx::log("layerFriendInfoFacebook: no usable app id");
        StepFailed();
        Data()->RequestErrorRetryMsg(this, GX_CONTROL(layerFriendInfoFacebook::RequestRetry),
                                     gx::ControlEvent::TouchDown);
        return;
    }
    // The URL carries the token: it goes to the request only.
    FacebookInterface::SendHttpRequest(
        FacebookGraph::Graph(app +
                             "/scores?access_token=" + ZRFormBody::Encode(FacebookInterface::s_accessToken)),
        this, GX_HTTP_RESPONSE(layerFriendInfoFacebook::finish_RequestAppFriend), nullptr);
}

void layerFriendInfoFacebook::finish_RequestAppFriend(gx::HttpClient*, gx::HttpResponse* response) {
    // The state is compared as well, so a reply that belongs to another step than the current one
    // changes nothing.
    if (!isRunning() || m_nSyncState != ESYNC_APP_FRIENDS)
        return; // the screen left meanwhile
    // Cleared before the reply is judged, so that a retry starts from an empty list and adds no id
    // twice.
    m_vecAppUserID.clear();
    Json json(nullptr, cJSON_Delete);
    // An error answer and an unusable one are treated alike here; the count of refusals that ends
    // the retries belongs to state 1.
    if (ReadGraph(response, json) != EGRAPH_OK) {
        gx::log("layerFriendInfoFacebook: the app's players did not come (HTTP %ld)",
                response ? response->getResponseCode() : 0L);
        StepFailed();
        Data()->RequestErrorRetryMsg(this, GX_CONTROL(layerFriendInfoFacebook::RequestRetry),
                                     gx::ControlEvent::TouchDown);
        return;
    }
    // Rows without a "user" object are passed over. The ids collected here decide in
    // SortFacebookFriends which friends already play.
    for (const ZRReply score : ZRReply(json.get()).List("data")) {
        const ZRReply user = score.Object("user");
        if (user)
            m_vecAppUserID.push_back(user.Text("id", "default"));
    }
    RunStep(ESYNC_ALL_FRIENDS);
}

// ---- state 1: all Facebook friends -----------------------------------------

void layerFriendInfoFacebook::RequestFriendFromFacebook() {
    // In an unbroken chain the layer is still up from state 0 and this does nothing. It matters on
    // a retry, because StepFailed has taken the layer down.
    ShowChainWaiting();
    const std::string id = GraphFacebookID();
    if (id.empty()) {
        gx::log("layerFriendInfoFacebook: no usable Facebook id");
        StepFailed();
        Data()->RequestErrorRetryMsg(this, GX_CONTROL(layerFriendInfoFacebook::RequestRetry),
                                     gx::ControlEvent::TouchDown);
        return;
    }
    FacebookInterface::SendHttpRequest(
        FacebookGraph::Graph(id + "?fields=friends.fields(name,picture)&access_token=" +
                             ZRFormBody::Encode(FacebookInterface::s_accessToken)),
        this, GX_HTTP_RESPONSE(layerFriendInfoFacebook::finish_RequestFriendFromFacebook), nullptr);
}

void layerFriendInfoFacebook::finish_RequestFriendFromFacebook(gx::HttpClient*, gx::HttpResponse* response) {
    if (!isRunning() || m_nSyncState != ESYNC_ALL_FRIENDS)
        return;
    Json json(nullptr, cJSON_Delete);
    const EGRAPH got = ReadGraph(response, json);
    if (got != EGRAPH_OK) {
        gx::log("layerFriendInfoFacebook: the Facebook friends did not come (HTTP %ld%s)",
                response ? response->getResponseCode() : 0L, got == EGRAPH_ERROR ? ", an error answer" : "");
        StepFailed();
        // Error answers alone are counted, not failed transfers. With a limit of 3, the first
        // three still offer the retry and the fourth shows the box without it.
        if (got == EGRAPH_ERROR && ++m_nGraphErrors > kGraphErrorRetries) {
            // The Graph API keeps refusing: no retry is offered any more.
            Data()->RequestErrorRetryMsg();
            return;
        }
        Data()->RequestErrorRetryMsg(this, GX_CONTROL(layerFriendInfoFacebook::RequestRetry),
                                     gx::ControlEvent::TouchDown);
        return;
    }
    // The order is fixed: the cache refresh compares the table with the lists that the sort has
    // just filled, and may copy saved picture names into them.
    SortFacebookFriends(ZRReply(json.get()).Object("friends"));
    RefreshAllFriendCache();
    Data()->OpenDBSNSFriend();
    RunStep(ESYNC_SERVER_FRIENDS);
}

void layerFriendInfoFacebook::SortFacebookFriends(const ZRReply& friends) {
    ZRGameData* data = Data();
    // Both lists are emptied first, so a repeated step does not list a friend twice. A reply
    // without friends leaves them empty.
    data->m_pZRKaKaoFriendList->clear();
    data->m_pZRAppKaKaoFriendList->clear();
    for (const ZRReply entry : friends.List("data")) {
        std::string name, id;
        // An entry needs both a name and an id; one that lacks either is skipped and the rest of
        // the list goes on.
        if (!entry.Read("name", name) || !entry.Read("id", id))
            continue;
        // The id goes into a player key, the invitation text and Graph paths.
        if (!FacebookGraph::IsPlainID(id)) {
            gx::log("layerFriendInfoFacebook: a Facebook friend with an unusable id, left out");
            continue;
        }
        SNSFRIEND_DATA record;
        // The key is the prefix followed by the id, the same form that GraphFacebookID takes
        // apart.
        record.frd_playerkey = FacebookInterface::kKeyPrefix + id;
        record.frd_nick = name;
        record.frd_friendnick = name;
        record.frd_img = entry.Object("picture").Object("data").Text("url");
        // The comparison uses the bare id, since the list from state 0 holds ids without the key
        // prefix.
        if (Contains(m_vecAppUserID, id))
            data->m_pZRAppKaKaoFriendList->pushBack(
                new ST_AppKaKaoFriend(record, nullptr, 0, 0, ESNS_STATE_READY));
        else
            data->m_pZRKaKaoFriendList->pushBack(new ST_KaKaoInvitationFriend(record, ESNS_STATE_READY));
    }
}

// Compares the stored rows with the invitable friends and rewrites the whole table when something
// differs. Even without a rewrite it carries the saved picture names over to the new entries.
void layerFriendInfoFacebook::RefreshAllFriendCache() {
    if (!g_pDataDB)
        return;
    ZRGameData* data = Data();
    std::vector<SNSFRIEND_DATA> cached;
    g_pDataDB->Kakao_GetFriend(ZRSQLite::KAKAO_ALLFRIEND, cached);
    // The sizes reveal a plain addition: with 10 rows stored and 11 friends now, each stored row
    // may still be found below. An empty table counts as changed as well.
    bool changed = cached.empty() || cached.size() != data->m_pZRKaKaoFriendList->size();
    for (const SNSFRIEND_DATA& old : cached) {
        ST_KaKaoInvitationFriend* found = nullptr;
        for (ST_KaKaoInvitationFriend* entry : *data->m_pZRKaKaoFriendList)
            if (entry->data.frd_playerkey == old.frd_playerkey)
                found = entry;
        // A stored friend who is no longer on the list. This also catches one friend gone and
        // another added, where the sizes are equal.
        if (!found) {
            changed = true;
            continue;
        }
        if (found->data.frd_nick != old.frd_nick)
            changed = true;
        // Without a saved picture there is no file to keep or delete, so a different URL merely
        // marks the table as changed.
        if (old.frd_saveimg.empty()) {
            changed = changed || found->data.frd_img != old.frd_img;
            continue;
        }
        // The fresh record comes from the Graph reply and knows no saved file. Without this copy,
        // a rewrite caused by some other friend would lose the picture's name.
        if (found->data.frd_img == old.frd_img) {
            found->data.frd_saveimg = old.frd_saveimg;
            continue;
        }
        // A new picture: the old one goes, by a name that stays in its folder.
        if (ZRUTIL::IsSafeFileName(old.frd_saveimg))
            ZRUTIL::FS_Delete(ZRUTIL::g_sSNSAppPicDir + old.frd_saveimg);
        else
            gx::log("layerFriendInfoFacebook: a cached picture name that is no file name, not deleted");
        // The new record's saved name stays empty, so the rewritten row does not point to the old
        // picture.
        changed = true;
    }
    if (!changed)
        return;
    // The table is emptied before the rows are added, so friends who have left the list do not
    // linger in it.
    g_pDataDB->Kakao_DeleteAll(ZRSQLite::KAKAO_ALLFRIEND);
    for (ST_KaKaoInvitationFriend* entry : *data->m_pZRKaKaoFriendList)
        g_pDataDB->Kakao_AddFriend(ZRSQLite::KAKAO_ALLFRIEND, entry->data);
}

// ---- state 2: the game server's Facebook friends ---------------------------

void layerFriendInfoFacebook::RequestGetFacebookAppFriend() {
    SendStep(kFriendDataPath, {}, GX_CALLO(layerFriendInfoFacebook::finish_GetFacebookAppFriend));
}

void layerFriendInfoFacebook::finish_GetFacebookAppFriend(gx::Ref* sender) {
    // A refusal shows its box without the retry here, unlike an unusable reply.
    const ZRReply reply = TakeStep(sender, false);
    if (!reply)
        return;
    ZRGameData* data = Data();
    gx::RefVector<ST_AppKaKaoFriend> known;
    for (const ZRReply entry : reply.List("frd_count", "frd_data")) {
        SNSFRIEND_DATA record;
        record.frd_playerkey = entry.Text("playerkey");
        record.frd_date = entry.Int("gift_time");
        known.pushBack(new ST_AppKaKaoFriend(record, nullptr, 0, 0, ESNS_STATE_READY));
    }
    data->m_bFacebookFriendSynced = true;
    // Both sides must be empty to stop here. If the server still knows friends but the Graph API
    // names none who play, the chain goes on so that the removals can be sent.
    if (data->m_pZRAppKaKaoFriendList->empty() && known.empty()) {
        // Nobody plays: nothing to tell the server.
        gx::log("layerFriendInfoFacebook: synchronised: no friend plays, %zu to invite",
                data->m_pZRKaKaoFriendList->size());
        // The chain's waiting layer needs no removal on this path, because SendStep took it down
        // before the request went out.
        m_nSyncState = ESYNC_DONE;
        m_bSyncing = false;
        LockBar(false);
        BuildNoFriendPanel();
        return;
    }
    // The next step relies on the data.state values of the list: 3 for a friend to add, 0 for one
    // to remove.
    data->SyncAppFriend(known);
    m_nSyncState = ESYNC_UPDATE;
    // The layer covers the delay until the next request. The bar stays locked meanwhile and
    // m_bSyncing stays true.
    ShowChainWaiting();
    ZR_Actions::DelayTime(this, kUpdateDelay, this,
                          GX_CALL(layerFriendInfoFacebook::RequestUpdateServerFacebookAppFriend));
}

// ---- state 3: the additions and removals -----------------------------------

void layerFriendInfoFacebook::RequestUpdateServerFacebookAppFriend() {
    // The delay action calls this method directly and not through RunStep, so the state is set
    // here too.
    m_nSyncState = ESYNC_UPDATE;
    std::string added, removed;
    // Each key is followed by a bar, the last one included. With A in state 3, B in state 0 and C
    // in state 4, the strings are "A|" and "B|", and C is in neither.
    for (ST_AppKaKaoFriend* entry : *Data()->m_pZRAppKaKaoFriendList) {
        if (entry->data.state == 3)
            added += entry->data.frd_playerkey + "|";
        else if (entry->data.state == 0)
            removed += entry->data.frd_playerkey + "|";
    }
    // With nothing to report the server is not asked, but the cache is still refreshed and the
    // list emptied, just as after a successful update.
    if (added.empty() && removed.empty()) {
        RefreshAppFriendCache();
        Data()->m_pZRAppKaKaoFriendList->clear();
        RunStep(ESYNC_FRIEND_LIST);
        return;
    }
    SendStep(kFriendUpdatePath, ZRFormBody().add("fm_addfrd", added).add("fm_delfrd", removed),
             GX_CALLO(layerFriendInfoFacebook::finish_UpdateServerFacebookAppFriend));
}

void layerFriendInfoFacebook::finish_UpdateServerFacebookAppFriend(gx::Ref* sender) {
    // On a failure the list is left untouched, so a retry can build the same two strings from it
    // again.
    if (!TakeStep(sender, false))
        return;
    // This must come before the clear below, because the cache rows are taken from that list.
    RefreshAppFriendCache();
    Data()->m_pZRAppKaKaoFriendList->clear();
    // Set before the delay, so that the state already names the list request while the screen
    // waits for it.
    m_nSyncState = ESYNC_FRIEND_LIST;
    ShowChainWaiting();
    ZR_Actions::DelayTime(this, kListDelay, this,
                          GX_CALL(layerFriendInfoFacebook::RequestFacebookFriendList));
}

void layerFriendInfoFacebook::RefreshAppFriendCache() {
    if (!g_pDataDB)
        return;
    ZRGameData* data = Data();
    // The friends who play as the game server now knows them; a saved
    // picture of the cache stays with its friend while the URL is the same.
    std::vector<SNSFRIEND_DATA> rows;
    for (ST_AppKaKaoFriend* entry : *data->m_pZRAppKaKaoFriendList) {
        // Friends in state 3, just added, and in state 4 go into the cache; those in state 0, just
        // reported as removed, are left out.
        if (entry->data.state != 3 && entry->data.state != 4)
            continue;
        SNSFRIEND_DATA row = entry->data;
        // When the URL has changed, the saved name is not taken over, since that file shows the
        // earlier picture.
        if (const SNSFRIEND_DATA* old = data->GetSNSFriend(row.frd_playerkey))
            if (old->frd_img == row.frd_img)
                row.frd_saveimg = old->frd_saveimg;
        rows.push_back(row);
    }
    // This table is rewritten each time without a comparison. All rows have been collected by now,
    // so the old records are no longer needed; with no rows the table ends up empty.
    g_pDataDB->Kakao_DeleteAll(ZRSQLite::KAKAO_APPFRIEND);
    for (SNSFRIEND_DATA& row : rows)
        g_pDataDB->Kakao_AddFriend(ZRSQLite::KAKAO_APPFRIEND, row);
    data->OpenDBSNSFriend();
}

// ---- state 4: the friends who play -----------------------------------------

void layerFriendInfoFacebook::RequestFacebookFriendList() {
    m_nSyncState = ESYNC_FRIEND_LIST;
    SendStep(kFriendListPath, {}, GX_CALLO(layerFriendInfoFacebook::finish_FacebookFriendList));
}

void layerFriendInfoFacebook::finish_FacebookFriendList(gx::Ref* sender) {
    // A refusal offers the retry here as well, so the player can ask for the list again without
    // opening the screen anew.
    const ZRReply reply = TakeStep(sender, true);
    if (!reply)
        return;
    ZRGameData* data = Data();
    // The time is read once, so all entries of the reply are judged against the same moment.
    const long now = data->m_GlobalTimer.NowTime();
    data->m_pZRAppKaKaoFriendList->clear();
    for (const ZRReply entry : reply.List("frd_count", "frd_data")) {
        ZRCardData* card = FriendReplyRows::LeaderCard(entry);
        if (!card)
            continue; // no leader card: not listed
        SNSFRIEND_DATA record;
        record.frd_nick = entry.Text("frd_nick");
        record.frd_date = entry.Int("gift_time");
        record.frd_playerkey = entry.Text("frd_playerkey");
        ESNS_INVITATION_STATE state = ESNS_STATE_READY;
        // A block takes precedence over the gift time. For the others the limit is exclusive: a
        // gift sent exactly kGiftInterval ago leaves the friend ready for the next one.
        if (entry.Yes("block_yn"))
            state = ESNS_STATE_BLOCKED;
        else if (now - record.frd_date < ST_ZRFriend::kGiftInterval)
            state = ESNS_STATE_SENT; // a gift time ahead of the clock too
        // The entry takes over a reference of its own.
        card->retain();
        data->m_pZRAppKaKaoFriendList->pushBack(new ST_AppKaKaoFriend(
            record, card, entry.Int("mem_lvl"), entry.Long("last_connect_time"), state));
    }
    m_nSyncState = ESYNC_DONE;
    m_bSyncing = false;
    // SendStep has normally ended this layer already, and then the call does nothing.
    EndChainWaiting();
    LockBar(false);
    ShowFriendsWhoPlay();
}

void layerFriendInfoFacebook::ShowFriendsWhoPlay() {
    const size_t count = Data()->m_pZRAppKaKaoFriendList->size();
    gx::log("layerFriendInfoFacebook: synchronised: %zu friends play, %zu to invite", count,
            Data()->m_pZRKaKaoFriendList->size());
    // With nobody to show, no table is created and the panel takes its place.
    if (count == 0) {
        BuildNoFriendPanel();
        return;
    }
    // The reply may arrive while the invitation tab is showing, whose count must not be
    // overwritten. The table is created regardless, but stays hidden until its tab is the current
    // one.
    if (m_eTab == ETAB_KIND_FACEBOOK_FRIEND)
        ShowCount(count);
    m_pFriendList->CreateTableView(this, 0, -54, gx::Size(600, 467), gx::Size(600, 130));
    m_pFriendList->show(m_eTab == ETAB_KIND_FACEBOOK_FRIEND);
}
