// The framework's save definitions.
#pragma once

#include "pw/saving/SaveDefinition.h"

namespace pw {

struct ConstantsSaving {
    // "prefs.xml", plain text so that it stays readable by hand. A function,
    // so that other static set-up may use it safely.
    static const SaveDefinition& prefs();
};

}  // namespace pw
