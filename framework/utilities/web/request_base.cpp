/*
 * Sends an HTTP request as a coroutine and reports the answer through one of two callbacks. send()
 * suspends on an awaiter that wraps the client's callback, stores the answer in the object, runs
 * the chosen callback and then returns the object itself. Because it calls shared_from_this(), the
 * object must be owned by a shared_ptr, which both create() overloads provide.
 */
#include "framework/utilities/web/request_base.h"

#include "engine/log/log.h"

#include <algorithm>
#include <cctype>
#include <coroutine>
#include <exception>

namespace framework::utilities {

namespace {

// The casts matter: tolower is undefined for negative char values other than EOF.
bool sameName(std::string_view a, std::string_view b) {
    return std::ranges::equal(a, b, [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// Resumes the sending coroutine when the client answers, or goes on at once when it answered inside send().
class ResponseAwaiter {
public:
    ResponseAwaiter(IHttpClient& client, HttpRequest request)
        : client_(client), request_(std::move(request)), state_(std::make_shared<State>()) {}

    bool await_ready() const { return false; }
    // An answer given inside send() finds no waiter and is only stored; returning false then
    // continues the coroutine at once. Otherwise the handle is kept for the later answer. No lock
    // guards this order, so the coroutine must suspend on the main thread, where the client's
    // `done` also runs.
    bool await_suspend(std::coroutine_handle<> waiter) {
        auto state = state_;
        // The callback owns a share of the state, because resuming the coroutine may destroy the
        // awaiter while the callback is still running.
        client_.send(std::move(request_), [state](HttpResponse response) {
            state->response = std::move(response);
            if (state->waiter) {
                std::exchange(state->waiter, {}).resume();
            }
        });
        if (state->response) {
            return false;
        }
        state->waiter = waiter;
        return true;
    }
    HttpResponse await_resume() { return std::move(*state_->response); }

private:
    struct State {
        std::optional<HttpResponse> response;
        std::coroutine_handle<> waiter;
    };
    IHttpClient& client_;
    HttpRequest request_;
    std::shared_ptr<State> state_;
};

} // namespace

std::string_view toString(RequestBase::RequestType type) {
    switch (type) {
    case RequestBase::RequestType::Get:
        return "GET";
    case RequestBase::RequestType::Post:
        return "POST";
    case RequestBase::RequestType::Put:
        return "PUT";
    case RequestBase::RequestType::Delete:
        return "DELETE";
    }
    return "GET";
}

std::shared_ptr<RequestBase> RequestBase::create(IHttpClient& client, std::string endPoin) {
    HttpRequest request;
    request.url = std::move(endPoin);
    return std::shared_ptr<RequestBase>(new RequestBase(client, std::move(request)));
}

std::shared_ptr<RequestBase> RequestBase::create(IHttpClient& client, std::string endPoin, std::string postData,
                                                 RequestType type) {
    HttpRequest request;
    request.method = std::string(toString(type));
    request.url = std::move(endPoin);
    request.body = std::move(postData);
    return std::shared_ptr<RequestBase>(new RequestBase(client, std::move(request)));
}

RequestBase& RequestBase::setHeader(std::string name, std::string value) {
    request_.headers.emplace_back(std::move(name), std::move(value));
    return *this;
}

RequestBase& RequestBase::setTimeout(std::chrono::milliseconds timeout) {
    request_.timeout = timeout;
    return *this;
}

engine::Task<std::shared_ptr<RequestBase>> RequestBase::send(Callback onDone, Callback onFail) {
    auto self = shared_from_this();
    // A copy, so the fixed headers are not added to request_ again on a second send.
    HttpRequest request = request_;
    request.headers.emplace_back("Content-Type", "application/json");
    request.headers.emplace_back("Accept", "*/*");
    request.headers.emplace_back("Connection", "keep-alive");
    response_ = co_await ResponseAwaiter(client_, std::move(request));
    done_ = true;
    // A 404 arrives without a transfer error but still goes to onFail, since succeeded() needs a
    // status from 200 to 299.
    runCallback(response_.succeeded() ? onDone : onFail);
    co_return self;
}

void RequestBase::runCallback(const Callback& callback) {
    if (!callback) {
        return;
    }
    // An exception from a callback stops here, so the awaiting coroutine still gets its result.
    try {
        callback(*this);
    } catch (...) {
        engine::log::currentException();
    }
}

// Names match regardless of case, and of repeated headers the first is returned.
std::optional<std::string> RequestBase::getResHeader(std::string_view key) const {
    const auto found =
        std::ranges::find_if(response_.headers, [&](const auto& header) { return sameName(header.first, key); });
    if (found == response_.headers.end()) {
        return std::nullopt;
    }
    return found->second;
}

} // namespace framework::utilities
