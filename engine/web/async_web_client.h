#pragma once

#include "engine/web/web_client.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace engine {

// Runs web requests one after another on its own worker thread and hands each result to a callback on that
// thread; the caller passes it on to the main thread. Destroying the client aborts the transfer in progress
// and completes every request still waiting with the error "cancelled", before the destructor returns.
class AsyncWebClient {
public:
    AsyncWebClient();
    ~AsyncWebClient();
    AsyncWebClient(const AsyncWebClient&) = delete;
    AsyncWebClient& operator=(const AsyncWebClient&) = delete;

    void send(WebRequest request, std::function<void(WebResponse)> done);
    void download(std::string url, std::filesystem::path target, DownloadOptions options,
                  std::function<void(DownloadResult)> done);

private:
    struct Job {
        std::function<void(std::stop_token)> run;
        std::function<void()> cancel;
    };

    void enqueue(Job job);
    void work(std::stop_token stop);

    WebClient client_;
    std::mutex mutex_;
    std::condition_variable_any wake_;
    std::deque<Job> jobs_;
    std::jthread worker_; // last: it starts after, and stops before, everything it uses
};

} // namespace engine
