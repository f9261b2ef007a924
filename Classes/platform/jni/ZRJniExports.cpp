// The module's JNI entry points, under the standard export names of their
// Java classes (package co.kr.hollowmere.vexmoor):
//   JNI_OnLoad                         keeps the JVM and installs the JNI platform
//   ZRRenderer.nativeInit(int, int)    the renderer-init entry: the activity's
//                                      GL renderer calls it when its surface is made
//   ZRMain.native*                     the activity's natives (static)
//   FacebookConnectPlugin.native*      the Facebook plug-in's natives (static)
// Each converts its Java arguments and calls the C++ native of the same name
// (platform/ZRJavaNatives.h). Called by the JVM on the game-loop thread.

#include "ZRRendererInit.h"
#include "platform/ZRJavaNatives.h"
#include "platform/jni/ZRJniPlatform.h"
#include "platform/jni/ZRJniString.h"

#include <jni.h>

#include <string>

namespace {

ZRJniPlatform s_platform;

// A Java string argument as the C++ natives take it: null stays null.
class Text {
public:
    Text(JNIEnv* env, jstring s) : m_null(s == nullptr), m_text(ZRJniString::FromJava(env, s)) {}
    const char* get() const { return m_null ? nullptr : m_text.c_str(); }

private:
    bool m_null;
    std::string m_text;
};

} // namespace

extern "C" {

JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    ZRJniPlatform::SetJavaVM(vm);
    ZRPlatform::Set(&s_platform);
    return JNI_VERSION_1_4;
}

JNIEXPORT void JNICALL Java_co_kr_hollowmere_vexmoor_ZRRenderer_nativeInit(JNIEnv*, jobject, jint width,
                                                                           jint height) {
    ZRRendererInit(width, height);
}

JNIEXPORT void JNICALL Java_co_kr_hollowmere_vexmoor_ZRMain_nativeCppFunc(JNIEnv*, jclass) {
    nativeCppFunc();
}

JNIEXPORT void JNICALL Java_co_kr_hollowmere_vexmoor_ZRMain_nativeGetFriends(JNIEnv* env, jclass,
                                                                             jstring friends,
                                                                             jstring appFriends) {
    Text list(env, friends);
    Text appList(env, appFriends);
    nativeGetFriends(list.get(), appList.get());
}

JNIEXPORT void JNICALL Java_co_kr_hollowmere_vexmoor_ZRMain_nativeOnLogin(JNIEnv* env, jclass,
                                                                          jstring userId) {
    Text id(env, userId);
    nativeOnLogin(id.get());
}

JNIEXPORT void JNICALL Java_co_kr_hollowmere_vexmoor_ZRMain_nativeOnBuyItem(JNIEnv* env, jclass, jint result,
                                                                            jstring purchase) {
    Text record(env, purchase);
    nativeOnBuyItem(result, record.get());
}

JNIEXPORT void JNICALL Java_co_kr_hollowmere_vexmoor_ZRMain_nativeLogout(JNIEnv*, jclass, jint result) {
    nativeLogout(result);
}

JNIEXPORT void JNICALL Java_co_kr_hollowmere_vexmoor_ZRMain_nativeSendMessage(JNIEnv*, jclass, jint result) {
    nativeSendMessage(result);
}

JNIEXPORT void JNICALL Java_co_kr_hollowmere_vexmoor_ZRMain_nativeSendLinkMessage(JNIEnv*, jclass,
                                                                                  jint result) {
    nativeSendLinkMessage(result);
}

JNIEXPORT void JNICALL Java_co_kr_hollowmere_vexmoor_ZRMain_nativeSendInviteMessage(JNIEnv*, jclass,
                                                                                    jint result) {
    nativeSendInviteMessage(result);
}

JNIEXPORT void JNICALL Java_co_kr_hollowmere_vexmoor_FacebookConnectPlugin_nativeFBInvite(JNIEnv*, jclass,
                                                                                          jint result) {
    nativeFBInvite(result);
}

JNIEXPORT void JNICALL Java_co_kr_hollowmere_vexmoor_FacebookConnectPlugin_nativeFBShare(JNIEnv*, jclass,
                                                                                         jint result) {
    nativeFBShare(result);
}

JNIEXPORT void JNICALL Java_co_kr_hollowmere_vexmoor_FacebookConnectPlugin_nativeCallback(JNIEnv* env, jclass,
                                                                                          jstring text) {
    Text t(env, text);
    nativeCallback(t.get());
}

} // extern "C"
