#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace framework::utilities {

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;
    std::chrono::milliseconds timeout{30000};
};

struct HttpResponse {
    long status = 0; // 0 when no answer arrived
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
    std::string error; // empty when the transfer completed, whatever its status
    bool succeeded() const { return error.empty() && status >= 200 && status < 300; }
};

// The HTTP client the request wrapper runs on. `done` is called exactly once, on the main thread, possibly
// before send() returns.
class IHttpClient {
public:
    virtual ~IHttpClient() = default;
    virtual void send(HttpRequest request, std::function<void(HttpResponse)> done) = 0;
};

} // namespace framework::utilities
