/*
 * Runs queued save and load requests one at a time over a single shared state. A request is pushed
 * on its list and _continue starts the next one if nothing is running. A write goes from record to
 * XML, then optionally through gzip and sealing, to disk; a read undoes these steps in reverse
 * order and hands the record its element. Each exit of an operation must go through
 * _actionComplete, which clears the running flag, drains waiting requests and then calls the
 * callback; an exit that skipped it would leave the layer busy for good.
 */
#include "pw/saving/SaveLoadXml.h"

#include <system_error>
#include <utility>
#include <vector>

#include "engine/file_io.h"
#include "engine/log.h"
#include "pw/saving/SaveCompression.h"
#include "pw/saving/SaveEncryption.h"
#include "pw/util/ListExtension.h"

namespace pw {
namespace {

// The writer and the active item are shared by all operations, which works because one runs at a
// time.
struct SaveState {
    SimpleXMLBuilder writer;
    std::vector<SaveLoadXml::QueueItem> queueWrite;
    std::vector<SaveLoadXml::QueueItem> queueRead;
    SaveLoadXml::QueueItem activeItem;
    SaveSettings settings;
    bool running = false;
    SaveStatus lastStatus = SaveStatus::Ok;
};

SaveState& saveState() {
    static SaveState s;
    return s;
}

std::string quoted(const std::filesystem::path& p) {
    return "\"" + p.string() + "\"";
}

void fail(std::string_view what, const std::filesystem::path& file, std::string_view why) {
    eng::Log::error("[SaveLoadXml] " + std::string(what) + " " + quoted(file) + ": " +
                    std::string(why));
}

// The record's element inside "data"; a null node when there is none.
pugi::xml_node recordNode(const pugi::xml_document& doc) {
    // pugixml gives a null node for a missing child, and a null node has no children, so a missing
    // "data" and an empty one both end in the null return.
    pugi::xml_node data = doc.child(SaveLoadXml::_XML_ROOT_NODE);
    for (pugi::xml_node child : data.children())
        if (child.type() == pugi::node_element) return child;
    return {};
}

}  // namespace

void SaveLoadXml::configure(SaveSettings settings) {
    saveState().settings = std::move(settings);
}

const SaveSettings& SaveLoadXml::settings() {
    return saveState().settings;
}

// Takes effect for requests that are still waiting too, since the key is looked up when an
// operation runs, not when it is queued.
void SaveLoadXml::setEncryption(std::string key) {
    saveState().settings.encryptionKey = std::move(key);
}

std::filesystem::path SaveLoadXml::filePath(const SaveDefinition& def) {
    return saveState().settings.folder / def.path();
}

bool SaveLoadXml::running() {
    return saveState().running;
}

SaveStatus SaveLoadXml::lastStatus() {
    return saveState().lastStatus;
}

void SaveLoadXml::writeAsync(const SaveDefinition& def, IXmlSerializer& root, Complete complete) {
    ListExtension::Push(saveState().queueWrite, QueueItem(def, &root, std::move(complete)));
    _continue();
}

void SaveLoadXml::readAsync(const SaveDefinition& def, IXmlSerializer& root, Complete complete) {
    ListExtension::Push(saveState().queueRead, QueueItem(def, &root, std::move(complete)));
    _continue();
}

// Writes are looked at first. If a running operation's record asks for write A, read C and write
// B, they run as B, A, C. One call is enough to drain both lists, because each completion calls
// this again.
void SaveLoadXml::_continue() {
    SaveState& s = saveState();
    if (s.running) return;
    if (!s.queueWrite.empty())
        _beginWrite(ListExtension::Pop(s.queueWrite));
    else if (!s.queueRead.empty())
        _beginRead(ListExtension::Pop(s.queueRead));
}

bool SaveLoadXml::_start(QueueItem item, std::string_view verb) {
    SaveState& s = saveState();
    // Set before the folder check so that the failure path can complete the item like any other
    // operation, callback included. After a false return the item is already finished and the
    // caller must just leave.
    s.running = true;
    s.activeItem = std::move(item);
    if (!s.settings.folder.empty()) return true;
    fail("No save folder set; not " + std::string(verb), s.activeItem.def.path(),
         "configure the layer first");
    _actionComplete(SaveStatus::NoSaveFolder);
    return false;
}

void SaveLoadXml::_beginWrite(QueueItem item) {
    if (!_start(std::move(item), "writing")) return;
    SaveState& s = saveState();
    const SaveDefinition& def = s.activeItem.def;
    const std::filesystem::path file = filePath(def);
    if (def.encrypt() && s.settings.encryptionKey.empty()) {
        fail("No encryption key set; not writing", file, "set one in the save settings");
        return _actionComplete(SaveStatus::NoKey);
    }

    s.writer.clear();
    s.writer.openIndent(_XML_ROOT_NODE);
    // Requests made by the record in here are queued, as running is set, so they cannot touch the
    // shared writer halfway through.
    s.activeItem.root->xmlWriteData(s.writer);
    s.writer.closeIndent();

    std::string text = s.writer.output();
    // Compression has to come before sealing: ciphertext hardly shrinks, and _beginRead opens
    // first and inflates second.
    if (def.compress()) text = compressText(text);
    if (def.encrypt()) {
        std::optional<std::string> sealed = sealText(text, s.settings.encryptionKey);
        if (!sealed) {
            fail("Could not encrypt", file, describe(OpenFailure::Unavailable));
            return _actionComplete(SaveStatus::WriteFailed);
        }
        text = std::move(*sealed);
    }
    std::string error;
    if (!eng::writeFileAtomically(file, text, error)) {
        fail("Could not write", file, error);
        return _actionComplete(SaveStatus::WriteFailed);
    }
    _actionComplete(SaveStatus::Ok);
}

void SaveLoadXml::_beginRead(QueueItem item) {
    if (!_start(std::move(item), "reading")) return;
    SaveState& s = saveState();
    const SaveDefinition& def = s.activeItem.def;
    const std::filesystem::path file = filePath(def);
    std::error_code ec;
    // The error_code overload does not throw. A missing file completes as NoFile without a log
    // line.
    if (!std::filesystem::exists(file, ec)) return _actionComplete(SaveStatus::NoFile);
    std::optional<std::string> text = eng::readFileText(file);
    if (!text) {
        fail("Could not read", file, "the file cannot be opened");
        return _actionComplete(SaveStatus::ReadFailed);
    }
    if (def.encrypt()) {
        OpenFailure why = OpenFailure::None;
        text = openText(*text, s.settings.encryptionKey, why);
        if (!text) {
            fail("Could not decrypt", file, describe(why));
            return _actionComplete(SaveStatus::NotOpened);
        }
    }
    if (def.compress()) {
        text = decompressText(*text);
        if (!text) {
            fail("Could not decompress", file, "not gzip data in Base64");
            return _actionComplete(SaveStatus::NotInflated);
        }
    }
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_buffer(text->data(), text->size());
    if (!parsed) {
        fail("Could not parse", file, parsed.description());
        return _actionComplete(SaveStatus::NotXml);
    }
    pugi::xml_node node = recordNode(doc);
    if (!node) {
        fail("Could not load", file, "no record inside a \"data\" element");
        return _actionComplete(SaveStatus::NoRecord);
    }
    // The record is first touched here, after the checks above have passed, which is why a failed
    // read leaves its values alone.
    s.activeItem.root->xmlParseData(node);
    _actionComplete(SaveStatus::Ok);
}

// The order matters. The callback is moved out before the active item is reset, and running is
// cleared before _continue, which would otherwise return at once. The status is stored after
// _continue because the requests drained there store their own. If A's record asks for B while
// being written, B runs and calls back first, then lastStatus becomes A's and A's callback runs.
void SaveLoadXml::_actionComplete(SaveStatus status) {
    SaveState& s = saveState();
    Complete complete = std::move(s.activeItem.complete);
    s.running = false;
    s.activeItem = QueueItem();
    _continue();
    s.lastStatus = status;
    if (complete) complete();
}

void SaveLoadXml::resetForTests() {
    SaveState& s = saveState();
    // Waiting requests are dropped without their callbacks being called.
    s.queueWrite.clear();
    s.queueRead.clear();
    s.activeItem = QueueItem();
    s.running = false;
    s.lastStatus = SaveStatus::Ok;
    // The default folder is empty, so operations end in NoSaveFolder until configure is called
    // again.
    s.settings = SaveSettings();
    s.writer.clear();
}

}  // namespace pw
