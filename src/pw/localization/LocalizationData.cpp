/*
 * Joins the entry's fields into one labelled line, with numbers written by the shared float helper
 * and texts put in unescaped.
 */
#include "pw/localization/LocalizationData.h"

#include "pw/util/HelperFunctions.h"

namespace pw {

std::string LocalizationData::toString() const {
    return "[PWLocalizationData] id:" + _id + " data:" + _string + " font:" + _font +
           " scale:" + HelperFunctions::floatToString(_scale) +
           " offsetX:" + HelperFunctions::floatToString(_offsetX) +
           " offsetY:" + HelperFunctions::floatToString(_offsetY);
}

}  // namespace pw
