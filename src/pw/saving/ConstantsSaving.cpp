/*
 * Builds the "prefs.xml" definition on the first call and returns that same object afterwards.
 */
#include "pw/saving/ConstantsSaving.h"

namespace pw {

const SaveDefinition& ConstantsSaving::prefs() {
    static const SaveDefinition definition{"prefs.xml", false, false};
    return definition;
}

}  // namespace pw
