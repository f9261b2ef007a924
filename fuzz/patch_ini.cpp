// Arbitrary bytes as a patch description: reading must neither crash nor
// hand out an archive whose name could leave the download folder.

#include "ZRUTIL.h"
#include "network/ZRPatch.h"

#include "gx/core/Log.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = [] {
        gx::setLogSink([](const std::string&) {});
        return true;
    }();
    (void)quiet;
    const std::string base = "http://127.0.0.1:8080/uj/live/patch/files";
    std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<PATCHFILE_DATA> files;
    SVERSION v;
    std::string msg1, msg2;
    int result = ZRPatch::ReadIniPatchList(text, base, files, v, msg1, msg2);
    if (result != 1 && result != -1)
        std::abort();
    if (result == -1 && !files.empty())
        std::abort();
    int last = -1;
    for (const PATCHFILE_DATA& f : files) {
        if (f.file.compare(0, base.size() + 1, base + "/") != 0)
            std::abort();
        std::string name = f.file.substr(base.size() + 1);
        if (!ZRUTIL::IsSafeFileName(name) || ZRUTIL::STR_GetFilenameOnly(f.file) != name)
            std::abort();
        if (f.size < 0 || f.index <= last || f.update)
            std::abort(); // sizes are never negative; entries come once, in number order
        last = f.index;
    }
    return 0;
}
