#pragma once
// The display texts of the app package, read as a tester would: the English
// column of the text table in the packaged game database, quotes and blanks
// stripped from both ends as the game does. For the script's tap-id. Main
// thread only.

#include <string>
#include <vector>

namespace host {

// The packaged game database the host was built with.
std::string packagedTextDatabase();
// The ways the text of an id can show: as written and with its line breaks
// expanded (the same text twice when it has none). Empty when the id has no
// text or the database cannot be read.
std::vector<std::string> textForms(int id, const std::string& database = packagedTextDatabase());

} // namespace host
