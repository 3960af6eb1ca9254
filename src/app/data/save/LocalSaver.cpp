/*
 * Does the disk work behind the header's Load and Save templates. Failed reads and writes are
 * logged and come back as an empty optional or false, so the caller decides how to go on. Load
 * passes text that does not parse to keepCorrupt; Save clears the dirty flag only after writeText
 * returned true.
 */
#include "app/data/save/LocalSaver.h"

#include <system_error>

#include "engine/file_io.h"
#include "engine/log.h"

namespace app {

namespace fs = std::filesystem;

std::optional<std::string> LocalSaver::readText(const fs::path& path) {
    std::error_code ec;
    // With an error code the check answers false instead of throwing, so a path that cannot be
    // examined counts as missing.
    if (!fs::exists(path, ec)) return std::nullopt;
    std::optional<std::string> text = eng::readFileText(path);
    if (!text) eng::Log::error("Cannot read save file " + path.string() + "; going on without it");
    return text;
}

// Moved, not copied: a record that starts new is not always written at once
// (a campaign without a city), and the unreadable file must not be met and
// reported again at every start.
void LocalSaver::keepCorrupt(const fs::path& path, const std::string& problem) {
    fs::path copy = path;
    // += extends the file name itself ("x.dat" becomes "x.dat.corrupt"); /= would name an entry
    // below it.
    copy += ".corrupt";
    std::error_code ec;
    fs::rename(path, copy, ec);
    eng::Log::error(
        "Save file " + path.string() + " is unreadable (" + problem + "); " +
        (ec ? "could not keep a copy (" + ec.message() + ")" : "kept a copy as " + copy.string()) +
        " and went on without it");
}

bool LocalSaver::writeText(const fs::path& path, const std::string& text) {
    std::string error;
    if (eng::writeFileAtomically(path, text, error)) return true;
    eng::Log::error("Cannot write save file " + path.string() + ": " + error +
                    "; the record stays unsaved");
    return false;
}

bool LocalSaver::Delete(const SaveData& record) const {
    const fs::path path = pathOf(record.FileName());
    std::error_code ec;
    // Removing a missing file returns false without setting the error code, so the code is tested
    // and not the result.
    fs::remove(path, ec);
    if (!ec) return true;
    eng::Log::warning("Cannot delete save file " + path.string() + ": " + ec.message());
    return false;
}

bool LocalSaver::keepServerCopy(std::string_view stem, const std::string& text,
                                const std::string& problem) const {
    fs::path copy = pathOf(stem);
    copy += ".server-corrupt";
    std::string error;
    const bool kept = eng::writeFileAtomically(copy, text, error);
    eng::Log::error("Server copy of " + std::string(stem) + " is unreadable (" + problem + "); " +
                    (kept ? "kept it as " + copy.string() : "could not keep it (" + error + ")"));
    return kept;
}

}  // namespace app
