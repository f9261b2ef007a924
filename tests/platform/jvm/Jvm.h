#pragma once
// The test process's one JVM, started on first use (a process can start only
// one) with the compiled test classes on its class path, the module's shared
// library named in the system property the activity class loads, and the
// JVM's own JNI checks on (a misuse of JNI aborts the test). Helpers for the
// JNI calls a test makes itself; texts are converted by Java's own UTF-8
// codec, apart from the module's. Main thread only.

#include <jni.h>

#include <string>
#include <vector>

namespace zrjvm {

// The main thread's environment; the test fails (and null comes back) when
// the JVM does not start.
JNIEnv* Env();

// The class, loaded (and initialised) by the application class loader; null
// when missing. A global reference, kept for the process.
jclass Class(const char* name);

// A Java string of the UTF-8 text, or null for a null text (local reference).
jstring JavaString(JNIEnv* env, const char* utf8);
// The UTF-8 bytes of a Java string; "" for null.
std::string Utf8(JNIEnv* env, jstring s);

// Static calls; a Java exception fails the test and is cleared.
void CallStaticVoid(const char* cls, const char* name, const char* sig, ...);
std::string CallStaticString(const char* cls, const char* name, const char* sig);
void SetStaticString(const char* cls, const char* field, const char* utf8);

// The activity's record of calls since the last take.
std::vector<std::string> TakeCalls();

} // namespace zrjvm
