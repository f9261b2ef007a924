#pragma once
// Process-wide utilities: the module's folder layout and resource paths, file
// and folder operations, zip extraction, string and date helpers. The folder
// globals are set once by FS_InitZRPath at application start. Main thread.

#include <string>

namespace ZRUTIL {

extern std::string g_sReadDir;
extern std::string g_sWriteDir;
extern std::string g_sDBTargetDir;
extern std::string g_sUserDBTargetDir;
extern std::string g_sDownloadDir;
extern std::string g_sSNSPicDir;
extern std::string g_sSNSAppPicDir;

} // namespace ZRUTIL
