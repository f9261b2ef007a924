#pragma once
// A slow line for the patch download: the embedded stand-in server holds
// every archive that a scenario's patch description lists for a number of
// seconds before it answers, so that the download screen stays up as it
// would on a phone (on loopback it is gone within a frame or two). The
// archives are the "FileNNN=name,..." lines of the scenario's endpoint whose
// path ends in "patch.ini", served from that endpoint's folder. Main thread,
// before the module starts.

#include <string>

namespace zrserver {
class Server;
}

namespace host {

// The number of archives held back; -1 (with a reason) when the scenario
// file cannot be read.
int delayPatchArchives(const std::string& scenarioFile, zrserver::Server& server, double seconds,
                       std::string& why);

} // namespace host
