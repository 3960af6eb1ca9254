// The two records the install-attribution service sends back as JSON text:
// the install's conversion data and an app opening's attribution. Keys are
// the field names. Only is_first_launch, af_dp (the deep link) and shortlink
// are acted on; the rest is kept as sent.
#pragma once

#include <string>
#include <string_view>

#include "engine/json/fields.h"

namespace app {

struct ConversionData {
    std::string af_status;
    std::string af_message;
    std::string media_source;
    std::string campaign;
    std::string clickid;
    std::string af_siteid;
    std::string click_time;
    std::string install_time;
    std::string af_dp;
    std::string shortlink;
    bool is_first_launch = false;
    bool is_fb = false;

    // Text that is not such a record is logged and reads as an empty record
    // (not a first launch, no deep link), so nothing acts on it.
    static ConversionData CreateFromJSON(std::string_view text);

    ENG_FIELDS(af_status, af_message, media_source, campaign, clickid, af_siteid, click_time,
               install_time, af_dp, shortlink, is_first_launch, is_fb)
};

struct Attribution {
    std::string link;
    std::string af_dp;
    std::string pid;
    std::string is_retargeting;

    // As ConversionData: unreadable text is logged and gives an empty record.
    static Attribution CreateFromJSON(std::string_view text);

    ENG_FIELDS(link, af_dp, pid, is_retargeting)
};

}  // namespace app
