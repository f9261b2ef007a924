// FacebookInterface: the cache of friends' pictures. A friend's picture is
// saved as <id>.jpg in the friend-picture folder (the image loader reads a
// picture by its content, so the name need not follow the URL's extension),
// an app friend's under the picture name of its URL (ZRImageDown::PictureName)
// in the app-friend folder. The saving runs on a downloader's worker.

#include "platform/FacebookInterface.h"

#include "AppGlobals.h"
#include "ZRUTIL.h"
#include "data/ZRGameData.h"
#include "data/ZRReply.h"
#include "data/ZRSQLite.h"
#include "network/ZRImageDown.h"
#include "platform/FacebookGraph.h"
#include "platform/IFBridge.h"

#include "gx/core/Log.h"
#include "gx/net/HttpRequest.h"
#include "gx/net/HttpResponse.h"
#include "gx/scene/Sprite.h"
#include "gx/texture/TextureCache.h"

#include <algorithm>
#include <map>

namespace {

using namespace FacebookGraph;

std::string FriendPictureName(const std::string& id) {
    return id + ".jpg";
}

// "." or "..", also with percent-encoded dots ("%2e").
bool IsDotPart(const std::string& part) {
    std::string dots;
    for (size_t i = 0; i < part.size(); ++i) {
        if (part.compare(i, 3, "%2e") == 0 || part.compare(i, 3, "%2E") == 0) {
            dots += '.';
            i += 2;
        } else {
            dots += part[i];
        }
    }
    return dots == "." || dots == "..";
}

// An http or https URL without blanks, control characters or backslashes
// whose path has no "." or ".." part: nothing in it can steer where the
// picture goes.
bool IsPictureURL(const std::string& url) {
    size_t start = url.rfind("https://", 0) == 0 ? 8 : url.rfind("http://", 0) == 0 ? 7 : 0;
    if (start == 0)
        return false;
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7f || c == '\\')
            return false;
    const size_t end = url.find_first_of("?#", start);
    const std::string path = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
    size_t at = 0;
    while (at != std::string::npos) {
        size_t slash = path.find('/', at);
        std::string part = path.substr(at, slash == std::string::npos ? std::string::npos : slash - at);
        if (IsDotPart(part))
            return false;
        at = slash == std::string::npos ? slash : slash + 1;
    }
    return true;
}

// The sprite shows the picture file; false when it cannot be loaded.
bool ShowPicture(gx::Sprite* sprite, const std::string& path) {
    if (!sprite || path.empty())
        return false;
    gx::Texture2D* texture = gx::TextureCache::getInstance()->addImage(path);
    if (!texture)
        return false;
    sprite->setTexture(texture);
    sprite->setVisible(true);
    return true;
}

// Takes the sprite off every pending entry but `keep` (null: all of them).
void Detach(gx::Sprite* sprite, const FBUserStruct* keep) {
    if (!sprite)
        return;
    for (auto& [id, entry] : FacebookInterface::s_UserList) {
        if (&entry != keep && entry.sprite == sprite)
            GX_SAFE_RELEASE(entry.sprite);
    }
}

// Makes the sprite the one the entry waits with.
void Wait(FBUserStruct& entry, gx::Sprite* sprite) {
    if (entry.sprite == sprite)
        return;
    GX_SAFE_RETAIN(sprite);
    GX_SAFE_RELEASE(entry.sprite);
    entry.sprite = sprite;
}

// The ids the picture requests in flight ask for, by request URL.
std::map<std::string, std::string> s_asked;

// The id a picture reply answers for (asked of it), or "".
std::string AskedID(const gx::HttpResponse* response) {
    if (!response || !response->getHttpRequest())
        return "";
    auto it = s_asked.find(response->getHttpRequest()->getTag());
    if (it == s_asked.end())
        return "";
    std::string id = it->second;
    s_asked.erase(it);
    return id;
}

