// The social graph's reply to the app-request query, as the engine's JSON
// reader lays it onto records (keys are the field names; missing keys keep
// their defaults, unknown ones are skipped). The hub reads `data` and of
// each request its message, sender name and id; the rest is carried.
#pragma once

#include <string>
#include <vector>

#include "engine/json/fields.h"

namespace app {

struct RequestObject {
    struct FBApplication {
        std::string category;
        std::string link;
        std::string name;
        std::string id;
        ENG_FIELDS(category, link, name, id)
    };
    struct User {
        std::string name;
        std::string id;
        ENG_FIELDS(name, id)
    };
    struct Data {
        FBApplication application;
        std::string createdTime;
        std::string message;
        User from;
        User to;
        std::string id;
        ENG_FIELDS(application, createdTime, message, from, to, id)
    };
    struct Cursors {
        std::string before;
        std::string after;
        ENG_FIELDS(before, after)
    };
    struct Paging {
        Cursors cursor;
        ENG_FIELDS(cursor)
    };

    std::vector<Data> data;
    Paging paging;
    ENG_FIELDS(data, paging)
};

}  // namespace app
