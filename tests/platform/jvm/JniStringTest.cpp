// The module's text conversion across the JNI boundary: UTF-8 to UTF-16 and
// back, with what the JVM's own modified UTF-8 would get wrong (characters
// beyond U+FFFF, NUL) and invalid input, which becomes U+FFFD instead of
// reaching the JVM.

#include "platform/jni/ZRJniString.h"

#include <gtest/gtest.h>

namespace {

TEST(JniString, Utf8ToUtf16) {
    struct Case {
        const char* what;
        std::string utf8;
        std::u16string utf16;
    };
    // The number of U+FFFD follows the shape of the bad input. A sequence with a valid lead and
    // all its continuation bytes but a forbidden value becomes one: e0 80 af gives a single
    // U+FFFD. Otherwise each bad byte gives its own: e2 82 at the end gives two, and so does c0
    // af, as c0 can never lead. The NUL row passes its length, 3, because the string would
    // otherwise end at the NUL.
    const Case cases[] = {
        {"ascii", "abc", u"abc"},
        {"two and three bytes", "\xc3\xa9\xed\x95\x9c", u"\u00e9\ud55c"},
        {"beyond U+FFFF: a surrogate pair", "\xf0\x9f\x8c\x99", u"\U0001F319"},
        {"NUL inside", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
        {"a stray continuation byte", "a\x80z", u"a\ufffdz"},
        {"a lead byte cut short at the end", "a\xe2\x82", u"a\ufffd\ufffd"},
        {"a lead byte followed by ascii",
         "\xe2"
         "a",
         u"\ufffda"},
        {"overlong slash", "\xc0\xaf", u"\ufffd\ufffd"},
        {"overlong three bytes", "\xe0\x80\xaf", u"\ufffd"},
        {"an encoded surrogate half", "\xed\xa0\x80", u"\ufffd"},
        {"past U+10FFFF", "\xf4\x90\x80\x80", u"\ufffd"},
        {"bytes that never lead", "\xf8\xff", u"\ufffd\ufffd"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZRJniString::Utf8ToUtf16(c.utf8), c.utf16) << c.what;
}

TEST(JniString, Utf16ToUtf8) {
    struct Case {
        const char* what;
        std::u16string utf16;
        std::string utf8;
    };
    const Case cases[] = {
        {"ascii", u"abc", "abc"},
        {"two and three bytes", u"\u00e9\ud55c", "\xc3\xa9\xed\x95\x9c"},
        {"a surrogate pair: four bytes", u"\U0001F319", "\xf0\x9f\x8c\x99"},
        {"NUL inside", std::u16string(u"a\0b", 3), std::string("a\0b", 3)},
        {"a lone high half", std::u16string{u'a', char16_t(0xD83C), u'b'},
         "a\xef\xbf\xbd"
         "b"},
        {"a lone low half at the end", std::u16string{u'a', char16_t(0xDF19)}, "a\xef\xbf\xbd"},
        {"halves the wrong way round", std::u16string{char16_t(0xDF19), char16_t(0xD83C)},
         "\xef\xbf\xbd\xef\xbf\xbd"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ZRJniString::Utf16ToUtf8(c.utf16), c.utf8) << c.what;
}

} // namespace
