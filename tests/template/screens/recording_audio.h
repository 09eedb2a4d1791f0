#pragma once

#include "framework/audio/audio_service.h"

#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace apptemplate::testing {

// An audio service that notes each sound it is asked to play, tagged with its own name, into a journal that may
// outlive it.
struct RecordingAudio : framework::AudioService {
    using Call = std::tuple<std::string, std::string, bool, float, float, bool>;
    using Journal = std::vector<Call>;

    RecordingAudio(std::string tag, std::shared_ptr<Journal> journal)
        : AudioService(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), tag(std::move(tag)),
          journal(std::move(journal)) {}
    void PlaySound(const std::string& name, bool isLoop, float volumeScale, float fadeSeconds,
                   bool isAverage) override {
        journal->emplace_back(tag, name, isLoop, volumeScale, fadeSeconds, isAverage);
    }

    std::string tag;
    std::shared_ptr<Journal> journal;
};

// A click as the template's screens play it.
inline RecordingAudio::Call Click(const std::string& tag) {
    return {tag, "click_button", false, 1.0f, 1.0f, false};
}

} // namespace apptemplate::testing
