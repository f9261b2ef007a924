#pragma once
// Texts across the JNI boundary. Java strings are UTF-16; the module's texts
// are UTF-8. The JVM's own "UTF" calls use a modified UTF-8 (characters
// beyond U+FFFF as two three-byte halves, NUL as two bytes) that would garble
// emoji in a nickname and refuse some byte strings, so both directions are
// converted here through UTF-16. Invalid UTF-8 becomes U+FFFD. Any thread
// attached to the JVM.

#include <jni.h>

#include <string>

namespace ZRJniString {

// A new local reference (the caller deletes it), or null when the JVM is out of memory.
jstring ToJava(JNIEnv* env, const std::string& text);
// "" for a null string.
std::string FromJava(JNIEnv* env, jstring text);

// The conversions themselves.
std::u16string Utf8ToUtf16(const std::string& text);
std::string Utf16ToUtf8(const std::u16string& text);

} // namespace ZRJniString
