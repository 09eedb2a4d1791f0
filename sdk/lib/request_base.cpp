/*
 * Builds one JSON web request, sends it while the caller waits, and keeps the answer for the
 * accessors to read. A constructor fills request_, setHeader adds to it, and Send stores the
 * response, marks the object done and runs one of the two callbacks on the calling thread. Log
 * lines use address_, a shortened copy of the end point, in place of the full url.
 */
#include "sdk/lib/request_base.h"

#include "engine/log/log.h"

#include <algorithm>
#include <cctype>
#include <exception>

namespace sdk::Lib {
namespace {

engine::HttpMethod methodOf(RequestBase::RequestType type) {
    switch (type) {
    case RequestBase::RequestType::GET:
        return engine::HttpMethod::Get;
    case RequestBase::RequestType::POST:
        return engine::HttpMethod::Post;
    case RequestBase::RequestType::PUT:
        return engine::HttpMethod::Put;
    case RequestBase::RequestType::DELETE:
        return engine::HttpMethod::Delete;
    }
    // Reached only by a value outside the enumerators, such as one cast from an integer.
    return engine::HttpMethod::Get;
}

// The address without its query or fragment: those may carry tokens, which never go into the log.
std::string loggableAddress(const std::string& url) {
    return url.substr(0, url.find_first_of("?#"));
}

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    // The sizes are compared first because std::equal reads as many characters from b as a has.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

void invoke(const RequestBase::Action& action, RequestBase& request, const std::string& address, const char* what) {
    if (!action) {
        return;
    }
    try {
        action(request);
    } catch (const std::exception& e) {
        engine::log::error("request--> " + address + "---- invoke " + what + " error: \n " + e.what());
    }
}

} // namespace

// address_ is filled in the initializer list, before the body moves endPoint away; the other
// constructor relies on the same order.
RequestBase::RequestBase(std::string endPoint) : address_(loggableAddress(endPoint)) {
    request_.emplace();
    request_->url = std::move(endPoint);
}

RequestBase::RequestBase(std::string endPoint, std::string body, RequestType type)
    : address_(loggableAddress(endPoint)) {
    if (body.empty()) {
        // request_ stays empty here, which makes setHeader do nothing and Send take its failure
        // path. This holds for every method, GET and DELETE included.
        return;
    }
    request_.emplace();
    request_->url = std::move(endPoint);
    request_->method = methodOf(type);
    request_->body = std::move(body);
}

RequestBase& RequestBase::setHeader(std::string name, std::string value) {
    if (request_) {
        auto& headers = request_->headers;
        // Header names match without regard to case, so setting "accept" after "Accept" replaces
        // it instead of sending both. The erase must come before name is moved from.
        std::erase_if(headers, [&](const engine::HttpHeader& h) { return equalsIgnoringCase(h.name, name); });
        headers.push_back({std::move(name), std::move(value)});
    }
    return *this;
}

RequestBase& RequestBase::Send(const Action& onDone, const Action& onFail) {
    if (request_) {
        // Both headers are set at send time, so they replace values the caller gave for the same
        // names.
        setHeader("Content-Type", "application/json");
        setHeader("Accept", "application/json");
        request_->timeout = kWaitLimit;
        response_ = engine::WebClient().send(*request_);
    } else {
        // Clearing the response first keeps an earlier answer from showing through the accessors
        // beside the new error text.
        response_ = {};
        response_.error = "no request was built: the body is empty";
    }
    // Set before the callbacks run, so isDone() is already true inside them, after a failure as
    // well as a success.
    done_ = true;
    if (response_.succeeded()) {
        invoke(onDone, *this, address_, "done");
        return *this;
    }
    engine::log::error("send request--> " + address_ + "---- FAIL!!! \n " + result() + "\n " + response_.error);
    invoke(onFail, *this, address_, "fail");
    return *this;
}

std::optional<std::string> RequestBase::getResHeader(std::string_view key) const {
    for (const auto& header : response_.headers) {
        if (equalsIgnoringCase(header.name, key)) {
            return header.value;
        }
    }
    return std::nullopt;
}

std::string RequestBase::result() const {
    // An error text takes precedence over the status, so a request that was never built also
    // reports "ConnectionError".
    if (!response_.error.empty()) {
        return "ConnectionError";
    }
    return response_.succeeded() ? "Success" : "ProtocolError";
}

} // namespace sdk::Lib
