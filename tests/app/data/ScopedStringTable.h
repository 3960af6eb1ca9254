// A known string table for the length of one test, so the records' text
// getters answer translations the test can name. Cleared again on the way
// out, as I18n is class-wide.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

#include "app/common/I18n.h"

namespace test {

class ScopedStringTable {
public:
    using Entry = std::pair<std::string_view, std::string_view>;

    explicit ScopedStringTable(std::initializer_list<Entry> entries) {
        app::I18n::resetForTests();
        std::string xml = "<strings>";
        for (const auto& [id, text] : entries)
            xml += "<string id=\"" + std::string(id) + "\">" + std::string(text) + "</string>";
        xml += "</strings>";
        app::I18n::AddTable(xml, "test table");
    }
    ~ScopedStringTable() { app::I18n::resetForTests(); }

    ScopedStringTable(const ScopedStringTable&) = delete;
    ScopedStringTable& operator=(const ScopedStringTable&) = delete;
};

}  // namespace test
