/*
 * Reads an XML property list into a PlistValue tree by recursive descent. parseFile loads the
 * bytes through FileUtils and hands them to parse, which runs one Reader: document reads the root,
 * valueFromTag chooses by element name, and dict and array call value again for what they hold.
 * The methods share one position in the text that only moves forward, and a failure in any of them
 * ends the whole read.
 */
#include "gx/platform/PlistParser.h"

#include "gx/core/Log.h"
#include "gx/platform/FileUtils.h"

#include <cstring>

namespace gx {

namespace {

// Serves a single document: the position and the error are never reset. Each reading method
// returns false on failure, and its callers pass that straight up.
class Reader {
public:
    explicit Reader(const std::string& text) : m_s(text) {}

    // Accepts one value, either inside <plist> or bare as the root element, with only whitespace,
    // comments and declarations around it.
    bool document(PlistValue& out) {
        skipMisc();
        std::string name;
        bool selfClosing = false;
        if (!openTag(name, selfClosing))
            return false;
        if (name == "plist") {
            if (selfClosing)
                return fail("empty plist");
            skipMisc();
            if (!value(out, 0))
                return false;
            skipMisc();
            if (!closeTag("plist"))
                return false;
        } else if (!valueFromTag(name, selfClosing, out, 0)) {
            return false;
        }
        skipMisc();
        if (m_pos != m_s.size())
            return fail("text after the end of the list");
        return true;
    }

    std::string error() const { return m_error + " (line " + std::to_string(line()) + ")"; }

private:
    bool fail(const std::string& why) {
        // The first reason is kept, as it is the closest to the cause.
        if (m_error.empty())
            m_error = why;
        return false;
    }

    // Counted only when an error is reported, from the place where reading stopped. That can be
    // just past the offending tag, since openTag moves on before it checks the name.
    int line() const {
        int n = 1;
        for (size_t i = 0; i < m_pos && i < m_s.size(); ++i)
            if (m_s[i] == '\n')
                ++n;
        return n;
    }

    // Near the end of the text the shorter remainder simply compares unequal. The position never
    // exceeds the size, which compare would answer with an exception.
    bool startsWith(const char* lit) const { return m_s.compare(m_pos, std::strlen(lit), lit) == 0; }

    void skipSpace() {
        while (m_pos < m_s.size() &&
               (m_s[m_pos] == ' ' || m_s[m_pos] == '\t' || m_s[m_pos] == '\n' || m_s[m_pos] == '\r'))
            ++m_pos;
    }

    // Whitespace, comments, the XML declaration and the document type.
    void skipMisc() {
        for (;;) {
            skipSpace();
            const char* end = nullptr;
            // The order matters: "<!--" must be tried before "<!", or a '>' inside a comment would
            // end it early.
            if (startsWith("<?"))
                end = "?>";
            else if (startsWith("<!--"))
                end = "-->";
            else if (startsWith("<!"))
                end = ">";
            if (!end)
                return;
            size_t at = m_s.find(end, m_pos);
            // An unterminated construct swallows the rest of the text, so a tag expected after it
            // is then reported as missing.
            m_pos = at == std::string::npos ? m_s.size() : at + std::strlen(end);
        }
    }

    // Attributes are dropped: <plist version="1.0"> gives the name "plist". For <true/> the slash
    // is removed first, giving "true" with selfClosing set.
    bool openTag(std::string& name, bool& selfClosing) {
        if (m_pos >= m_s.size() || m_s[m_pos] != '<')
            return fail("expected a tag");
        size_t end = m_s.find('>', m_pos);
        if (end == std::string::npos)
            return fail("unterminated tag");
        std::string inside = m_s.substr(m_pos + 1, end - m_pos - 1);
        m_pos = end + 1;
        selfClosing = !inside.empty() && inside.back() == '/';
        if (selfClosing)
            inside.pop_back();
        size_t n = 0;
        while (n < inside.size() && inside[n] != ' ' && inside[n] != '\t' && inside[n] != '\n' &&
               inside[n] != '\r')
            ++n;
        name = inside.substr(0, n);
        // Also catches "<>", whose name is empty.
        if (name.empty() || name[0] == '/')
            return fail("unexpected closing tag");
        return true;
    }

    bool closeTag(const char* name) {
        std::string want = std::string("</") + name;
        if (!startsWith(want.c_str()))
            return fail(std::string("expected </") + name + ">");
        m_pos += want.size();
        skipSpace();
        // Checking for '>' here rejects longer names: "</strings>" matches "</string" but leaves
        // an 's'. Whitespace before the '>' is allowed.
        if (m_pos >= m_s.size() || m_s[m_pos] != '>')
            return fail(std::string("expected </") + name + ">");
        ++m_pos;
        return true;
    }

    // Character data up to the next tag, entities decoded.
    bool text(std::string& out) {
        size_t end = m_s.find('<', m_pos);
        if (end == std::string::npos)
            return fail("unterminated text");
        out.clear();
        for (size_t i = m_pos; i < end; ++i) {
            char c = m_s[i];
            if (c != '&') {
                out += c;
                continue;
            }
            size_t semi = m_s.find(';', i);
            // The semicolon must come before the next tag, so a bare '&' in the text is an error
            // rather than being kept as it is.
            if (semi == std::string::npos || semi > end)
                return fail("bad entity");
            std::string ent = m_s.substr(i + 1, semi - i - 1);
            if (ent == "amp")
                out += '&';
            else if (ent == "lt")
                out += '<';
            else if (ent == "gt")
                out += '>';
            else if (ent == "quot")
                out += '"';
            else if (ent == "apos")
                out += '\'';
            else if (!ent.empty() && ent[0] == '#' && !appendCodePoint(ent, out))
                return fail("bad character reference");
            else if (ent.empty() || ent[0] != '#')
                return fail("unknown entity &" + ent + ";");
            // The loop's ++i then steps past the semicolon.
            i = semi;
        }
        m_pos = end;
        return true;
    }

