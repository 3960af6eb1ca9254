// A tree of localisation ids for an editing view: each node has its own ids
// (with their full paths) and child nodes, and sorts one level at a time.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace pw {

class EditorLocalization {
public:
    // Culture-style order: letters ignoring case first, then lower case
    // before upper case, then by code point.
    struct LocalizationComparer {
        static const LocalizationComparer& instance();
        int compare(const std::string& a, const std::string& b) const;
        bool operator()(const std::string& a, const std::string& b) const {
            return compare(a, b) < 0;
        }
        bool operator()(const EditorLocalization& a, const EditorLocalization& b) const {
            return compare(a.id, b.id) < 0;
        }
    };

    explicit EditorLocalization(std::string id) : id(std::move(id)) {}

    std::string id;
    std::vector<std::string> sortedKeys;
    std::map<std::string, std::string> ids;  // id -> full path
    std::vector<EditorLocalization> children;
    bool opened = false;

    // An id added again keeps its place and takes the new path.
    void addId(const std::string& key, std::string fullPath);
    EditorLocalization& addChild(EditorLocalization child);
    // This node's ids and direct children; grandchildren keep their order.
    void sort();
};

}  // namespace pw
