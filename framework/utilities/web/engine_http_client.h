#pragma once

#include "engine/web/async_web_client.h"
#include "framework/utilities/web/http_client.h"

#include <functional>

namespace framework::utilities {

// The request wrapper's client on the engine's web client. The engine answers on its worker thread; the
// answer is handed to `postToMain` (the main loop's scheduler post) so `done` runs on the main thread.
// The engine sends GET and POST only, and reports no response headers.
class EngineHttpClient : public IHttpClient {
public:
    using PostToMain = std::function<void(std::function<void()>)>;

    EngineHttpClient(engine::AsyncWebClient& client, PostToMain postToMain)
        : client_(client), postToMain_(std::move(postToMain)) {}

    void send(HttpRequest request, std::function<void(HttpResponse)> done) override;

private:
    engine::AsyncWebClient& client_;
    PostToMain postToMain_;
};

} // namespace framework::utilities
