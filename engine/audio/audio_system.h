#pragma once

#include "engine/scene/component.h"

#include <memory>

namespace engine {

class AudioClip;
class AudioSource;
class Engine;

// Where sound goes. The null output plays nothing but counts what it was asked to play.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    virtual void started(const AudioSource& source, const AudioClip& clip) = 0;
    virtual void stopped(const AudioSource& source) = 0;
};

class NullAudioOutput : public AudioOutput {
public:
    void started(const AudioSource&, const AudioClip&) override { ++starts_; }
    void stopped(const AudioSource&) override { ++stops_; }
    int starts() const { return starts_; }
    int stops() const { return stops_; }

private:
    int starts_ = 0;
    int stops_ = 0;
};

// The engine's audio: the global pause and the output. One per engine, on a kept object made on first use.
class AudioSystem : public Component {
public:
    static AudioSystem& of(Engine& engine);

    // While paused no source advances; a paused source keeps its position.
    bool paused() const { return paused_; }
    void setPaused(bool paused) { paused_ = paused; }

    AudioOutput& output() const { return *output_; }
    void setOutput(std::unique_ptr<AudioOutput> output) { output_ = std::move(output); }

private:
    bool paused_ = false;
    std::unique_ptr<AudioOutput> output_ = std::make_unique<NullAudioOutput>();
};

} // namespace engine
