#pragma once

#include "engine/prefs/preference_store.h"
#include "framework/di/container.h"
#include "framework/di/lifecycle.h"
#include "framework/ui/ui_runtime.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace game {

class ILocalDayService {
public:
    virtual ~ILocalDayService() = default;
    // Whole local calendar days since the first start: 0 on the first day; it follows the clock, also backwards.
    virtual std::int32_t GetCurrentDay() = 0;
};

// Counts the player's calendar days from the key "first_open_date", written (and flushed) at the first start.
class LocalDayService : public ILocalDayService, public framework::IInitializable {
public:
    static constexpr std::string_view FirstOpenKey = "first_open_date";

    using Dependencies = framework::di::Deps<engine::PreferenceStore, framework::UIRuntime>;
    using Interfaces = framework::di::TypeList<ILocalDayService>;

    // The local time zone's offset from UTC at a moment. The engine's calendar clock does not carry one yet, so
    // it is taken here: the system's zone by default, a fixed offset in tests.
    static std::chrono::minutes SystemOffset(std::chrono::system_clock::time_point moment);
    static inline std::function<std::chrono::minutes(std::chrono::system_clock::time_point)> LocalOffset =
        &LocalDayService::SystemOffset;

    LocalDayService(std::shared_ptr<engine::PreferenceStore> store, std::shared_ptr<framework::UIRuntime> runtime)
        : store_(std::move(store)), runtime_(std::move(runtime)) {}

    void Initialize() override;
    std::int32_t GetCurrentDay() override;

    std::chrono::sys_days FirstOpenDate() const { return firstOpenDate; }

    // The stored form: bit 63 set, bit 62 clear, bits 0 to 61 the UTC instant of the local midnight in
    // 100-nanosecond ticks since 0001-01-01 00:00 UTC, as the decimal text of the signed 64-bit value.
    static std::string EncodeFirstOpen(std::chrono::sys_days localDate);
    // The local date of a stored value; nothing for a text that is not such a number.
    static std::optional<std::chrono::sys_days> DecodeFirstOpen(std::string_view text);

private:
    std::chrono::system_clock::time_point Now() const;
    std::chrono::sys_days Today() const;

    std::shared_ptr<engine::PreferenceStore> store_;
    std::shared_ptr<framework::UIRuntime> runtime_;
    std::chrono::sys_days firstOpenDate{};
};

} // namespace game
