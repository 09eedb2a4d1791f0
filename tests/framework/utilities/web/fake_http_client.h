#pragma once

#include "framework/utilities/web/http_client.h"

#include <functional>
#include <utility>
#include <vector>

namespace utilities_test {

// Records every request; answers at once (with the next of `answers`, then with `answer`) or, when holding, only when
// the test calls reply().
class FakeHttpClient : public framework::utilities::IHttpClient {
public:
    void send(framework::utilities::HttpRequest request,
              std::function<void(framework::utilities::HttpResponse)> done) override {
        requests.push_back(std::move(request));
        if (hold) {
            pending.push_back(std::move(done));
        } else if (!answers.empty()) {
            auto next = std::move(answers.front());
            answers.erase(answers.begin());
            done(std::move(next));
        } else {
            done(answer);
        }
    }

    void reply(framework::utilities::HttpResponse response) {
        auto done = std::move(pending.front());
        pending.erase(pending.begin());
        done(std::move(response));
    }

    framework::utilities::HttpResponse answer{200, "{}", {}, ""};
    std::vector<framework::utilities::HttpResponse> answers;
    bool hold = false;
    std::vector<framework::utilities::HttpRequest> requests;
    std::vector<std::function<void(framework::utilities::HttpResponse)>> pending;
};

} // namespace utilities_test
