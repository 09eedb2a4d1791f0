/*
 * Downloads a small JSON answer, takes the version, hash and address of a blueprint from it, and
 * falls back on the saved copy when that fails. The request and the parsing run on a pool thread,
 * while the result and the fallback are produced on the main thread. Errors from sending, status
 * and parsing meet in one handler.
 */
#include "framework/tables/fetch_blueprint_info.h"

#include "engine/json/json_limits.h"
#include "engine/log/log.h"
#include "engine/tasks/threading.h"
#include "engine/web/web_client.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

namespace framework {

namespace {

// An answer is a few hundred bytes; anything far larger is not the table service.
constexpr std::uint64_t MaxInfoBytes = 64 * 1024;

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    // The four-iterator form of equal also compares lengths. The casts matter because tolower is
    // undefined for a negative char.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
    });
}

// Returns a pointer into the object, valid only while that object lives and is unchanged; a value
// that is not an object gives null, so lookups can be chained.
const nlohmann::json* Member(const nlohmann::json& object, std::string_view name) {
    if (!object.is_object()) {
        return nullptr;
    }
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (SameIgnoringCase(it.key(), name)) {
            return &it.value();
        }
    }
    return nullptr;
}

std::string TextMember(const nlohmann::json& object, std::string_view name) {
    const auto* value = Member(object, name);
    // A missing or null member reads as an empty text; a member of another type, such as a number,
    // throws.
    if (!value || value->is_null()) {
        return {};
    }
    if (!value->is_string()) {
        throw std::runtime_error("Blueprint info: " + std::string(name) + " is not a text");
    }
    return value->get<std::string>();
}

} // namespace

BlueprintInfoData FetchBlueprintInfo::ParseBlueprintInfo(std::string_view body) {
    engine::json::requireDepthWithin(body);
    auto json = nlohmann::json::parse(body);
    const auto* data = Member(json, "data");
    const auto* blueprint = data ? Member(*data, "blueprint") : nullptr;
    if (!blueprint || !blueprint->is_object()) {
        throw std::runtime_error("Blueprint info: the answer holds no data.blueprint");
    }
    BlueprintInfoData info;
    info.Version = TextMember(*blueprint, "Version");
    info.Hash = TextMember(*blueprint, "Hash");
    info.Url = TextMember(*blueprint, "Url");
    return info;
}

engine::Task<std::shared_ptr<BlueprintInfoData>> FetchBlueprintInfo::GetBlueprintInfo(std::string fetchUri) {
    // Declared outside the try because co_await is not allowed in a catch handler: the handler
    // only logs, and an empty answer selects the fallback further down.
    std::optional<BlueprintInfoData> answer;
    co_await engine::switchToThreadPool();
    try {
        engine::WebRequest request;
        request.url = fetchUri;
        request.maxBytes = MaxInfoBytes;
        auto response = engine::WebClient().send(request);
        if (!response.succeeded()) {
            throw std::runtime_error("Blueprint info request to " + fetchUri + " failed: status " +
                                     std::to_string(response.status) + " " + response.error);
        }
        answer = ParseBlueprintInfo(response.body);
    } catch (const std::exception& e) {
        engine::log::exception(e);
    }
    // Success and failure both pass through here, so the saved data is loaded on the main thread.
    // The member is used after the suspensions, so this object must outlive the task.
    co_await engine::switchToMainThread();
    if (answer) {
        co_return std::make_shared<BlueprintInfoData>(std::move(*answer));
    }
    co_return handleUserDataServices->Load<BlueprintInfoData>();
}

} // namespace framework
