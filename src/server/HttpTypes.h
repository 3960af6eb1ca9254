// HTTP pieces shared by both listeners: the request and response types, and
// the query-string and form decoding (percent-decoding, '+' as a space,
// repeated keys kept in order).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <boost/beast/http.hpp>

namespace qgs {

namespace http = boost::beast::http;
using HttpRequest = http::request<http::string_body>;
using HttpResponse = http::response<http::string_body>;

class QueryParams {
public:
    QueryParams() = default;
    // Nothing when an escape is malformed.
    static std::optional<QueryParams> Parse(std::string_view query);

    std::optional<std::string> Get(std::string_view name) const;  // first value
    std::vector<std::string> All(std::string_view name) const;
    bool Has(std::string_view name) const;

private:
    std::vector<std::pair<std::string, std::string>> pairs_;
};

// Nothing when an escape is malformed or the result is not UTF-8 (every
// decoded text may end up in a JSON reply).
std::optional<std::string> PercentDecode(std::string_view text, bool plusIsSpace);
bool IsUtf8(std::string_view text);

// Beast's views as the standard's.
inline std::string_view Sv(boost::beast::string_view s) {
    return {s.data(), s.size()};
}

// Splits a request target into its path and query.
std::pair<std::string_view, std::string_view> SplitTarget(std::string_view target);

HttpResponse MakeResponse(const HttpRequest& req, http::status status, std::string body,
                          std::string_view contentType);

}  // namespace qgs
