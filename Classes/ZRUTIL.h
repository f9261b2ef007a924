#pragma once
// Process-wide utilities: the module's folder layout and resource paths, file
// and folder operations, zip extraction, string and date helpers, the SHA-1
// hex digest. The folder globals are set once by FS_InitZRPath at application
// start and only read afterwards. Nothing here hands out shared buffers: every
// text comes back as its own std::string.
//
// Threads: GetResDir, FS_InitZRPath and the time texts run on the main thread.
// ExtractZip, the FS_* file functions and the string helpers keep no shared
// state and may run on a worker (the patch download calls them).

#include <string>
#include <vector>

namespace ZRUTIL {

// Folders; each ends in "/" once FS_InitZRPath has run.
extern std::string g_sReadDir;
extern std::string g_sWriteDir;
extern std::string g_sDBTargetDir;
extern std::string g_sUserDBTargetDir;
extern std::string g_sDownloadDir;
extern std::string g_sSNSPicDir;
extern std::string g_sSNSAppPicDir;

// A time of day.
struct SHMS {
    int nSecond = 0;
    int nMinute = 0;
    int nHour = 0;
};

// Sets the folder globals and the cookie file path from the Java side's
// writable folder (the engine's writable folder when the Java side has none).
// 1, or 0 when neither side gives a folder (the globals then stay relative to
// the working directory).
int FS_InitZRPath();

// The path of a resource. W = g_sWriteDir, R = g_sReadDir, L = the language
// folder of ZRGameData::m_eLanguage (0 jap, 1 kor, 2 eng, 3 tha), n = name:
//   0 W n             1 W p_card2/n.dat        2 W p_card2_tn/n_tn.dat
//   3 W p_card2_vtn/n_vtn.dat                  4 W p_gift/n.png
//   5 W p_equipment/n.png  6 W p_material/n.png  7 W p_town/n.png
//   8, 9, 10 W p_town_thumb/{s,m,l}/n.png      11 R all/n.png
//   12 W p_L/n.png    13 W p_kakao/n.png       14 W p_L/banner/n
//   15 W p_tuto/n.txt 16 W download_kakao/n.png
//   17 g_sSNSPicDir n 18 g_sSNSAppPicDir n     19 R login/n.png
//   20 R etc/n.png    21 R title_L/n.png       22, 23 R n
//   26 W p_particle/n.plist                    27 W p_item/n.png
// "" for an unknown kind, for a language kind while the language is outside
// 0..3, and for a name that is not a plain relative path (absolute, with a
// "." or ".." part, a backslash or a control character; for the friend
// picture kinds 17 and 18 also any "/"). A null name counts as "".
std::string GetResDir(int kind, const char* name);
std::string GetResDir(int kind, const std::string& name);

// Names checked before they become part of a path. A relative path is made of
// parts separated by "/", none of them "." or "..", with no leading "/", no
// backslash and no control character; a file name is such a path without "/".
bool IsSafeRelativePath(const std::string& path);
bool IsSafeFileName(const std::string& name);

std::string strip(const std::string& s, const std::string& chars);
// Removes blanks and "\a\b\f\n\r\t\v" from both ends.
std::string trim(const std::string& s);
// The trimmed pieces between occurrences of delim, the last included; empty
// pieces stay. An empty delim gives the whole text, trimmed, as one piece.
std::vector<std::string> split(std::string s, std::string delim);
// Every occurrence, left to right; inserted text is not searched again. An
// empty or null `from` changes nothing.
void ReplaceString(std::string& s, const char* from, const char* to);
std::string& replaceAll(std::string& s, const std::string& from, const std::string& to);
// printf-style, cut at 1023 characters.
std::string Format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// "3.1" gives 3 and 1; a missing second part gives 0.
void GetVersion(std::string s, int& a, int& b);
// "123.kakao" gives "kakao.123"; an id without ".kakao" gives "".
std::string ToGameID(std::string id);

std::string STR_GetFilenameOnly(const std::string& path);
// Appends "/" unless the path ends in "/" or "\\"; an empty path stays empty.
void STR_AddPathChar(std::string& path);
void STR_RemoveLastPathChar(std::string& path);

// 40 lowercase hex digits of the SHA-1 of the text's bytes; "" for null.
std::string genSHA1(const char* text);
// The device id from the Java side; "" when it has none.
std::string getUDID();

bool FS_FileExist(const std::string& path);
bool FS_CopyFile(std::string from, std::string to);
void FS_Delete(std::string path);
// Drops one trailing slash and creates one folder level, mode 0775.
void FS_CreateDirectory(std::string path);
// Drops one trailing slash and has the Java side delete the folder and its contents.
void FS_DeleteDirectory(std::string path);

// Unpacks a zip archive into folder: 1 when every entry is in place, else the
// step that failed: -1 open (or no folder given), -2 archive information, -3
// entry information or a refused entry (absolute name, a ".." part, a link),
// -4 entry open, -5 target file or folder, -6 entry read (CRC included), -7
// next entry. Entries land only inside folder; missing sub-folders are made;
// each file is written to a temporary name and renamed when complete, so a
// failed entry leaves no partial file. Files finished before a failure stay.
int ExtractZip(const char* zipPath, const char* folder);

// Where the time texts read the server clock and the display texts. Start-up
// points them at the game data's clock and the text table; null puts back
// the defaults (the device clock, empty texts). Set on the main thread.
using NowTimeFn = long (*)();
using TextFn = std::string (*)(int textId);
void SetTimeSources(NowTimeFn now, TextFn text);

// "<text 916> : <count><unit>" for how long ago t was.
std::string CalcDay(long t);
// "<count><unit>" for how long ago t was.
std::string CalcDay2(long t);
// Hours and minutes left in the repeating day that began at t.
std::string CalcDayMS(long t);
// Days, hours or minutes left until t.
std::string CalcDayDMS(long t);
// "hh:mm:ss" (any separators) into out; a text shorter than eight
// characters gives 0:00:00.
void CalcTimeHMS(const char* s, SHMS& out);
// "2013-04-12" gives "13/04/12"; a text shorter than ten characters gives "".
std::string CalcYMDSlash(const char* date);
// s itself when it has fewer than n UTF-8 characters; otherwise its first n
// characters (whole sequences) followed by "...".
std::string StringEllipsis(const char* s, int n);

} // namespace ZRUTIL
