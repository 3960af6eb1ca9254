/*
 * Lets callers link against the build's QG_SOURCE_DIR macro.
 */
#include "engine/source_dir.h"

namespace eng {
const char* SourceDir() {
    return QG_SOURCE_DIR;
}
}  // namespace eng
