/*
 * Queues each request as a pair of closures, one that performs it and one that reports it
 * cancelled, for a single worker to take in order. The mutex guards just the queue, so callers can
 * add jobs while a transfer runs. The destructor joins the worker before it empties the queue, so
 * it needs no lock there.
 */
#include "engine/web/async_web_client.h"

#include "engine/log/log.h"

namespace engine {

AsyncWebClient::AsyncWebClient() : worker_([this](std::stop_token stop) { work(stop); }) {}

AsyncWebClient::~AsyncWebClient() {
    worker_.request_stop();
    wake_.notify_all();
    worker_.join();
    // These callbacks run on the destroying thread, since the worker has ended.
    for (auto& job : jobs_) {
        try {
            job.cancel();
        } catch (...) {
            log::currentException();
        }
    }
}

void AsyncWebClient::send(WebRequest request, std::function<void(WebResponse)> done) {
    // Both closures of a job need the callback, so they share one copy of it.
    auto shared = std::make_shared<std::function<void(WebResponse)>>(std::move(done));
    enqueue(
        {[this, request = std::move(request), shared](std::stop_token stop) { (*shared)(client_.send(request, stop)); },
         [shared] {
             WebResponse cancelled;
             cancelled.error = "cancelled";
             (*shared)(std::move(cancelled));
         }});
}

void AsyncWebClient::download(std::string url, std::filesystem::path target, DownloadOptions options,
                              std::function<void(DownloadResult)> done) {
    auto shared = std::make_shared<std::function<void(DownloadResult)>>(std::move(done));
    enqueue({[this, url = std::move(url), target = std::move(target), options = std::move(options),
              shared](std::stop_token stop) { (*shared)(client_.download(url, target, options, stop)); },
             [shared] {
                 DownloadResult cancelled;
                 cancelled.error = "cancelled";
                 (*shared)(std::move(cancelled));
             }});
}

void AsyncWebClient::enqueue(Job job) {
    {
        std::lock_guard lock(mutex_);
        jobs_.push_back(std::move(job));
    }
    wake_.notify_one();
}

void AsyncWebClient::work(std::stop_token stop) {
    for (;;) {
        Job job;
        {
            std::unique_lock lock(mutex_);
            // A stop wins over queued jobs: the worker leaves them for the destructor to cancel.
            if (!wake_.wait(lock, stop, [this] { return !jobs_.empty(); }) || stop.stop_requested()) {
                return;
            }
            job = std::move(jobs_.front());
            jobs_.pop_front();
        }
        // A throwing callback must not end the worker, or every later request would hang.
        try {
            job.run(stop);
        } catch (...) {
            log::currentException();
        }
    }
}

} // namespace engine
