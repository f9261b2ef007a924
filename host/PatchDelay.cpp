/*
 * Reads a scenario's JSON and registers one permanent delay fault on the server for each archive
 * line it accepts. The endpoint's key supplies the folder and its "text" supplies the lines, so a
 * fault's path is the two joined.
 */
#include "PatchDelay.h"

#include "zrserver/Fault.h"
#include "zrserver/Server.h"

#include <cjson/cJSON.h>

#include <fstream>
#include <sstream>

namespace host {

int delayPatchArchives(const std::string& scenarioFile, zrserver::Server& server, double seconds,
                       std::string& why) {
    std::ifstream in(scenarioFile, std::ios::binary);
    if (!in) {
        why = "cannot read " + scenarioFile;
        return -1;
    }
    std::stringstream text;
    text << in.rdbuf();
    cJSON* root = cJSON_Parse(text.str().c_str());
    if (!root) {
        why = scenarioFile + " is not JSON";
        return -1;
    }
    int held = 0;
    const std::string ini = "patch.ini";
    const cJSON* endpoint = nullptr;
    // The object's keys are the paths. Without "endpoints" the loop runs zero times and the result
    // is 0, not -1.
    cJSON_ArrayForEach(endpoint, cJSON_GetObjectItemCaseSensitive(root, "endpoints")) {
        const std::string path = endpoint->string ? endpoint->string : "";
        const cJSON* body = cJSON_GetObjectItemCaseSensitive(endpoint, "text");
        if (path.size() < ini.size() || path.compare(path.size() - ini.size(), ini.size(), ini) != 0 ||
            !cJSON_IsString(body) || !body->valuestring)
            continue;
        const std::string folder = path.substr(0, path.size() - ini.size());
        std::istringstream lines(body->valuestring);
        for (std::string line; std::getline(lines, line);) {
            // "File001=res_001.zip,1,181"
            const size_t eq = line.find('=');
            if (line.rfind("File", 0) != 0 || eq == std::string::npos ||
                line.compare(0, eq, "FileCount") == 0)
                continue;
            // In "File001=res_001.zip,1,181" eq is 7 and the comma is at 19, so 11 characters from
            // 8 give "res_001.zip". With no comma the rest of the line is taken.
            const std::string name = line.substr(eq + 1, line.find(',', eq) - eq - 1);
            if (name.empty() || name.find('/') != std::string::npos)
                continue;
            server.injectFault(folder + name, zrserver::Fault::delay(seconds).always());
            held++;
        }
    }
    // Frees endpoint and body too, which point into this tree.
    cJSON_Delete(root);
    return held;
}

} // namespace host
