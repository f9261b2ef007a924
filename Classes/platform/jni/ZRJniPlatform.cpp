/*
 * Carries out each platform call as one JNI call built on a JavaCall, which looks up the class and
 * method, makes the call and frees its local references when it is destroyed. Activity, Plugin and
 * JavaCall::OnActivity build these objects; StringIn and StringOut cover the common shapes with
 * one string. Lookups, conversions and calls are each followed by an exception check, because JNI
 * permits very few functions while an exception is pending. SetJavaVM has to run first: without a
 * JVM, or on an unattached thread, Env gives null and the calls answer false.
 */
#include "platform/jni/ZRJniPlatform.h"

#include "platform/jni/ZRJniString.h"

#include "gx/core/Log.h"

#include <vector>

namespace {

// The JVM pointer is kept rather than a JNIEnv, because an environment belongs to one thread while
// the JVM is shared by all of them.
JavaVM* s_vm = nullptr;

// A local reference deleted at the end of the scope.
class Local {
public:
    Local(JNIEnv* env, jobject ref) : m_env(env), m_ref(ref) {}
    ~Local() {
        if (m_ref)
            m_env->DeleteLocalRef(m_ref);
    }
    // A copy would delete the same reference a second time.
    Local(const Local&) = delete;
    Local& operator=(const Local&) = delete;
    jobject get() const { return m_ref; }

private:
    JNIEnv* m_env;
    jobject m_ref;
};

// A pending exception is cleared; true when there was one.
bool ClearException(JNIEnv* env) {
    if (!env->ExceptionCheck())
        return false;
    env->ExceptionClear();
    return true;
}

// One call of a Java method: the class and method looked up on creation, the
// local references of the call released on destruction.
class JavaCall {
public:
    // A static method of `className`.
    JavaCall(const char* className, const char* name, const char* signature) : m_name(name) {
        // With no environment m_method stays null, so found() is false, and m_locals stays empty,
        // so the destructor never touches the null m_env.
        m_env = ZRJniPlatform::Env();
        if (!m_env)
            return;
        // A class that is not found leaves an exception pending; Keep clears it and gives null,
        // which ends the lookup here.
        m_class = static_cast<jclass>(Keep(m_env->FindClass(className)));
        if (!m_class)
            return;
        // A failed lookup returns null and leaves an exception pending. Clearing it leaves found()
        // false and lets the next JNI call go ahead.
        m_method = m_env->GetStaticMethodID(m_class, name, signature);
        ClearException(m_env);
    }
    // An instance method of the activity class, on the object its static
    // "getJavaActivity" returns.
    static JavaCall OnActivity(const char* name, const char* signature) {
        // Starts as the static call to the getter and is then turned into the instance call, so
        // the class reference is reused and released once.
        JavaCall call(ZRJniPlatform::kActivityClass, "getJavaActivity", "()Ljava/lang/Object;");
        if (!call.found())
            return call;
        jobject activity = call.m_env->CallStaticObjectMethod(call.m_class, call.m_method);
        // Reset before the checks: on an early return found() must be false, or Void would call
        // the getter with the arguments meant for the web view.
        call.m_method = nullptr;
        if (call.Failed() || !activity)
            return call;
        call.m_object = call.Keep(activity);
        // Renamed only after the getter has succeeded, so an exception thrown by the getter is
        // logged under its own name.
        call.m_name = name;
        call.m_method = call.m_env->GetMethodID(call.m_class, name, signature);
        ClearException(call.m_env);
        return call;
    }

    JavaCall(JavaCall&& other) noexcept
        : m_env(other.m_env), m_class(other.m_class), m_object(other.m_object), m_method(other.m_method),
          m_name(other.m_name), m_locals(std::move(other.m_locals)) {
        // The moved-from object is still destroyed, so its list must be empty or the references
        // would be deleted twice.
        other.m_locals.clear();
    }
    JavaCall(const JavaCall&) = delete;
    JavaCall& operator=(const JavaCall&) = delete;
    ~JavaCall() {
        // The JVM frees local references by itself only when the native method returns to Java.
        // Deleting them here keeps many calls within one frame from filling the limited reference
        // table.
        for (jobject ref : m_locals)
            m_env->DeleteLocalRef(ref);
    }

