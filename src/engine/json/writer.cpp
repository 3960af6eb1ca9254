/*
 * Logs the current field path, then yields integer 0 as the replacement.
 */
#include "engine/json/writer.h"

#include "engine/log.h"

namespace eng::json_detail {

Json Writer::nonFinite() {
    Log::warning("JSON: non-finite number at " + path_.describe() + " written as 0");
    return 0;
}

}  // namespace eng::json_detail