// The picture URL of a reply for `id`; false when it has none, or is for another id.
bool PictureOf(const gx::HttpResponse* response, const std::string& id, std::string& url) {
    JsonReply reply = ParseReply(response);
    std::string replyID;
    const ZRReply fields(reply.get());
    if (!fields.Read("id", replyID) || replyID == "default" || replyID != id)
        return false;
    return fields.Object("picture").Object("data").Read("url", url);
}

} // namespace

bool FacebookInterface::getFBUserImage(gx::Ref*, std::string id, gx::Sprite* sprite, bool appFriend) {
    if (id.empty()) {
        Detach(sprite, nullptr);
        return true;
    }
    if (!IsPlainID(id)) {
        gx::log("FacebookInterface: refused picture id");
        return false;
    }
    auto it = s_UserList.find(id);
    if (it != s_UserList.end()) {
        FBUserStruct& entry = it->second;
        if (!entry.path.empty())
            return ShowPicture(sprite, entry.path);
        Detach(sprite, &entry);
        Wait(entry, sprite);
        return false;
    }
    // A sprite asking for another picture no longer waits for the one before.
    Detach(sprite, nullptr);
    const std::string saved = ZRUTIL::g_sSNSPicDir + FriendPictureName(id);
    if (IF_FileExist(saved.c_str()) && ShowPicture(sprite, saved)) {
        s_UserList[id].path = saved;
        return true;
    }
    Wait(s_UserList[id], sprite);
    // The Thai app asks with the app token; without one it asks as the others do.
    std::string url = IsThai() && !g_strFBAppToken.empty()
                          ? Graph("v2.0/" + id + "/?fields=picture,id&access_token=" + g_strFBAppToken)
                          : Graph(id + "/?fields=picture,id");
    s_asked[url] = id;
    SendHttpRequest(url, Instance(),
                    appFriend ? GX_HTTP_RESPONSE(FacebookInterface::RequestUserPictureCallbackFromApp)
                              : GX_HTTP_RESPONSE(FacebookInterface::RequestUserPictureCallback),
                    nullptr);
    return false;
}

bool FacebookInterface::getFBAppUserImage(gx::Ref* target, std::string playerKey, gx::Sprite* sprite) {
    if (playerKey.empty()) {
        Detach(sprite, nullptr);
        return true;
    }
    const std::string prefix = kKeyPrefix;
    std::string id = playerKey.rfind(prefix, 0) == 0 ? playerKey.substr(prefix.size()) : playerKey;
    SNSFRIEND_DATA* friendData = ZRGameData::GetInst()->GetSNSFriend(playerKey);
    if (!friendData)
        return getFBUserImage(target, id, sprite, false);
    if (!friendData->frd_saveimg.empty()) {
        Detach(sprite, nullptr);
        if (ShowPicture(sprite, ZRUTIL::GetResDir(18, friendData->frd_saveimg)))
            return true;
        // The saved picture is gone or unreadable: fetched again.
    }
    return getFBUserImage(target, id, sprite, true);
}

void FacebookInterface::RequestUserPictureCallback(gx::HttpClient*, gx::HttpResponse* response) {
    const std::string id = AskedID(response);
    auto it = s_UserList.find(id);
    if (it == s_UserList.end() || !it->second.path.empty())
        return; // nobody waits for it
    std::string url;
    if (!PictureOf(response, id, url) || !IsPictureURL(url)) {
        gx::log("FacebookInterface: no picture of a friend to fetch (HTTP %ld)",
                response ? response->getResponseCode() : 0L);
        PictureLost(PictureJob{nullptr, id, "", false});
        return;
    }
    StartPictureDown(id, url, FriendPictureName(id), false);
}

