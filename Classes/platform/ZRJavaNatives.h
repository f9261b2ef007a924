#pragma once
// The native functions the Java side calls, as plain C++ functions. On a
// device (or a JVM) the JNI exports of platform/jni/ZRJniExports.cpp convert
// their Java arguments and call these; the desktop host calls them directly,
// as its Java stand-in. A null text is a null Java string. All run on the
// main thread, which is where the Java side calls them.
//
// Activity class co.kr.hollowmere.vexmoor.ZRMain:
//   nativeCppFunc()                          the platform's message box "JNI Test"
//   nativeGetFriends(friends, appFriends)    the SNS friend lists (JSON texts)
//   nativeOnLogin(userId)                    the SNS login's user id
//   nativeOnBuyItem(result, purchase)        a store purchase ended
//   nativeLogout(result), nativeSendMessage(result)   relayed through ZRDelegate
//   nativeSendLinkMessage(result), nativeSendInviteMessage(result)   logged only
// Plug-in class co.kr.hollowmere.vexmoor.FacebookConnectPlugin:
//   nativeFBInvite(result), nativeFBShare(result), nativeCallback(text)

// The store's purchase result: this one means the purchase was made; any
// other value (cancelled, failed) means it was not.
constexpr int kPurchaseDone = 1;

void nativeCppFunc();
// With an app-friend list: both lists go to the game data, app friends
// first. Without one (null): the game data only learns that the Java side
// answered; the other list is ignored.
void nativeGetFriends(const char* friends, const char* appFriends);
// The player key becomes ZRUTIL::ToGameID(userId); when the running scene's
// tag-1 child is the title (ZRJavaLoginListener), it logs in.
void nativeOnLogin(const char* userId);
// A made purchase (kPurchaseDone with a record) is reported to the game
// server (ZRGameData::SendPayment_Android, empty signature); anything else
// sends nothing. The record is never logged.
void nativeOnBuyItem(int result, const char* purchase);
void nativeLogout(int result);
void nativeSendMessage(int result);
void nativeSendLinkMessage(int result);
void nativeSendInviteMessage(int result);

void nativeFBInvite(int result);
void nativeFBShare(int result);
void nativeCallback(const char* text);
