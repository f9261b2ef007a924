/*
 * Copies a notice's texts and shortens a long title by characters, not bytes, so no UTF-8 sequence
 * is split.
 */
#include "data/ST_Notice.h"

namespace {

// Byte offset where UTF-8 character n (0-based) starts; npos when fewer.
size_t CharStart(const std::string& s, size_t n) {
    size_t seen = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // Continuation bytes belong to the character already counted.
        if (c >= 0x80 && c <= 0xBF)
            continue;
        if (seen == n)
            return i;
        ++seen;
    }
    return std::string::npos;
}

} // namespace

ST_Notice::ST_Notice(ENOTICE_TYPE kind, const char* title, const char* body, const char* date, bool isNew)
    : kind(kind), title(title ? title : ""), body(body ? body : ""), date(date ? date : ""), isNew(isNew) {
    // Index 19 is the 20th character: a 19-character title stays whole, a 20-character one becomes
    // its first 19 plus "...".
    const size_t cut = CharStart(this->title, kTitleChars);
    if (cut != std::string::npos) {
        this->title.resize(cut);
        this->title += "...";
    }
    autorelease();
}
