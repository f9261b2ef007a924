#pragma once
// What the device holds from earlier runs of the app, set up before the
// module starts: a scenario file's "device" part,
//   "device": { "stored_key": "guest", "facebook_token": "...", "store": "success" }
// stores a player key in the app's settings row, as an earlier guest login
// would have ("guest" means "guest." followed by the device id; any other
// text is stored as it stands). The host writes the app's user database in
// its private folder of the data folder, from the packaged copy when the
// app has none yet. Main thread, before the renderer-init entry.

#include <string>

namespace host {

// The stored key the scenario file asks for ("" for none); false (with a
// reason) when the file cannot be read.
bool scenarioStoredKey(const std::string& scenarioFile, std::string& key, std::string& why);
// The user access token the device's Facebook plug-in hands out after its
// login, "device": { "facebook_token": "..." } ("" for none: the plug-in's
// login fails); false (with a reason) when the file cannot be read.
bool scenarioFacebookToken(const std::string& scenarioFile, std::string& token, std::string& why);
// How the device's store answers purchases, "device": { "store": "cancel" }
// ("success", "cancel" or "error"; "" for none given); false (with a reason)
// when the file cannot be read or the answer is none of those.
bool scenarioStoreAnswer(const std::string& scenarioFile, std::string& answer, std::string& why);
// Writes the key into the settings row; false (with a reason) when it cannot.
bool storeKey(const std::string& dataDir, const std::string& key, std::string& why);

} // namespace host
