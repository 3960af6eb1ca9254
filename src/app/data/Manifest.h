// A static data manifest: records of one kind by id, made in the editor and
// shipped as a JSON data asset of the built-in resources, named after the
// manifest under "Data/Manifests/" (Data/Manifests/RecipeManifest.json):
//
//   {"dictionary":{"m_keys":[0,1],"m_values":[{"id":0,"name":"KEY_0"},...]}}
//
// The game only reads it. A lookup of an id the manifest lacks is a content
// error: Get logs it and answers null, Find answers null quietly (for callers
// that test for presence). A file that is missing or malformed leaves the
// manifest empty with an error naming it; a record whose id differs from its
// key takes its key as id, with a warning, so lookups and ID() agree. Each
// record then validates itself (Record::Validate): bad values are repaired
// with a log line, and a record that cannot be repaired is left out.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "engine/assets/asset_store.h"
#include "engine/json/record.h"
#include "engine/log.h"

namespace app {

template <class Record>
class Manifest {
public:
    using RecordMap = eng::SerialMap<int, Record>;

    explicit Manifest(std::string name) : name_(std::move(name)) {}

    const std::string& manifestName() const { return name_; }
    const RecordMap& Dictionary() const { return dictionary_; }
    std::size_t size() const { return dictionary_.size(); }

    const Record* Find(int id) const { return dictionary_.get(id); }
    const Record* Get(int id) const {
        const Record* record = dictionary_.get(id);
        if (!record)
            eng::Log::error("No record with id " + std::to_string(id) + " in " + name_ + ".");
        return record;
    }

    // Replaces the records by those of the JSON text; false (and empty) on error.
    bool LoadFromJson(std::string_view text, std::string_view source) {
        dictionary_.clear();
        Manifest parsed(name_);
        eng::JsonStatus status = eng::fromJsonOverwrite(text, parsed);
        if (!status) {
            eng::Log::error(name_ + ": cannot read " + std::string(source) + ": " + status.error);
            return false;
        }
        RecordMap kept;
        for (auto& [key, record] : parsed.dictionary_) {
            if (record.id != key) {
                eng::Log::warning(name_ + ": record under key " + std::to_string(key) + " has id " +
                                  std::to_string(record.id) + "; using the key");
                record.id = key;
            }
            if (record.Validate(name_))
                kept.insert(key, std::move(record));
            else
                eng::Log::error(name_ + ": record " + std::to_string(key) + " left out");
        }
        parsed.dictionary_ = std::move(kept);
        dictionary_ = std::move(parsed.dictionary_);
        return true;
    }

    static constexpr std::string_view kAssetFolder = "Data/Manifests/";
    std::string assetPath() const { return std::string(kAssetFolder) + name_; }

    // The manifest's own data asset; false (and empty) when missing or malformed.
    bool Load(eng::AssetStore& store) { return Load(store, assetPath()); }
    // The data asset at `resourcePath` (no extension) of the built-in resources.
    bool Load(eng::AssetStore& store, std::string_view resourcePath) {
        std::optional<std::string> text = store.loadResourceText(resourcePath);
        if (!text) {
            dictionary_.clear();
            eng::Log::error(name_ + ": no data asset at " + std::string(resourcePath));
            return false;
        }
        return LoadFromJson(*text, resourcePath);
    }

    // For tests and tools: the editor's part.
    void Set(int id, Record record) {
        record.id = id;
        dictionary_.insertOrAssign(id, std::move(record));
    }

    template <class V>
    void visitFields(V&& v) {
        v("dictionary", dictionary_);
    }

private:
    std::string name_;
    RecordMap dictionary_;
};

}  // namespace app
