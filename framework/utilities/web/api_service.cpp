/*
 * Runs two web requests in sequence: an address lookup whose answer is read from JSON, then a chat
 * request whose answer is logged. run() awaits the lookup before it sends the second, so a failed
 * lookup delays the chat request but does not cancel it. Callbacks can fire after the service is
 * destroyed, so each holds a weak reference to lifetime_ and checks it before touching a member.
 */
#include "framework/utilities/web/api_service.h"

#include "engine/json/json_limits.h"
#include "framework/utilities/web/request_base.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace framework::utilities {

namespace {

void logFailure(ILogService& logger, std::string_view what, const RequestBase& request) {
    logger.LogWithColor(fmt::format("{0} Request Failed: {1}", what, request.responseCode()), engine::Color::red());
}

// "/ip" becomes "/ip?format=json", and "/ip?v=4" becomes "/ip?v=4&format=json".
std::string withJsonFormat(const std::string& url) {
    return url + (url.find('?') == std::string::npos ? "?" : "&") + "format=json";
}

} // namespace

ApiService::ApiService(ILogService& logger, IHttpClient& client, ApiServiceSettings settings, std::string deviceName)
    : logger_(logger), client_(client), settings_(std::move(settings)), deviceName_(std::move(deviceName)) {}

void ApiService::Initialize() {
    // With just one address set the task still starts; run() and postInfo() each skip their unset
    // one.
    if (settings_.ipUrl.empty() && settings_.apiUrl.empty()) {
        return;
    }
    engine::fireAndForget(run());
}

engine::Task<void> ApiService::run() {
    logger_.Log("Initializing API request...");
    // Copied into the coroutine before it can suspend, because `this` may be gone when getIP()
    // returns.
    const std::weak_ptr<int> alive = lifetime_;
    if (!settings_.ipUrl.empty()) {
        // The address is only looked up; it is personal data and stays out of the log.
        co_await getIP();
    }
    if (!alive.expired()) {
        postInfo();
    }
}

engine::Task<IpData> ApiService::getIP() {
    IpData kept;
    if (settings_.ipUrl.empty()) {
        co_return kept;
    }
    auto request = RequestBase::create(client_, withJsonFormat(settings_.ipUrl));
    // `kept` lives in this coroutine's frame, and the send is awaited below, so the reference
    // stays valid while the callback runs.
    RequestBase::Callback onDone = [this, &kept, alive = std::weak_ptr<int>(lifetime_)](RequestBase& answer) {
        if (alive.expired()) {
            return;
        }
        logger_.Log("IP Request Success: (address withheld)");
        // Nesting is checked before parsing. Text that fails either step ends as a discarded
        // value, not an exception, and then fails the is_object() test.
        const auto json = engine::json::depthProblem(answer.response())
                              ? nlohmann::json(nlohmann::json::value_t::discarded)
                              : nlohmann::json::parse(answer.response(), nullptr, false);
        if (json.is_object() && json.contains("ip") && json["ip"].is_string()) {
            kept.ip = json["ip"].get<std::string>();
        } else {
            logger_.Warning("The IP lookup answer is not readable");
        }
    };
    RequestBase::Callback onFail = [this, alive = std::weak_ptr<int>(lifetime_)](RequestBase& answer) {
        if (!alive.expired()) {
            logFailure(logger_, "IP", answer);
        }
    };
    co_await request->send(std::move(onDone), std::move(onFail));
    co_return kept;
}

void ApiService::postInfo() {
    if (settings_.apiUrl.empty()) {
        return;
    }
    nlohmann::ordered_json body;
    body["model"] = settings_.model;
    body["messages"] = nlohmann::ordered_json::array({
        {{"role", "system"}, {"content", "you are a salty pirate"}},
        {{"role", "user"}, {"content", "hello, how are you"}},
    });
    body["stream"] = false;
    auto request = RequestBase::create(client_, settings_.apiUrl, body.dump(), RequestBase::RequestType::Post);
    RequestBase::Callback onDone = [this, alive = std::weak_ptr<int>(lifetime_)](RequestBase& answer) {
        if (!alive.expired()) {
            logger_.Log("API Request Success: " + answer.response());
        }
    };
    RequestBase::Callback onFail = [this, alive = std::weak_ptr<int>(lifetime_)](RequestBase& answer) {
        if (!alive.expired()) {
            logFailure(logger_, "API", answer);
        }
    };
    // Not awaited: send() holds a shared pointer to the request, so the request outlives this
    // local one.
    engine::fireAndForget(request->send(std::move(onDone), std::move(onFail)));
}

} // namespace framework::utilities
