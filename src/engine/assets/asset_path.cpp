/*
 * Turns names and paths found in data into forms the asset code can compare and join to a folder.
 * safeRelativePath normalises a path or refuses it, toLowerAscii makes the keys for lookups that
 * ignore case, and classifyAssetFile splits a file name into asset name and kind. The functions
 * share no state.
 */
#include "engine/assets/asset_path.h"

#include <array>
#include <utility>

#include "engine/log.h"

namespace eng {
namespace {

bool endsWith(std::string_view s, std::string_view suffix) {
    return s.size() >= suffix.size() && s.substr(s.size() - suffix.size()) == suffix;
}

}  // namespace

// Bytes outside A to Z, UTF-8 sequences included, pass unchanged and the length stays the same;
// classifyAssetFile relies on that when it cuts the original name by a suffix length.
std::string toLowerAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

AssetFileName classifyAssetFile(std::string_view fileName) {
    // Two-part suffixes first: "hero.skel.json" is a skeleton, not text.
    static constexpr std::array<std::pair<std::string_view, AssetKind>, 10> kSuffixes{{
        {".prefab.json", AssetKind::Template},
        {".skel.json", AssetKind::Skeleton},
        {".clip.json", AssetKind::ClipInfo},
        {".txt", AssetKind::Text},
        {".json", AssetKind::Text},
        {".xml", AssetKind::Text},
        {".png", AssetKind::Image},
        {".wav", AssetKind::Audio},
        {".ogg", AssetKind::Audio},
        {"", AssetKind::Other},
    }};
    std::string lower = toLowerAscii(fileName);
    for (auto& [suffix, kind] : kSuffixes) {
        // A name that is nothing but a suffix would leave an empty asset name, so ".json" is
        // passed over here and kept whole below.
        if (suffix.empty() || !endsWith(lower, suffix) || lower.size() == suffix.size()) continue;
        return {std::string(fileName.substr(0, fileName.size() - suffix.size())), kind};
    }
    // Only the last extension goes: "notes.tar.gz" becomes "notes.tar".
    size_t dot = fileName.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return {std::string(fileName), AssetKind::Other};
    return {std::string(fileName.substr(0, dot)), AssetKind::Other};
}

std::optional<std::string> safeRelativePath(std::string_view path, std::string_view what) {
    std::string p(path);
    for (char& c : p)
        if (c == '\\') c = '/';
    bool absolute = !p.empty() && p.front() == '/';
    // "C:" style roots are absolute too, whatever the host.
    if (p.size() >= 2 && p[1] == ':') absolute = true;
    std::string out;
    bool escapes = false;
    size_t start = 0;
    // The <= gives an empty path and a trailing slash one last, empty part, which is dropped:
    // "ui\.\btn/" becomes "ui/btn". Both "" and "." give an empty string, not a refusal, so
    // callers test for it where it matters.
    while (start <= p.size()) {
        size_t slash = p.find('/', start);
        if (slash == std::string::npos) slash = p.size();
        std::string_view part(p.data() + start, slash - start);
        // Refused even where it would stay inside, as in "a/../b".
        if (part == "..") escapes = true;
        if (!part.empty() && part != ".") {
            if (!out.empty()) out += '/';
            out += part;
        }
        start = slash + 1;
    }
    if (absolute || escapes) {
        Log::warning("Refused " + std::string(what) + " path '" + std::string(path) +
                     "': it must stay inside its folder");
        return std::nullopt;
    }
    return out;
}

}  // namespace eng
