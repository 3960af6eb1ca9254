/*
 * Turns an ApiError into what goes over the wire: its code picks the HTTP status, and its message
 * fills both text fields of the JSON body.
 */
#include "server/ApiError.h"

#include <nlohmann/json.hpp>

namespace qgs {

int HttpStatusOf(ApiCode code) {
    switch (code) {
        case ApiCode::InvalidArgument:
            return 400;
        case ApiCode::NotFound:
            return 404;
        case ApiCode::AlreadyExists:
            return 409;
        case ApiCode::PermissionDenied:
            return 403;
        case ApiCode::ResourceExhausted:
            return 429;
        case ApiCode::FailedPrecondition:
            return 400;
        case ApiCode::Unimplemented:
            return 501;
        case ApiCode::Internal:
            return 500;
        case ApiCode::Unauthenticated:
            return 401;
    }
    // Reached only by a value cast into ApiCode that matches none of the enumerators.
    return 500;
}

std::string ApiError::Body() const {
    nlohmann::json body = {
        {"error", what()}, {"code", static_cast<int>(code_)}, {"message", what()}};
    // The replace handler swaps invalid UTF-8 in the message for U+FFFD; the default handler would
    // throw while the refusal is being built.
    return body.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

}  // namespace qgs
