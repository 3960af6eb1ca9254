/*
 * Trims, parses and cuts the text of data columns, and looks up display text and the settings in
 * force. The parsing functions keep no state: TrimBlanks returns a view into its argument,
 * ParseWholeNumber trims through it, and both splitters return strings of their own.
 */
#include "app/data/DataText.h"

#include <charconv>

#include "app/common/I18n.h"
#include "app/data/Database.h"
#include "app/data/RemoteSettingsData.h"

namespace app {

std::string_view TrimBlanks(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n";
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    const std::size_t last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

std::optional<int> ParseWholeNumber(std::string_view text) {
    std::string_view digits = TrimBlanks(text);
    // from_chars accepts a minus sign but no plus, so " +12 " reads as 12, while a lone "+" ends
    // up empty and gives no value.
    if (!digits.empty() && digits.front() == '+') digits.remove_prefix(1);
    if (digits.empty()) return std::nullopt;
    int value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // The error covers missing digits and values outside int; the end pointer catches "12x", which
    // from_chars alone would accept as 12.
    if (error != std::errc{} || end != digits.data() + digits.size()) return std::nullopt;
    return value;
}

std::vector<std::string> SplitKeepEmpty(std::string_view text, char separator) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (true) {
        const std::size_t at = text.find(separator, start);
        // The last piece runs to the end, so empty text gives one empty piece and "a-" gives a and
        // "".
        pieces.emplace_back(text.substr(start, at == std::string_view::npos ? at : at - start));
        if (at == std::string_view::npos) break;
        start = at + 1;
    }
    return pieces;
}

std::vector<std::string> BracketGroups(std::string_view text) {
    std::vector<std::string> groups;
    std::string current;
    for (char c : text) {
        if (c == '[' || c == ']') {
            if (!current.empty()) groups.push_back(std::move(current));
            // A moved-from string has no guaranteed content, so it is emptied before the next
            // group.
            current.clear();
        } else {
            current.push_back(c);
        }
    }
    if (!current.empty()) groups.push_back(std::move(current));
    return groups;
}

std::string LocalisedText(const std::string& key) {
    return I18n::GetString(key);
}

const RemoteSettingsData& CurrentRemoteSettings() {
    if (const RemoteSettingsData* live = Database::RemoteSettingsData()) return *live;
    static const RemoteSettingsData defaults;
    return defaults;
}

}  // namespace app
