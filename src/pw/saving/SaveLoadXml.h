// Reads and writes IXmlSerializer records as XML files in the save folder,
// one operation at a time.
//
// A file is the declaration, the element "data" and inside it the record's
// own element. Requests wait in two lists; writes go before reads and each
// list gives its newest request first. Everything runs inside the call: when
// the layer is idle, the operation and its callback are done when
// writeAsync or readAsync returns. A request made while an operation runs
// (from a record's own write or parse) waits, and runs before the callback
// of the operation during which it was made; one made from a callback starts
// at once.
//
// A missing file on read leaves the record as it is. A file that cannot be
// read, opened, decompressed or parsed is logged, leaves the record as it
// is, and still completes; so does a failed write, which leaves the old file
// in place. Main thread only.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "pw/saving/IXmlSerializer.h"
#include "pw/saving/SaveDefinition.h"
#include "pw/saving/SaveSettings.h"
#include "pw/saving/SimpleXMLBuilder.h"

namespace pw {

enum class SaveStatus {
    Ok,
    NoFile,        // read of a file that does not exist; the record keeps its values
    NoSaveFolder,  // the layer was not configured
    NoKey,         // encryption asked for with an empty key
    WriteFailed,
    ReadFailed,
    NotOpened,  // encrypted text that the key does not open
    NotInflated,
    NotXml,
    NoRecord,  // no "data" element, or nothing inside it
};

class SaveLoadXml {
public:
    using Complete = std::function<void()>;
    static constexpr const char* _XML_ROOT_NODE = "data";

    struct QueueItem {
        QueueItem() = default;
        QueueItem(SaveDefinition d, IXmlSerializer* r, Complete c)
            : def(std::move(d)), root(r), complete(std::move(c)) {}
        SaveDefinition def{"", false, false};
        IXmlSerializer* root = nullptr;
        Complete complete;
    };

    // Replaces the folder and the key.
    static void configure(SaveSettings settings);
    static const SaveSettings& settings();

    // The record must outlive the operation (until its callback has run).
    static void writeAsync(const SaveDefinition& def, IXmlSerializer& root, Complete complete);
    static void readAsync(const SaveDefinition& def, IXmlSerializer& root, Complete complete);
    // Replaces the key text; files written before keep needing the old one.
    static void setEncryption(std::string key);
    static void logSavePath() {}

    static std::filesystem::path filePath(const SaveDefinition& def);
    static bool running();
    // Inside a callback: how that operation ended; afterwards, the last one's.
    static SaveStatus lastStatus();

    // Idle, empty lists, default settings.
    static void resetForTests();

private:
    static void _continue();
    // Makes the item the running one; false once it has failed for want of
    // a save folder.
    static bool _start(QueueItem item, std::string_view verb);
    static void _beginWrite(QueueItem item);
    static void _beginRead(QueueItem item);
    static void _actionComplete(SaveStatus status);
};

}  // namespace pw
