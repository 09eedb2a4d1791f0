#pragma once

#include "engine/scene/component.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class AudioClip;
class AudioMixer;
class AudioSource;
class Engine;

// Where sound goes. The null output plays nothing but counts what it was asked to play.
class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // The source's own clip starts (again) from its beginning.
    virtual void started(const AudioSource& source, const AudioClip& clip) = 0;
    // A one-shot beside the source's own clip, at the source's volume times the scale.
    virtual void startedOneShot(const AudioSource& source, const AudioClip& clip, float volumeScale) {
        static_cast<void>(volumeScale);
        started(source, clip);
    }
    // Everything the source plays stops.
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

    // Sources whose output group is `group` play at the linear gain of the mixer's exposed decibel parameter.
    void routeGroup(std::string group, std::shared_ptr<AudioMixer> mixer, std::string parameter = "Volume");
    // 1 for a group that is routed nowhere (or to a mixer that is gone or lacks the parameter).
    float groupGain(std::string_view group) const;

private:
    struct Route {
        std::weak_ptr<AudioMixer> mixer;
        std::string parameter;
    };
    std::map<std::string, Route, std::less<>> routes_;
    bool paused_ = false;
    std::unique_ptr<AudioOutput> output_ = std::make_unique<NullAudioOutput>();
};

} // namespace engine
