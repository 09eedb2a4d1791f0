/*
 * Translates a wrapper request into an engine request and the engine's answer back. A refused
 * method takes the same way out as a real answer: `done` is passed to the post function, not
 * called directly by send().
 */
#include "framework/utilities/web/engine_http_client.h"

#include <memory>
#include <utility>

namespace framework::utilities {

void EngineHttpClient::send(HttpRequest request, std::function<void(HttpResponse)> done) {
    engine::WebRequest converted;
    if (request.method == "GET") {
        converted.method = engine::HttpMethod::Get;
    } else if (request.method == "POST") {
        converted.method = engine::HttpMethod::Post;
    } else {
        // status stays 0 and error is set, so succeeded() is false for the caller.
        HttpResponse refused;
        refused.error = "method not supported: " + request.method;
        postToMain_([done = std::move(done), refused = std::move(refused)]() mutable { done(std::move(refused)); });
        return;
    }
    converted.url = std::move(request.url);
    converted.body = std::move(request.body);
    converted.timeout = request.timeout;
    for (auto& [name, value] : request.headers) {
        converted.headers.push_back(engine::HttpHeader{std::move(name), std::move(value)});
    }
    // Captures a copy of the post function instead of `this`, so handling the answer does not need
    // this object to exist.
    client_.send(std::move(converted), [post = postToMain_, done = std::move(done)](engine::WebResponse answer) {
        HttpResponse response;
        response.status = answer.status;
        response.body = std::move(answer.body);
        response.error = std::move(answer.error);
        post([done, response = std::move(response)]() mutable { done(std::move(response)); });
    });
}

} // namespace framework::utilities
