/*
 * Polls reachability in the background and fetches the current time from the world-time web
 * service. A time request goes through query, which sends the HTTP call, waits for the answer and
 * parses the JSON; the date string then becomes an instant, or kZeroDateTime when it cannot be
 * had. Initialize has to run for the availability flag to follow the network; until the first
 * reading it stays true. The destructor cancels the token that both the polling loop and a pending
 * query wait on.
 */
#include "template/services/internet/internet_service.h"

#include "engine/json/json_limits.h"
#include "engine/tasks/awaitables.h"
#include "engine/tasks/scheduler.h"

#include <atomic>
#include <charconv>
#include <nlohmann/json.hpp>

namespace apptemplate {

namespace {

// Succeeds only when all len characters belong to the number: "07" gives 7, while "7x" stops after
// one character and is refused.
bool readInt(const std::string& text, std::size_t pos, std::size_t len, int& out) {
    if (pos + len > text.size()) {
        return false;
    }
    const char* begin = text.data() + pos;
    const auto [end, error] = std::from_chars(begin, begin + len, out);
    return error == std::errc() && end == begin + len;
}

// Days from 1970-01-01 of a civil date (proleptic Gregorian).
long long daysFromCivil(int y, int m, int d) {
    // Years are counted from March, which puts the leap day last; January and February belong to
    // the year before. 1970-01-01 becomes year 1969 with era 4, yoe 369, doy 306 and doe 135080,
    // and 4 * 146097 + 135080 - 719468 is 0.
    y -= m <= 2 ? 1 : 0;
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return static_cast<long long>(era) * 146097 + doe - 719468;
}

} // namespace

std::optional<DateTime> ParseIsoDateTime(const std::string& text) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // The length test comes first because the fixed positions after it are read without further
    // bounds checks.
    if (text.size() < 19 || text[4] != '-' || text[7] != '-' || (text[10] != 'T' && text[10] != ' ') ||
        text[13] != ':' || text[16] != ':' || !readInt(text, 0, 4, year) || !readInt(text, 5, 2, month) ||
        !readInt(text, 8, 2, day) || !readInt(text, 11, 2, hour) || !readInt(text, 14, 2, minute) ||
        !readInt(text, 17, 2, second)) {
        return std::nullopt;
    }
    // Second 60 passes, and the sum below carries it into the next minute.
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 60) {
        return std::nullopt;
    }
    std::size_t pos = 19;
    long long micros = 0;
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        int digits = 0;
        while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
            // Digits past the sixth are skipped, and shorter fractions are padded below: .5
            // becomes 500000 and .1234567 becomes 123456.
            if (digits < 6) {
                micros = micros * 10 + (text[pos] - '0');
                ++digits;
            }
            ++pos;
        }
        if (digits == 0) {
            return std::nullopt;
        }
        for (; digits < 6; ++digits) {
            micros *= 10;
        }
    }
    // Text without an offset is read as UTC.
    int offsetMinutes = 0;
    if (pos < text.size()) {
        int oh = 0, om = 0;
        if (text[pos] == 'Z' && pos + 1 == text.size()) {
            offsetMinutes = 0;
        } else if ((text[pos] == '+' || text[pos] == '-') && text.size() == pos + 6 && text[pos + 3] == ':' &&
                   readInt(text, pos + 1, 2, oh) && readInt(text, pos + 4, 2, om)) {
            offsetMinutes = (text[pos] == '-' ? -1 : 1) * (oh * 60 + om);
        } else {
            return std::nullopt;
        }
    }
    // The offset is subtracted to reach UTC: 1970-01-01T07:00:00+07:00 gives 25200 - 420 * 60 = 0.
    const long long seconds =
        daysFromCivil(year, month, day) * 86400LL + hour * 3600LL + minute * 60LL + second - offsetMinutes * 60LL;
    return DateTime{} + std::chrono::seconds(seconds) + std::chrono::microseconds(micros);
}

std::optional<DateTime> WorldTimeAPIResponse::GetDateTime() const {
    return ParseIsoDateTime(Datetime);
}
std::optional<DateTime> WorldTimeAPIResponse::GetUTCDateTime() const {
    return ParseIsoDateTime(UtcDatetime);
}

