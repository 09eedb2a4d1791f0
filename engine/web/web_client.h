#pragma once

#include "engine/web/web_request.h"

#include <filesystem>
#include <stop_token>
#include <string_view>

namespace engine {

// Blocking HTTP(S) requests on libcurl; run them on a worker thread, never on the main loop. Only http and
// https addresses are accepted (redirects included); anything else fails before a connection is made.
// A stop request on the token aborts a transfer in progress with the error "cancelled".
class WebClient {
public:
    WebClient();

    WebResponse send(const WebRequest& request, std::stop_token stop = {}) const;
    WebResponse get(std::string url, std::vector<HttpHeader> headers = {}) const;
    WebResponse post(std::string url, std::string body, std::vector<HttpHeader> headers = {}) const;

    // Downloads into a temporary file next to `target` and renames it over `target` only when the whole body
    // arrived with a 2xx status; on any failure `target` is left as it was.
    DownloadResult download(std::string_view url, const std::filesystem::path& target,
                            const DownloadOptions& options = {}, std::stop_token stop = {}) const;

    static bool isAllowedUrl(std::string_view url);
};

} // namespace engine
