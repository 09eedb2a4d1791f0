#pragma once

#include "engine/core/clock.h"
#include "engine/prefs/preference_store.h"
#include "framework/di/container.h"
#include "framework/di/lifecycle.h"
#include "framework/ui/ui_runtime.h"

#include <chrono>
#include <cstdint>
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

    LocalDayService(std::shared_ptr<engine::PreferenceStore> store, std::shared_ptr<framework::UIRuntime> runtime)
        : store_(std::move(store)), runtime_(std::move(runtime)) {}

    void Initialize() override;
    std::int32_t GetCurrentDay() override;

    std::chrono::sys_days FirstOpenDate() const { return firstOpenDate; }

    // The stored form: bit 63 set, bit 62 clear, bits 0 to 61 the UTC instant of the local midnight in
    // 100-nanosecond ticks since 0001-01-01 00:00 UTC, as the decimal text of the signed 64-bit value. The local
    // time zone is the calendar's.
    static std::string EncodeFirstOpen(std::chrono::sys_days localDate, const engine::CalendarClock& calendar);
    // The local date of a stored value; nothing for a text that is not such a number.
    static std::optional<std::chrono::sys_days> DecodeFirstOpen(std::string_view text,
                                                                const engine::CalendarClock& calendar);

private:
    // The engine's calendar (the system's without an engine).
    const engine::CalendarClock& Calendar() const;
    std::chrono::sys_days Today() const;

    std::shared_ptr<engine::PreferenceStore> store_;
    std::shared_ptr<framework::UIRuntime> runtime_;
    std::chrono::sys_days firstOpenDate{};
};

} // namespace game
