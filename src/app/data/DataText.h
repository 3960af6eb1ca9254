// Small text helpers shared by the static records: the list grammars of the
// data columns, whole numbers, and the display text of a localisation key.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

class RemoteSettingsData;

// Spaces, tabs and line breaks off both ends.
std::string_view TrimBlanks(std::string_view text);
// A whole number in int range, optional sign, blanks around it allowed.
std::optional<int> ParseWholeNumber(std::string_view text);
// Cut at every `separator`; empty pieces stay ("a--b" gives a, "", b).
std::vector<std::string> SplitKeepEmpty(std::string_view text, char separator);
// Cut at every "[" and "]", empty pieces dropped: "[A:x][B]" gives A:x, B.
std::vector<std::string> BracketGroups(std::string_view text);

// The text shown for a localisation key in the loaded language (I18n); a
// key without a translation shows as "[key]" and logs once per read.
std::string LocalisedText(const std::string& key);

// The live remote settings, or a record of defaults before the database exists.
const RemoteSettingsData& CurrentRemoteSettings();

}  // namespace app