    // Takes "#233" or "#xE9" and appends the character as UTF-8. Here 0xE9 needs two bytes: 0xC0 |
    // 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
    static bool appendCodePoint(const std::string& ent, std::string& out) {
        unsigned long cp = 0;
        char* endp = nullptr;
        if (ent.size() > 2 && (ent[1] == 'x' || ent[1] == 'X'))
            cp = std::strtoul(ent.c_str() + 2, &endp, 16);
        else
            cp = std::strtoul(ent.c_str() + 1, &endp, 10);
        // Rejects trailing junk, missing digits (read as 0), surrogates and values above the
        // Unicode range. A number too big for strtoul comes back as its maximum and fails the
        // range test too.
        if (!endp || *endp || cp == 0 || cp > 0x10ffff || (cp >= 0xd800 && cp <= 0xdfff))
            return false;
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xc0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3f));
        } else if (cp < 0x10000) {
            out += static_cast<char>(0xe0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
            out += static_cast<char>(0x80 | (cp & 0x3f));
        } else {
            out += static_cast<char>(0xf0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3f));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3f));
            out += static_cast<char>(0x80 | (cp & 0x3f));
        }
        return true;
    }

    bool value(PlistValue& out, int depth) {
        std::string name;
        bool selfClosing = false;
        if (!openTag(name, selfClosing))
            return false;
        return valueFromTag(name, selfClosing, out, depth);
    }

    bool valueFromTag(const std::string& name, bool selfClosing, PlistValue& out, int depth) {
        // The root is at depth 0 and each dictionary or array adds one. The limit bounds the
        // recursion, so deeply nested input cannot exhaust the stack.
        if (depth > PlistParser::kMaxDepth)
            return fail("nested too deeply");
        if (name == "true" || name == "false") {
            out = PlistValue::makeBool(name == "true");
            // Both <true/> and <true></true> are accepted, with nothing but whitespace between the
            // tags.
            if (!selfClosing) {
                skipSpace();
                return closeTag(name.c_str());
            }
            return true;
        }
        if (name == "dict")
            return dict(selfClosing, out, depth);
        if (name == "array")
            return array(selfClosing, out, depth);
        PlistValue::Type type;
        if (name == "string")
            type = PlistValue::Type::String;
        else if (name == "integer")
            type = PlistValue::Type::Integer;
        else if (name == "real")
            type = PlistValue::Type::Real;
        else if (name == "date")
            type = PlistValue::Type::Date;
        else if (name == "data")
            type = PlistValue::Type::Data;
        else
            return fail("unknown element <" + name + ">");
        std::string content;
        // A self-closed element such as <string/> has empty content.
        if (!selfClosing && (!text(content) || !closeTag(name.c_str())))
            return false;
        // Whitespace belongs to a string but is only layout around the other kinds. Their content
        // stays text and is not checked here, so a malformed number does not fail the parse.
        if (type != PlistValue::Type::String)
            content = trim(content);
        out = PlistValue::makeString(type, std::move(content));
        return true;
    }

    static std::string trim(const std::string& s) {
        size_t a = s.find_first_not_of(" \t\r\n");
        // Needed for blank content, where substr from npos would throw.
        if (a == std::string::npos)
            return "";
        size_t b = s.find_last_not_of(" \t\r\n");
        return s.substr(a, b - a + 1);
    }

    bool dict(bool selfClosing, PlistValue& out, int depth) {
        out = PlistValue::makeDict();
        if (selfClosing)
            return true;
        for (;;) {
            // Comments may stand between entries, and also between a key and its value.
            skipMisc();
            if (startsWith("</"))
                return closeTag("dict");
            std::string name;
            bool empty = false;
            if (!openTag(name, empty))
                return false;
            if (name != "key")
                return fail("expected <key> in a dictionary");
            std::string key;
            if (!empty && (!text(key) || !closeTag("key")))
                return false;
            skipMisc();
            PlistValue v;
            // The value is required: a key followed directly by </dict> fails in openTag as an
            // unexpected closing tag.
            if (!value(v, depth + 1))
                return false;
            out.set(key, std::move(v));
        }
    }

    bool array(bool selfClosing, PlistValue& out, int depth) {
        out = PlistValue::makeArray();
        if (selfClosing)
            return true;
        for (;;) {
            skipMisc();
            // Any closing tag ends the loop, and closeTag then insists that it is the right one.
            if (startsWith("</"))
                return closeTag("array");
            PlistValue v;
            if (!value(v, depth + 1))
                return false;
            out.append(std::move(v));
        }
    }

    // Not a copy: the text must outlive the reader.
    const std::string& m_s;
    size_t m_pos = 0;
    std::string m_error;
};

} // namespace

bool PlistParser::parse(const std::string& text, PlistValue& out, std::string& error) {
    Reader r(text);
    // Parsed into a local, so on failure the caller's value keeps what it had.
    PlistValue v;
    if (!r.document(v)) {
        error = r.error();
        return false;
    }
    out = std::move(v);
    return true;
}

bool PlistParser::parseFile(const std::string& name, PlistValue& out) {
    std::vector<unsigned char> data;
    if (!FileUtils::getInstance()->getFileData(name, data)) {
        log("PlistParser: cannot read %s", name.c_str());
        return false;
    }
    std::string error;
    if (!parse(std::string(data.begin(), data.end()), out, error)) {
        log("PlistParser: %s: %s", name.c_str(), error.c_str());
        return false;
    }
    return true;
}

} // namespace gx
