// Resource paths, path text helpers and the file and folder operations.

#include "ZRUTIL.h"

#include "data/ZRGameData.h"
#include "platform/IFBridge.h"

#include "gx/core/Log.h"

#include <cstdio>

namespace ZRUTIL {

namespace {

// Folder part of the language kinds; null outside 0..3.
const char* languageFolder() {
    static const char* const kFolders[] = {"jap", "kor", "eng", "tha"};
    int lang = ZRGameData::GetInst()->m_eLanguage;
    return lang >= 0 && lang < 4 ? kFolders[lang] : nullptr;
}

// Takes an unsigned char so that UTF-8 bytes from 0x80 up do not turn negative and count as
// control characters.
bool isControl(unsigned char c) {
    return c < 0x20 || c == 0x7f;
}

} // namespace

// Checks whole parts, so "a/../b" is refused while "a..b" passes. Empty parts are let through, as
// in "a//b" or "a/".
bool IsSafeRelativePath(const std::string& path) {
    if (path.empty() || path[0] == '/')
        return false;
    size_t start = 0;
    // The "<=" gives a path ending in "/" one last empty part. After the final part start becomes
    // size + 1, which ends the loop.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        std::string part = path.substr(start, end - start);
        if (part == "." || part == "..")
            return false;
        for (unsigned char c : part)
            if (c == '\\' || isControl(c))
                return false;
        start = end + 1;
    }
    return true;
}

bool IsSafeFileName(const std::string& name) {
    return name.find('/') == std::string::npos && IsSafeRelativePath(name);
}

std::string GetResDir(int kind, const char* name) {
    // The explicit std::string selects the other overload; passing the pointer on would call this
    // one again.
    return GetResDir(kind, std::string(name ? name : ""));
}

std::string GetResDir(int kind, const std::string& name) {
    // Names come from data files and the server too; a friend picture is a
    // single file of its folder, every other kind may name sub-folders.
    bool flat = kind == 17 || kind == 18;
    // An empty name skips the check, which would refuse it, and yields the bare pattern: kind 17
    // gives the picture folder itself, kind 4 gives "p_gift/.png" under the write folder.
    if (!name.empty() && !(flat ? IsSafeFileName(name) : IsSafeRelativePath(name))) {
        gx::log("GetResDir: refused name for kind %d", kind);
        return "";
    }
    const std::string& w = g_sWriteDir;
    const std::string& r = g_sReadDir;
    const char* lang = nullptr;
    // These are the kinds whose case below uses lang. A new language kind has to be added here
    // too, or it would join a null pointer into its path.
    if (kind == 12 || kind == 14 || kind == 21) {
        lang = languageFolder();
        if (!lang)
            return "";
    }
    switch (kind) {
    case 0:
        return w + name;
    case 1:
        return w + "p_card2/" + name + ".dat";
    case 2:
        return w + "p_card2_tn/" + name + "_tn.dat";
    case 3:
        return w + "p_card2_vtn/" + name + "_vtn.dat";
    case 4:
        return w + "p_gift/" + name + ".png";
    case 5:
        return w + "p_equipment/" + name + ".png";
    case 6:
        return w + "p_material/" + name + ".png";
    case 7:
        return w + "p_town/" + name + ".png";
    case 8:
        return w + "p_town_thumb/s/" + name + ".png";
    case 9:
        return w + "p_town_thumb/m/" + name + ".png";
    case 10:
        return w + "p_town_thumb/l/" + name + ".png";
    case 11:
        return r + "all/" + name + ".png";
    case 12:
        return w + "p_" + lang + "/" + name + ".png";
    case 13:
        return w + "p_kakao/" + name + ".png";
    case 14:
        // No extension is added here, nor for kinds 0, 17, 18, 22 and 23, so the name has to bring
        // its own.
        return w + "p_" + lang + "/banner/" + name;
    case 15:
        return w + "p_tuto/" + name + ".txt";
    case 16:
        return w + "download_kakao/" + name + ".png";
    case 17:
        return g_sSNSPicDir + name;
    case 18:
        return g_sSNSAppPicDir + name;
    case 19:
        return r + "login/" + name + ".png";
    case 20:
        return r + "etc/" + name + ".png";
    case 21:
        return r + "title_" + lang + "/" + name + ".png";
    case 22:
    case 23:
        return r + name;
    case 26:
        return w + "p_particle/" + name + ".plist";
    case 27:
        return w + "p_item/" + name + ".png";
    default:
        gx::log("GetResDir: unknown kind %d", kind);
        return "";
    }
}

// Only "/" separates here. "a/b.png" gives "b.png", and a path ending in "/" gives "".
std::string STR_GetFilenameOnly(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void STR_AddPathChar(std::string& path) {
    if (!path.empty() && path.back() != '/' && path.back() != '\\')
        path += '/';
}

// Drops a single separator: "a//" becomes "a/", and a lone "/" becomes empty.
void STR_RemoveLastPathChar(std::string& path) {
    if (!path.empty() && (path.back() == '/' || path.back() == '\\'))
        path.pop_back();
}

bool FS_FileExist(const std::string& path) {
    return IF_FileExist(path.c_str());
}

bool FS_CopyFile(std::string from, std::string to) {
    return IF_CopyFile(from.c_str(), to.c_str());
}

// The result of the removal is dropped, so callers are not told when the file was missing or could
// not be deleted.
void FS_Delete(std::string path) {
    std::remove(path.c_str());
}

// The path is taken by value, so trimming the slash leaves the caller's string as it was.
void FS_CreateDirectory(std::string path) {
    STR_RemoveLastPathChar(path);
    IF_CreateDirectory(path.c_str());
}

void FS_DeleteDirectory(std::string path) {
    STR_RemoveLastPathChar(path);
    IF_DeleteDirectory(path.c_str());
}

} // namespace ZRUTIL