    bool found() const { return m_method != nullptr; }
    JNIEnv* env() const { return m_env; }
    // A string argument, released with the call.
    jstring Str(const std::string& text) {
        // Null when the string could not be made, with the exception already cleared by Keep.
        // Needs a valid m_env, so callers test found() first.
        return static_cast<jstring>(Keep(ZRJniString::ToJava(m_env, text)));
    }

    // The arguments go through C varargs, where nothing checks them against the signature. Callers
    // must pass exact JNI types, hence their casts to jint. m_object decides between an instance
    // and a static call.
    template <class... Args> bool Void(Args... args) {
        if (!found())
            return false;
        if (m_object)
            m_env->CallVoidMethod(m_object, m_method, args...);
        else
            m_env->CallStaticVoidMethod(m_class, m_method, args...);
        return !Failed();
    }
    // For static methods only; m_object is not looked at. After an exception the returned value
    // means nothing, so out is left alone.
    template <class... Args> bool Int(int& out, Args... args) {
        if (!found())
            return false;
        jint value = m_env->CallStaticIntMethod(m_class, m_method, args...);
        if (Failed())
            return false;
        out = value;
        return true;
    }
    // A returned null string gives "".
    template <class... Args> bool String(std::string& out, Args... args) {
        if (!found())
            return false;
        jobject value = m_env->CallStaticObjectMethod(m_class, m_method, args...);
        // Releases the returned string on both ways out; by then FromJava has copied the text.
        Local keep(m_env, value);
        if (Failed())
            return false;
        out = ZRJniString::FromJava(m_env, static_cast<jstring>(value));
        return true;
    }

private:
    // Records a new local reference for release. The exception check comes first, so the result of
    // a step that threw is dropped.
    jobject Keep(jobject ref) {
        if (ClearException(m_env))
            return nullptr;
        if (ref)
            m_locals.push_back(ref);
        return ref;
    }
    // The method threw (or a string argument could not be made).
    bool Failed() {
        if (!ClearException(m_env))
            return false;
        gx::log("jni: %s threw", m_name);
        return true;
    }

    JNIEnv* m_env = nullptr;
    jclass m_class = nullptr;
    jobject m_object = nullptr;
    jmethodID m_method = nullptr;
    // Not copied: the name must outlive the call, as the string literals passed in this code do.
    const char* m_name;
    std::vector<jobject> m_locals;
};

JavaCall Activity(const char* name, const char* signature) {
    return JavaCall(ZRJniPlatform::kActivityClass, name, signature);
}

JavaCall Plugin(const char* name, const char* signature) {
    return JavaCall(ZRJniPlatform::kPluginClass, name, signature);
}

// Writes to out only on success, so a caller's default survives a missing method or an exception.
bool StringOut(const char* name, std::string& out) {
    JavaCall call = Activity(name, "()Ljava/lang/String;");
    std::string value;
    if (!call.String(value))
        return false;
    out = value;
    return true;
}

// Takes the call by value, so its references last through the Java call and are released on
// return. found() is tested before Str, which would otherwise use a null environment.
bool StringIn(JavaCall call, const std::string& text) {
    if (!call.found())
        return false;
    jstring arg = call.Str(text);
    return arg && call.Void(arg);
}

} // namespace

void ZRJniPlatform::SetJavaVM(JavaVM* vm) {
    s_vm = vm;
}

JavaVM* ZRJniPlatform::GetJavaVM() {
    return s_vm;
}

JNIEnv* ZRJniPlatform::Env() {
    if (!s_vm)
        return nullptr;
    void* env = nullptr;
    // Fails on a thread the JVM does not know; the thread is not attached here.
    if (s_vm->GetEnv(&env, JNI_VERSION_1_4) != JNI_OK)
        return nullptr;
    return static_cast<JNIEnv*>(env);
}

bool ZRJniPlatform::cppOpenURL(const std::string& url) {
    return StringIn(Activity("cppOpenURL", "(Ljava/lang/String;)V"), url);
}

