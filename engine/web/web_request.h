#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace engine {

struct HttpHeader {
    std::string name;
    std::string value;
};

enum class HttpMethod { Get, Post, Put, Delete };

struct WebRequest {
    HttpMethod method = HttpMethod::Get;
    std::string url;
    std::string body; // sent with Post, Put and Delete
    std::vector<HttpHeader> headers;
    std::chrono::milliseconds timeout{30000}; // the whole transfer, connection included
    std::optional<std::uint64_t> maxBytes;    // a longer response body fails the request
};

struct WebResponse {
    long status = 0; // the HTTP status code; 0 when no response arrived
    std::string body;
    std::string error;               // empty when the transfer completed, whatever its status
    std::vector<HttpHeader> headers; // of the final response, in arrival order
    bool succeeded() const { return error.empty() && status >= 200 && status < 300; }
};

// Bytes received so far and the expected total (0 while unknown). Called on the thread doing the transfer.
using DownloadProgress = std::function<void(std::uint64_t received, std::uint64_t total)>;

struct DownloadOptions {
    std::vector<HttpHeader> headers;
    std::chrono::milliseconds timeout{300000};
    std::optional<std::uint64_t> maxBytes;
    DownloadProgress onProgress;
};

struct DownloadResult {
    long status = 0;
    std::uint64_t bytes = 0;
    std::string error; // empty only when the file is in place
    bool succeeded() const { return error.empty(); }
};

} // namespace engine
