// The local files of the save records: "{stem}-{device id}.dat" in the
// persistent data folder, each holding its record's JSON.
//
// Writes replace the file in one step (engine/file_io.h): a failed write
// leaves the previous file whole and the record dirty, so the next save tries
// again. A file that is not a readable record is logged, moved beside itself
// as "<file>.corrupt" and treated as missing, so start-up falls back to the
// server copy or to a new record instead of failing (and the next start does
// not meet it again). A server copy that is
// not a readable record is written beside the file, as "<file>.server-corrupt".
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/data/Clock.h"
#include "app/data/DateText.h"
#include "app/data/save/SaveData.h"
#include "engine/json/record.h"

namespace app {

class LocalSaver {
public:
    // `clock` stamps the writes; it must outlive the saver.
    LocalSaver(std::filesystem::path folder, std::string deviceId,
               const Clock& clock = SystemClock::shared())
        : folder_(std::move(folder)), deviceId_(std::move(deviceId)), clock_(&clock) {}

    const std::filesystem::path& folder() const { return folder_; }
    std::filesystem::path pathOf(std::string_view stem) const {
        return folder_ / SaveData::GetFile(stem, deviceId_);
    }

    // Null when the file is missing or unreadable (the latter logged and moved
    // to "<file>.corrupt"). The record is constructed first and the file's
    // values laid over it; Validate is left to the merge.
    template <class T>
    std::unique_ptr<T> Load() const {
        const std::filesystem::path path = pathOf(T::FILE_NAME);
        std::optional<std::string> text = readText(path);
        if (!text) return nullptr;
        auto record = std::make_unique<T>();
        eng::JsonStatus status = eng::fromJsonOverwrite(*text, *record);
        if (!status) {
            keepCorrupt(path, status.error);
            return nullptr;
        }
        return record;
    }

    // Writes a dirty record (a clean or null one is left alone). False when
    // the write failed: the file and the record's time stamp are as they were
    // and the record stays dirty.
    template <class T>
    bool Save(T* record) const {
        if (!record || !record->IsDirty()) return true;
        const std::string previous = record->SaveTimestamp();
        record->setSaveTimestamp(DateText::formatGeneral(clock_->UtcNow()));
        if (!writeText(pathOf(record->FileName()), eng::toJson(*record))) {
            record->setSaveTimestamp(previous);
            return false;
        }
        record->setIsDirty(false);
        return true;
    }

    // A missing file is no error.
    // False (and logged) when the file is still there.
    bool Delete(const SaveData& record) const;

    // Keeps the text of an unreadable server copy of record `stem` beside its
    // file, with the reason logged. False when it could not be written.
    bool keepServerCopy(std::string_view stem, const std::string& text,
                        const std::string& problem) const;

private:
    static std::optional<std::string> readText(const std::filesystem::path& path);
    static void keepCorrupt(const std::filesystem::path& path, const std::string& problem);
    static bool writeText(const std::filesystem::path& path, const std::string& text);

    std::filesystem::path folder_;
    std::string deviceId_;
    const Clock* clock_;
};

}  // namespace app
