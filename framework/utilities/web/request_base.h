#pragma once

#include "engine/tasks/task.h"
#include "framework/utilities/web/http_client.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace framework::utilities {

// One web request: headers set in a chain, an asynchronous send with success and failure callbacks, then the
// response. Made through create() because a request in flight keeps itself alive. A request that gets no
// answer within its time-out fails; a failure inside a callback is logged and does not fail the send.
class RequestBase : public std::enable_shared_from_this<RequestBase> {
public:
    // The method text sent is the name in capitals ("GET", "POST", "PUT", "DELETE").
    enum class RequestType { Get = 0, Post = 1, Put = 2, Delete = 3 };
    using Callback = std::function<void(RequestBase&)>;

    static std::shared_ptr<RequestBase> create(IHttpClient& client, std::string endPoin);
    // An empty `postData` sends the request without a body.
    static std::shared_ptr<RequestBase> create(IHttpClient& client, std::string endPoin, std::string postData,
                                               RequestType type);

    RequestBase& setHeader(std::string name, std::string value);
    RequestBase& setTimeout(std::chrono::milliseconds timeout);

    // Sends once; completes with this request after the callback for the outcome ran.
    engine::Task<std::shared_ptr<RequestBase>> send(Callback onDone = {}, Callback onFail = {});

    // Header names compare without regard to case.
    std::optional<std::string> getResHeader(std::string_view key) const;
    bool isDone() const { return done_; }
    float progress() const { return done_ ? 1.0f : 0.0f; }
    std::optional<std::string> accessToken() const { return getResHeader("x-access-token"); }
    const std::string& response() const { return response_.body; }
    std::vector<std::uint8_t> responseData() const { return {response_.body.begin(), response_.body.end()}; }
    std::int64_t responseCode() const { return response_.status; }
    // The transfer error, empty when an answer arrived.
    const std::string& error() const { return response_.error; }

private:
    RequestBase(IHttpClient& client, HttpRequest request) : client_(client), request_(std::move(request)) {}
    void runCallback(const Callback& callback);

    IHttpClient& client_;
    HttpRequest request_;
    HttpResponse response_;
    bool done_ = false;
};

std::string_view toString(RequestBase::RequestType type);

} // namespace framework::utilities