bool ZRJniPlatform::cppGetExternalStorage(std::string& out) {
    return StringOut("cppGetExternalStorage", out);
}

bool ZRJniPlatform::cppDeleteDirectory(const std::string& path) {
    return StringIn(Activity("cppDeleteDirectory", "(Ljava/lang/String;)V"), path);
}

bool ZRJniPlatform::cppGetUDID(std::string& out) {
    return StringOut("cppGetUDID", out);
}

bool ZRJniPlatform::cppGetDeviceModel(std::string& out) {
    return StringOut("cppGetDeviceModel", out);
}

bool ZRJniPlatform::cppGetPushToken(std::string& out) {
    return StringOut("cppGetPushToken", out);
}

bool ZRJniPlatform::cppGetScreenWidth(int& out) {
    return Activity("cppGetScreenWidth", "()I").Int(out);
}

bool ZRJniPlatform::cppGetScreenHeight(int& out) {
    return Activity("cppGetScreenHeight", "()I").Int(out);
}

bool ZRJniPlatform::cppBuyItem(const std::string& productId) {
    return StringIn(Activity("cppBuyItem", "(Ljava/lang/String;)V"), productId);
}

bool ZRJniPlatform::AF_SetAppUserId(const std::string& key) {
    return StringIn(Activity("AF_SetAppUserId", "(Ljava/lang/String;)V"), key);
}

bool ZRJniPlatform::AF_SetPurchase(const std::string& data) {
    return StringIn(Activity("AF_SetPurchase", "(Ljava/lang/String;)V"), data);
}

bool ZRJniPlatform::showMessageBox(const std::string& title, const std::string& text) {
    JavaCall call = Activity("showMessageBox", "(Ljava/lang/String;Ljava/lang/String;)V");
    if (!call.found())
        return false;
    jstring a = call.Str(title);
    jstring b = call.Str(text);
    // Both strings must exist before Java is called; if either is null the box is not shown and
    // the answer is false.
    return a && b && call.Void(a, b);
}

bool ZRJniPlatform::displayWebView(int x, int y, int w, int h) {
    // The temporary JavaCall lives to the end of the statement, so its references are still valid
    // during the call.
    return JavaCall::OnActivity("displayWebView", "(IIII)V")
        .Void(static_cast<jint>(x), static_cast<jint>(y), static_cast<jint>(w), static_cast<jint>(h));
}

bool ZRJniPlatform::updateURL(const std::string& url) {
    return StringIn(JavaCall::OnActivity("updateURL", "(Ljava/lang/String;)V"), url);
}

bool ZRJniPlatform::removeWebView() {
    return JavaCall::OnActivity("removeWebView", "()V").Void();
}

bool ZRJniPlatform::login(int kind, const std::string& permissions) {
    JavaCall call = Plugin("login", "(ILjava/lang/String;)V");
    // Guards Str in the same way as StringIn, which does not fit here because of the extra int
    // argument.
    if (!call.found())
        return false;
    jstring text = call.Str(permissions);
    return text && call.Void(static_cast<jint>(kind), text);
}

bool ZRJniPlatform::logout(int kind) {
    return Plugin("logout", "(I)V").Void(static_cast<jint>(kind));
}

bool ZRJniPlatform::getStatus(int kind, std::string& out) {
    std::string value;
    if (!Plugin("getStatus", "(I)Ljava/lang/String;").String(value, static_cast<jint>(kind)))
        return false;
    out = value;
    return true;
}

bool ZRJniPlatform::getAccessToken(int kind, std::string& out) {
    std::string value;
    if (!Plugin("getAccessToken", "(I)Ljava/lang/String;").String(value, static_cast<jint>(kind)))
        return false;
    out = value;
    return true;
}

bool ZRJniPlatform::share(const std::string& text) {
    return StringIn(Plugin("share", "(Ljava/lang/String;)V"), text);
}

bool ZRJniPlatform::sendInvite(const std::string& text) {
    return StringIn(Plugin("sendInvite", "(Ljava/lang/String;)V"), text);
}
