// A refused request as the client library expects it: an HTTP status and the
// gateway's error body {"error":…,"code":…,"message":…}, code being the RPC
// status number (3 invalid argument, 5 not found, 16 unauthenticated…).
#pragma once

#include <stdexcept>
#include <string>

namespace qgs {

enum class ApiCode {
    InvalidArgument = 3,
    NotFound = 5,
    AlreadyExists = 6,
    PermissionDenied = 7,
    ResourceExhausted = 8,
    FailedPrecondition = 9,
    Unimplemented = 12,
    Internal = 13,
    Unauthenticated = 16,
};

int HttpStatusOf(ApiCode code);

class ApiError : public std::runtime_error {
public:
    ApiError(ApiCode code, const std::string& message) : std::runtime_error(message), code_(code) {}
    ApiCode code() const { return code_; }
    int status() const { return HttpStatusOf(code_); }
    std::string Body() const;

private:
    ApiCode code_;
};

inline ApiError BadRequest(const std::string& message) {
    return ApiError(ApiCode::InvalidArgument, message);
}

}  // namespace qgs
