/*
 * Converts between UTF-8 and Java's UTF-16 by way of code points. ToJava decodes bytes with
 * NextCodePoint and splits large values into surrogate pairs; FromJava copies the units out, joins
 * the pairs and encodes them with AppendUtf8. Bad input does not stop a conversion: U+FFFD takes
 * its place and reading goes on.
 */
#include "platform/jni/ZRJniString.h"

namespace ZRJniString {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// The code point starting at text[i]; i moves past it. Overlong forms,
// surrogates and values past U+10FFFF count as invalid.
char32_t NextCodePoint(const std::string& text, size_t& i) {
    auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
    unsigned char lead = byte(i);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    int extra = -1;
    // C0 and C1 could only begin overlong forms, and leads from F5 up would pass U+10FFFF. They
    // keep extra at -1, as does a stray continuation byte.
    if (lead >= 0xC2 && lead <= 0xDF)
        extra = 1;
    else if (lead >= 0xE0 && lead <= 0xEF)
        extra = 2;
    else if (lead >= 0xF0 && lead <= 0xF4)
        extra = 3;
    // Only the lead is skipped, so a cut-off E2 82 at the end gives two replacements, one for each
    // byte.
    if (extra < 0 || i + static_cast<size_t>(extra) >= text.size()) {
        ++i;
        return kReplacement;
    }
    // The mask keeps the lead's payload bits: 0x1F, 0x0F or 0x07 for one, two or three more bytes.
    // E2 82 AC gives 2, then 0x82, then 0x20AC.
    char32_t cp = lead & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        unsigned char next = byte(i + static_cast<size_t>(k));
        if ((next & 0xC0) != 0x80) {
            // Stops at the offending byte without consuming it, since it may start a character: E2
            // 41 42 gives U+FFFD, then "AB".
            i += static_cast<size_t>(k);
            return kReplacement;
        }
        cp = (cp << 6) | (next & 0x3F);
    }
    // Moves past the whole sequence before the value is judged, so E0 80 80 gives a single
    // replacement.
    i += static_cast<size_t>(extra) + 1;
    static const char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        return kReplacement;
    return cp;
}

void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

} // namespace

std::u16string Utf8ToUtf16(const std::string& text) {
    std::u16string out;
    // Enough for any input: a unit comes from at least one byte, and a pair from four.
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        char32_t cp = NextCodePoint(text, i);
        if (cp >= 0x10000) {
            // U+1F600 leaves 0xF600: the top bits 0x3D give D83D, the low ten bits 0x200 give
            // DE00.
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

std::string Utf16ToUtf8(const std::u16string& text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t unit = text[i];
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (text[i + 1] - 0xDC00));
            ++i;
        } else if (unit >= 0xD800 && unit <= 0xDFFF) {
            AppendUtf8(out, kReplacement); // a lone half
        } else {
            AppendUtf8(out, unit);
        }
    }
    return out;
}

jstring ToJava(JNIEnv* env, const std::string& text) {
    std::u16string units = Utf8ToUtf16(text);
    return env->NewString(reinterpret_cast<const jchar*>(units.data()), static_cast<jsize>(units.size()));
}

std::string FromJava(JNIEnv* env, jstring text) {
    if (!text)
        return "";
    jsize length = env->GetStringLength(text);
    std::u16string units(static_cast<size_t>(length), u'\0');
    // Copies into our own buffer, so there is nothing to hand back to the JVM.
    env->GetStringRegion(text, 0, length, reinterpret_cast<jchar*>(units.data()));
    return Utf16ToUtf8(units);
}

} // namespace ZRJniString
