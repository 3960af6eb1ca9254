#include "platform/http/CurlHttpClient.h"

#include <curl/curl.h>

#include <mutex>

namespace platform {

namespace {

struct Sink {
    std::string* body;
    std::size_t limit;
};

// Stops the transfer once enough of the body is in; curl then reports a
// write error, which get() tells apart from a real failure.
size_t collect(char* data, size_t size, size_t count, void* user) {
    auto* sink = static_cast<Sink*>(user);
    size_t bytes = size * count;
    size_t room = sink->limit - sink->body->size();
    sink->body->append(data, bytes < room ? bytes : room);
    return sink->body->size() >= sink->limit ? 0 : bytes;
}

}  // namespace

CurlHttpClient::CurlHttpClient() {
    // Not thread-safe itself, so once, before any worker uses curl.
    [[maybe_unused]] static const bool initialised =
        curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
}

HttpResponse CurlHttpClient::get(const std::string& url, std::size_t maxBodyBytes,
                                 std::chrono::milliseconds timeout) {
    return perform(url, nullptr, maxBodyBytes, timeout);
}

HttpResponse CurlHttpClient::postForm(const std::string& url, const std::string& form,
                                      std::size_t maxBodyBytes, std::chrono::milliseconds timeout) {
    return perform(url, &form, maxBodyBytes, timeout);
}

HttpResponse CurlHttpClient::perform(const std::string& url, const std::string* form,
                                     std::size_t maxBodyBytes, std::chrono::milliseconds timeout) {
    HttpResponse out;
    CURL* curl = curl_easy_init();
    if (!curl) {
        out.error = "curl_easy_init failed";
        return out;
    }
    Sink sink{&out.body, maxBodyBytes};
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // required for worker threads
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, static_cast<long>(timeout.count()));
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &sink);
    // Only the web's own schemes: an address from settings never opens a file.
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    if (form) {
        // curl sends these as application/x-www-form-urlencoded.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE, static_cast<long>(form->size()));
        curl_easy_setopt(curl, CURLOPT_POSTFIELDS, form->c_str());
    }
    CURLcode code = maxBodyBytes == 0 ? curl_easy_setopt(curl, CURLOPT_NOBODY, 1L) : CURLE_OK;
    if (code == CURLE_OK) code = curl_easy_perform(curl);
    long status = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    bool cutShort = code == CURLE_WRITE_ERROR && out.body.size() >= maxBodyBytes;
    if (code == CURLE_OK || cutShort) {
        out.received = status != 0;
        out.status = static_cast<int>(status);
        if (!out.received) out.error = "no HTTP status";
    } else {
        out.error = curl_easy_strerror(code);
        out.body.clear();
    }
    curl_easy_cleanup(curl);
    return out;
}

}  // namespace platform
