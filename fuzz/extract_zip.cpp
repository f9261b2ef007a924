// Arbitrary bytes as a downloaded archive: extraction must neither crash nor
// write outside its folder.

#include "ZRUTIL.h"

#include "gx/core/Log.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

// Made once per process and shared by all inputs. The empty sink drops log lines, and the error
// code keeps a failed clean-up from throwing.
struct Scratch {
    Scratch() {
        gx::setLogSink([](const std::string&) {});
        // mkdtemp writes the final name over the X characters, so it needs a writable buffer. When
        // it fails, dir stays empty and each run returns early.
        std::string pattern = (std::filesystem::temp_directory_path() / "zrfuzz-XXXXXX").string();
        if (char* made = mkdtemp(pattern.data()))
            dir = made;
    }
    ~Scratch() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
    std::string dir;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Scratch scratch;
    if (scratch.dir.empty())
        return 0;
    const std::string zip = scratch.dir + "/in.zip";
    const std::string out = scratch.dir + "/out";
    FILE* f = std::fopen(zip.c_str(), "wb");
    if (!f)
        return 0;
    // An empty input still leaves a zero-byte archive to extract.
    if (size > 0)
        std::fwrite(data, 1, size, f);
    std::fclose(f);

    ZRUTIL::ExtractZip(zip.c_str(), out.c_str());

    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(scratch.dir, ec)) {
        std::string name = entry.path().filename().string();
        if (name != "in.zip" && name != "out")
            std::abort(); // something landed beside the target folder
    }
    // The next input uses the same paths, so this one's output and archive are removed first.
    std::filesystem::remove_all(out, ec);
    std::remove(zip.c_str());
    return 0;
}