void FacebookInterface::RequestUserPictureCallbackFromApp(gx::HttpClient*, gx::HttpResponse* response) {
    const std::string id = AskedID(response);
    auto it = s_UserList.find(id);
    if (it == s_UserList.end() || !it->second.path.empty())
        return;
    std::string url;
    if (!PictureOf(response, id, url) || !IsPictureURL(url)) {
        gx::log("FacebookInterface: no picture of an app friend to fetch (HTTP %ld)",
                response ? response->getResponseCode() : 0L);
        PictureLost(PictureJob{nullptr, id, "", true});
        return;
    }
    const std::string name = ZRImageDown::PictureName(url);
    const std::string path = ZRUTIL::g_sSNSAppPicDir + name;
    if (!IF_FileExist(path.c_str())) {
        StartPictureDown(id, url, name, true);
        return;
    }
    if (SNSFRIEND_DATA* friendData = ZRGameData::GetInst()->GetSNSFriend(kKeyPrefix + id)) {
        friendData->frd_saveimg = name;
        if (!g_pDataDB || !g_pDataDB->Kakao_UpdateFriend(ZRSQLite::KAKAO_APPFRIEND, friendData))
            gx::log("FacebookInterface: the app friend's saved picture was not stored");
    }
    ShowPicture(it->second.sprite, ZRUTIL::GetResDir(18, name));
    GX_SAFE_RELEASE(it->second.sprite);
    s_UserList.erase(it);
}

void FacebookInterface::StartPictureDown(const std::string& id, const std::string& url,
                                         const std::string& name, bool appFriend) {
    auto* down = new ZRImageDown(appFriend ? EIMAGE_DOWN_SNSAPPPIC : EIMAGE_DOWN_SNSPIC);
    down->AddImage(0, url, name);
    if (down->StartImageDown(
            Instance(), static_cast<ZRImageDown::ProgressFn>(&FacebookInterface::PictureDownProgress)) != 0) {
        down->release();
        PictureLost(PictureJob{nullptr, id, name, appFriend});
        return;
    }
    s_pictureJobs.push_back(PictureJob{down, id, name, appFriend});
}

void FacebookInterface::PictureDownProgress(ZRImageDown* sender, int done, int total) {
    if (done < total)
        return;
    auto it = std::find_if(s_pictureJobs.begin(), s_pictureJobs.end(),
                           [sender](const PictureJob& job) { return job.down == sender; });
    if (it == s_pictureJobs.end())
        return;
    PictureJob job = *it;
    s_pictureJobs.erase(it);
    // The downloader is inside this call: it goes at the end of the frame.
    job.down->autorelease();
    const std::string folder = job.appFriend ? ZRUTIL::g_sSNSAppPicDir : ZRUTIL::g_sSNSPicDir;
    if (sender->GetFileName(0) == job.name && IF_FileExist((folder + job.name).c_str()))
        PictureSaved(job);
    else
        PictureLost(job);
}

void FacebookInterface::PictureSaved(const PictureJob& job) {
    auto it = s_UserList.find(job.id);
    if (job.appFriend) {
        if (SNSFRIEND_DATA* friendData = ZRGameData::GetInst()->GetSNSFriend(kKeyPrefix + job.id))
            friendData->frd_saveimg = job.name;
        if (it == s_UserList.end())
            return;
        ShowPicture(it->second.sprite, ZRUTIL::GetResDir(18, job.name));
        GX_SAFE_RELEASE(it->second.sprite);
        s_UserList.erase(it);
        return;
    }
    if (it == s_UserList.end())
        return;
    FBUserStruct& entry = it->second;
    entry.path = ZRUTIL::GetResDir(17, job.name);
    ShowPicture(entry.sprite, entry.path);
    GX_SAFE_RELEASE(entry.sprite);
}

void FacebookInterface::ForgetPictureRequests() {
    s_asked.clear();
}

void FacebookInterface::PictureLost(const PictureJob& job) {
    gx::log("user photo downloading fail ");
    // The entry goes, so that the next request for the picture asks again.
    auto it = s_UserList.find(job.id);
    if (it == s_UserList.end() || !it->second.path.empty())
        return;
    GX_SAFE_RELEASE(it->second.sprite);
    s_UserList.erase(it);
}
