#pragma once

// The engine's quality level, which the window reads when it draws. Six levels: three detail steps (low, normal,
// high), each with and without shadows, numbered 2 x detail + (shadows ? 0 : 1) - so a settings screen can set the
// level from a resolution index and a shadow switch. Game code reaches it with QualitySettings::of(engine).
#include "engine/events/event.h"

#include <array>
#include <string_view>

namespace engine {

class Engine;

class QualitySettings {
public:
    static constexpr int kLevelCount = 6;
    static constexpr std::array<std::string_view, kLevelCount> kLevelNames{
        "Low", "Low No Shadows", "Normal", "Normal No Shadows", "High", "High No Shadows"};
    static constexpr int kDefaultLevel = 4;

    explicit QualitySettings(Engine&) {}
    QualitySettings(const QualitySettings&) = delete;
    QualitySettings& operator=(const QualitySettings&) = delete;

    static QualitySettings& of(Engine& engine);

    int level() const { return level_; }
    // Clamped to the levels there are; `changed` fires when the level becomes a different one.
    void setLevel(int level);
    std::string_view levelName() const { return kLevelNames[static_cast<std::size_t>(level_)]; }
    bool shadows() const { return level_ % 2 == 0; }
    int detail() const { return level_ / 2; } // 0 low, 1 normal, 2 high

    Event<int> changed;

private:
    int level_ = kDefaultLevel;
};

} // namespace engine
