// The social graph's reply to the app-request query, as the engine's JSON
// reader lays it onto records (keys are the field names).
#pragma once

#include <string>
#include <vector>

#include "engine/json/fields.h"

namespace app {

struct RequestObject {
    struct User {
        std::string name;
        std::string id;
        ENG_FIELDS(name, id)
    };
    struct Data {
        std::string application;
        std::string createdTime;
        std::string message;
        User from;
        std::string to;
        std::string id;
        ENG_FIELDS(application, createdTime, message, from, to, id)
    };
    struct Paging {
        std::string next;
        std::string previous;
        ENG_FIELDS(next, previous)
    };

    std::vector<Data> data;
    Paging paging;
    ENG_FIELDS(data, paging)
};

}  // namespace app
