// The base of the five save records: storage key, local file name, the time
// stamp of the last local write and the dirty flag.
//
// A record is a plain JSON record (engine/json/record.h): its serialised
// fields are listed with ENG_FIELDS_BASE(SaveData, ...), so "saveTimestamp"
// comes first. Constructing a record runs Initialize and then Validate; C++
// does not dispatch virtual calls from a base constructor, so every concrete
// record's constructor calls construct() itself.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "app/data/DateTime.h"
#include "engine/json/record.h"

namespace app {

class SaveData {
public:
    static constexpr std::string_view COLLECTION = "saves";
    static constexpr std::string_view FILE_EXTENSION = ".dat";

    virtual ~SaveData() = default;

    // Server storage key.
    virtual std::string_view Key() const { return "save-data"; }
    // Stem of the local file name.
    virtual std::string_view FileName() const { return "SaveData"; }
    // Namespace and class, as the merge log names the record.
    virtual std::string_view TypeName() const { return "App.Data.Save.SaveData"; }

    virtual bool IsDirty() const { return isDirty; }
    virtual void setIsDirty(bool dirty) { isDirty = dirty; }

    // Dirty, and the initial time stamp. Derived records call this first.
    virtual void Initialize();
    // Repairs and completes the contents; nothing in the base.
    virtual void Validate() {}

    const std::string& SaveTimestamp() const { return saveTimestamp; }
    void setSaveTimestamp(std::string text) { saveTimestamp = std::move(text); }
    // The time stamp read back; warns and gives the zero date (UTC) when unreadable.
    DateTime SaveTimestampDateTime() const;
    std::string_view Collection() const { return COLLECTION; }

    // "{stem}-{device id}.dat" with the live database's device id.
    static std::string GetFile(std::string_view stem);
    static std::string GetFile(std::string_view stem, std::string_view deviceId);
    // The device id as it may appear in a file name: letters, digits, '-' and
    // '_' only (others become '_'), at most 64 characters, never empty.
    static std::string fileSafeDeviceId(std::string_view deviceId);

    // The start-up merge of one record (SaveDataCompare.h): which of the
    // server and local copies lives on, decided by their save time stamps.
    // Either may be null.
    template <class T>
    static std::unique_ptr<T> Compare(std::unique_ptr<T> serverSaveData,
                                      std::unique_ptr<T> localSaveData);

    ENG_FIELDS(saveTimestamp)

protected:
    SaveData() = default;
    SaveData(const SaveData&) = default;
    SaveData& operator=(const SaveData&) = default;

    void construct() {
        Initialize();
        Validate();
    }

    std::string saveTimestamp;
    bool isDirty = false;
};

}  // namespace app
