/*
 * Starts a JVM inside the test process and wraps the JNI calls that tests make by hand. The calls
 * by name get the environment from Env and the class from Class, look up the member by name and
 * signature, and convert text with JavaString and Utf8. Java exceptions met on the way go through
 * CheckException, which turns them into test failures and clears them, so that the next JNI call
 * starts without one pending. The environment and the class references are kept in statics and
 * shared by all tests in the process.
 */
#include "Jvm.h"

#include <gtest/gtest.h>

#include <cstdarg>
#include <map>

namespace zrjvm {

namespace {

JavaVM* s_vm = nullptr;
JNIEnv* s_env = nullptr;

// Returns true when nothing was thrown. ExceptionDescribe prints the Java stack trace and has to
// run before the exception is cleared.
bool CheckException(JNIEnv* env, const std::string& what) {
    if (!env->ExceptionCheck())
        return true;
    env->ExceptionDescribe();
    env->ExceptionClear();
    ADD_FAILURE() << "Java exception in " << what;
    return false;
}

} // namespace

JNIEnv* Env() {
    if (s_env)
        return s_env;
    // Both strings must outlive JNI_CreateJavaVM, because the options only point into them.
    std::string classPath = std::string("-Djava.class.path=") + ZR_JAVA_CLASS_DIR;
    std::string module = std::string("-Dzr.module=") + ZR_JNI_MODULE;
    JavaVMOption options[] = {
        {const_cast<char*>(classPath.c_str()), nullptr},
        {const_cast<char*>(module.c_str()), nullptr},
        {const_cast<char*>("-Xcheck:jni"), nullptr},
        {const_cast<char*>("-Xss2m"), nullptr},
    };
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = sizeof options / sizeof options[0];
    args.options = options;
    // An option the JVM does not know makes the start fail, instead of the tests running without
    // it unnoticed.
    args.ignoreUnrecognized = JNI_FALSE;
    void* env = nullptr;
    if (JNI_CreateJavaVM(&s_vm, &env, &args) != JNI_OK) {
        ADD_FAILURE() << "the JVM does not start";
        return nullptr;
    }
    s_env = static_cast<JNIEnv*>(env);
    return s_env;
}

// Only classes that were found are remembered, so a missing one is looked up again, and fails the
// test again, on each call.
jclass Class(const char* name) {
    static std::map<std::string, jclass> s_classes;
    auto it = s_classes.find(name);
    if (it != s_classes.end())
        return it->second;
    JNIEnv* env = Env();
    if (!env)
        return nullptr;
    jclass local = env->FindClass(name);
    if (!CheckException(env, std::string("loading ") + name) || !local)
        return nullptr;
    // The cache outlives any local reference, so it has to hold a global one.
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    s_classes[name] = global;
    return global;
}

// Builds the string with new String(bytes, "UTF-8"), because NewStringUTF takes modified UTF-8 and
// would misread four-byte characters. For the plain ASCII charset name the two encodings agree.
jstring JavaString(JNIEnv* env, const char* utf8) {
    if (!utf8)
        return nullptr;
    jsize n = static_cast<jsize>(std::char_traits<char>::length(utf8));
    jbyteArray bytes = env->NewByteArray(n);
    env->SetByteArrayRegion(bytes, 0, n, reinterpret_cast<const jbyte*>(utf8));
    jclass stringClass = env->FindClass("java/lang/String");
    jmethodID make = env->GetMethodID(stringClass, "<init>", "([BLjava/lang/String;)V");
    jstring charset = env->NewStringUTF("UTF-8");
    auto out = static_cast<jstring>(env->NewObject(stringClass, make, bytes, charset));
    CheckException(env, "new String");
    env->DeleteLocalRef(charset);
    env->DeleteLocalRef(stringClass);
    env->DeleteLocalRef(bytes);
    return out;
}

// The reverse of JavaString, through String.getBytes("UTF-8"). If that throws, the test fails and
// the result is empty.
std::string Utf8(JNIEnv* env, jstring s) {
    if (!s)
        return "";
    jclass stringClass = env->FindClass("java/lang/String");
    jmethodID getBytes = env->GetMethodID(stringClass, "getBytes", "(Ljava/lang/String;)[B");
    jstring charset = env->NewStringUTF("UTF-8");
    auto bytes = static_cast<jbyteArray>(env->CallObjectMethod(s, getBytes, charset));
    std::string out;
    if (CheckException(env, "String.getBytes") && bytes) {
        out.resize(static_cast<size_t>(env->GetArrayLength(bytes)));
        env->GetByteArrayRegion(bytes, 0, static_cast<jsize>(out.size()),
                                reinterpret_cast<jbyte*>(out.data()));
    }
    env->DeleteLocalRef(bytes);
    env->DeleteLocalRef(charset);
    env->DeleteLocalRef(stringClass);
    return out;
}

// The variable arguments go to Java as they are, so they must match sig exactly. A missing method
// throws in the lookup, which fails the test before any call is made.
void CallStaticVoid(const char* cls, const char* name, const char* sig, ...) {
    JNIEnv* env = Env();
    jclass c = Class(cls);
    if (!env || !c)
        return;
    jmethodID m = env->GetStaticMethodID(c, name, sig);
    if (!CheckException(env, name) || !m)
        return;
    va_list args;
    va_start(args, sig);
    env->CallStaticVoidMethodV(c, m, args);
    va_end(args);
    CheckException(env, name);
}

std::string CallStaticString(const char* cls, const char* name, const char* sig) {
    JNIEnv* env = Env();
    jclass c = Class(cls);
    if (!env || !c)
        return "";
    jmethodID m = env->GetStaticMethodID(c, name, sig);
    if (!CheckException(env, name) || !m)
        return "";
    auto s = static_cast<jstring>(env->CallStaticObjectMethod(c, m));
    // After an exception the returned reference means nothing, so it is converted only when the
    // check passes.
    std::string out = CheckException(env, name) ? Utf8(env, s) : "";
    env->DeleteLocalRef(s);
    return out;
}

void SetStaticString(const char* cls, const char* field, const char* utf8) {
    JNIEnv* env = Env();
    jclass c = Class(cls);
    if (!env || !c)
        return;
    jfieldID f = env->GetStaticFieldID(c, field, "Ljava/lang/String;");
    if (!CheckException(env, field) || !f)
        return;
    jstring value = JavaString(env, utf8);
    env->SetStaticObjectField(c, f, value);
    env->DeleteLocalRef(value);
}

// Each record ends in a newline: "a\nb\n" gives {"a", "b"} and an empty text gives no calls. Text
// after the last newline would be dropped.
std::vector<std::string> TakeCalls() {
    std::string text =
        CallStaticString("co/kr/hollowmere/vexmoor/ZRMain", "takeCalls", "()Ljava/lang/String;");
    std::vector<std::string> calls;
    size_t start = 0;
    for (size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1)
        calls.push_back(text.substr(start, end - start));
    return calls;
}

} // namespace zrjvm
