/*
 * Receives the answers the Java side sends back and passes them to the game: friend lists and
 * payments to the game data, the logout and message results to the shared delegate, the invite
 * result to the Facebook interface. A login sets the player key first and then starts the title's
 * login, if the title is on screen.
 */
#include "platform/ZRJavaNatives.h"

#include "ZRDelegate.h"
#include "ZRUTIL.h"
#include "data/ZRGameData.h"
#include "data/ZRPurchaseState.h"
#include "platform/FacebookInterface.h"
#include "platform/ZRJavaLoginListener.h"
#include "platform/ZRPlatform.h"

#include "gx/core/Log.h"
#include "gx/scene/Director.h"
#include "gx/scene/Scene.h"

namespace {

// The result is stored before Run, which takes no argument and so depends on what the shared
// delegate already holds.
void RelayToDelegate(int result) {
    ZRDelegate* relay = ZRDelegate::shared();
    relay->SetRet(result);
    relay->Run();
}

} // namespace

void nativeCppFunc() {
    ZRPlatform::Get()->showMessageBox("JNI Test", "Call me From Java");
}

void nativeGetFriends(const char* friends, const char* appFriends) {
    ZRGameData* data = ZRGameData::GetInst();
    if (!appFriends) {
        data->m_bSNSFriendAnswered = true;
        gx::log("jsAppFriends == NULL && jsAppFriends == NULL");
        return;
    }
    data->addAppKakaoFriend(appFriends);
    data->addKakaoFriend(friends);
}

void nativeOnLogin(const char* userId) {
    // Set before the title is looked up, so the key is kept even when no title is there to log in.
    // A null id is converted as "".
    ZRGameData::GetInst()->m_UserLocal.user_udid = ZRUTIL::ToGameID(userId ? userId : "");
    gx::Scene* running = gx::Director::getInstance()->getRunningScene();
    gx::Node* child = running ? running->getChildByTag(1) : nullptr;
    // A dynamic_cast of null gives null, so no scene, no tag-1 child and a child of another type
    // all end at the one check below.
    auto* title = dynamic_cast<ZRJavaLoginListener*>(child);
    if (!title)
        return;
    // Holds the title for the length of the call, in case the login replaces the running scene.
    gx::RefGuard keep(child);
    title->RunFqLogin();
}

void nativeOnBuyItem(int result, const char* purchase) {
    gx::log("nativeOnBuyItem called:%d", result);
    // Comes before the result is looked at, so a cancelled or failed purchase counts as an answer
    // too.
    ZRPurchaseState::StoreAnswered();
    if (result != kPurchaseDone || !purchase || !*purchase) {
        gx::log("nativeOnBuyItem: no purchase made, nothing reported");
        return;
    }
    ZRGameData::GetInst()->SendPayment_Android(purchase, "");
}

void nativeLogout(int result) {
    gx::log("nativeLogout called:%d", result);
    RelayToDelegate(result);
}

void nativeSendMessage(int result) {
    gx::log("nativeSendMessage called:%d", result);
    RelayToDelegate(result);
}

void nativeSendLinkMessage(int result) {
    gx::log("nativeSendLinkMessage called:%d", result);
}

void nativeSendInviteMessage(int result) {
    gx::log("nativeSendInviteMessage called:%d", result);
}

void nativeFBInvite(int result) {
    gx::log("Facebook send invite function called:%d", result);
    FacebookInterface::sendInviteResponse(result);
}

void nativeFBShare(int result) {
    gx::log("Facebook share function called:%d", result);
}

void nativeCallback(const char*) {}