WorldTimeAPIResponse WorldTimeAPIResponse::FromJson(const std::string& body) {
    engine::json::requireDepthWithin(body);
    const auto json = nlohmann::json::parse(body);
    WorldTimeAPIResponse response;
    if (!json.is_object()) {
        throw std::invalid_argument("world time answer is not an object");
    }
    // A missing or non-string member leaves the text empty, which ParseIsoDateTime rejects as too
    // short.
    if (auto it = json.find("datetime"); it != json.end() && it->is_string()) {
        response.Datetime = it->get<std::string>();
    }
    if (auto it = json.find("utc_datetime"); it != json.end() && it->is_string()) {
        response.UtcDatetime = it->get<std::string>();
    }
    return response;
}

InternetService::InternetService(std::shared_ptr<framework::ILogService> logService,
                                 std::shared_ptr<engine::Device> device, std::shared_ptr<InternetSettings> settings)
    : logService(std::move(logService)), device_(std::move(device)), settings_(std::move(settings)) {}

InternetService::~InternetService() {
    lifetime_.cancel();
}

void InternetService::Initialize() {
    engine::fireAndForget(watchNetwork());
}

engine::Task<void> InternetService::watchNetwork() {
    const auto token = lifetime_.token();
    while (!token.isCancellationRequested()) {
        isInternetAvailable = device_->reachability() != engine::NetworkReachability::NotReachable;
        co_await engine::delay(2.0, engine::TimeKind::Unscaled, token);
    }
}

engine::Task<std::optional<WorldTimeAPIResponse>> InternetService::query() {
    if (!client_) {
        client_ = std::make_unique<engine::AsyncWebClient>();
    }
    struct Answer {
        std::atomic<bool> done{false};
        engine::WebResponse response;
    };
    // Shared by the callback, the posted job and the wait, so an answer that arrives after a
    // cancelled wait still has somewhere to go.
    auto answer = std::make_shared<Answer>();
    engine::Scheduler* scheduler = engine::Scheduler::current();
    engine::WebRequest request;
    request.url = settings_->WorldTimeAPIUrl + "/ip";
    request.timeout = std::chrono::milliseconds(10000);
    request.maxBytes = 64 * 1024;
    auto done = [answer, scheduler](engine::WebResponse response) {
        // The answer is stored through the scheduler that was current when the query began, and
        // done is set last so the wait sees a complete response.
        scheduler->post([answer, response = std::move(response)]() mutable {
            answer->response = std::move(response);
            answer->done = true;
        });
    };
    client_->send(std::move(request), std::move(done));
    auto finished = [answer] { return answer->done.load(); };
    co_await engine::waitUntil(finished, lifetime_.token());
    if (!answer->response.error.empty()) {
        logService->Log("No internet!", framework::LogLevel::ERROR);
    }
    try {
        co_return WorldTimeAPIResponse::FromJson(answer->response.body);
    } catch (const std::exception&) {
        // Malformed JSON and a body that is not an object both end up here.
        logService->Log("No internet!", framework::LogLevel::ERROR);
        co_return std::nullopt;
    }
}

engine::Task<DateTime> InternetService::GetCurrentTimeAsync() {
    const auto response = co_await query();
    if (!response) {
        co_return kZeroDateTime;
    }
    co_return response->GetDateTime().value_or(kZeroDateTime);
}

engine::Task<DateTime> InternetService::GetCurrentUTCTimeAsync() {
    const auto response = co_await query();
    if (!response) {
        co_return kZeroDateTime;
    }
    co_return response->GetUTCDateTime().value_or(kZeroDateTime);
}

engine::Task<bool> InternetService::IsDifferentDay(DateTime timeCompare) {
    // A failed query gives 1970-01-01, so for a later timeCompare the difference is negative and
    // the answer is false.
    const DateTime now = co_await GetCurrentTimeAsync();
    co_return IsDifferentDay(timeCompare, now);
}

bool InternetService::IsDifferentDay(DateTime timeCompare, DateTime newTime) const {
    // Measures elapsed time, not calendar dates: 23:00 to 01:00 the next day is 2 hours, so the
    // answer is false.
    return newTime - timeCompare >= std::chrono::hours(24);
}

int InternetService::ToTalDiffDay(DateTime timeCompare, DateTime newTime) {
    // Counts full 24-hour spans: 49 hours give 2, and a newTime before timeCompare gives 0.
    const auto days = std::chrono::duration_cast<std::chrono::hours>(newTime - timeCompare).count() / 24;
    return days > 0 ? static_cast<int>(days) : 0;
}

} // namespace apptemplate
