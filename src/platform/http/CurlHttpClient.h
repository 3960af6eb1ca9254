// HTTP over libcurl for desktop runs. Redirects are not followed: the
// caller judges the status it was given.
#pragma once

#include "platform/http/HttpClient.h"

namespace platform {

class CurlHttpClient : public HttpClient {
public:
    CurlHttpClient();
    HttpResponse get(const std::string& url, std::size_t maxBodyBytes,
                     std::chrono::milliseconds timeout) override;
    HttpResponse postForm(const std::string& url, const std::string& form, std::size_t maxBodyBytes,
                          std::chrono::milliseconds timeout) override;

private:
    HttpResponse perform(const std::string& url, const std::string* form, std::size_t maxBodyBytes,
                         std::chrono::milliseconds timeout);
};

}  // namespace platform
