#include "ZRUTIL.h"

namespace ZRUTIL {

std::string g_sReadDir;
std::string g_sWriteDir;
std::string g_sDBTargetDir;
std::string g_sUserDBTargetDir;
std::string g_sDownloadDir;
std::string g_sSNSPicDir;
std::string g_sSNSAppPicDir;

} // namespace ZRUTIL
