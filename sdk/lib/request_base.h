#pragma once

#include "engine/web/web_client.h"
#include "engine/web/web_request.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sdk::Lib {

// A small JSON web request. Send blocks until the answer arrives: call it off the main thread.
class RequestBase {
public:
    enum class RequestType { GET = 0, POST = 1, PUT = 2, DELETE = 3 };
    using Action = std::function<void(RequestBase&)>;

    // A GET request to the end point.
    explicit RequestBase(std::string endPoint);
    // A request with that method and a JSON body; an empty body builds no request, and sending it fails.
    RequestBase(std::string endPoint, std::string body, RequestType type);

    RequestBase& setHeader(std::string name, std::string value);
    // Sends and waits at most 240 seconds; then on-done or on-fail with this object. An exception from either
    // is logged and the send still completes.
    RequestBase& Send(const Action& onDone, const Action& onFail);

    std::optional<std::string> getResHeader(std::string_view key) const;
    bool isDone() const { return done_; }
    float progress() const { return done_ ? 1.0f : 0.0f; }
    std::optional<std::string> access_token() const { return getResHeader("x-access-token"); }
    const std::string& response() const { return response_.body; }
    std::vector<std::uint8_t> responseData() const { return {response_.body.begin(), response_.body.end()}; }
    std::int64_t responseCode() const { return response_.status; }
    // "Success", "ConnectionError" or "ProtocolError", as the last send ended.
    std::string result() const;

    static constexpr std::chrono::milliseconds kWaitLimit{240000};

private:
    std::optional<engine::WebRequest> request_;
    std::string address_;
    engine::WebResponse response_;
    bool done_ = false;
};

} // namespace sdk::Lib
