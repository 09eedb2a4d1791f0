#pragma once

#include <string>

namespace framework {

// A progress report that the loading screens track: 0 to 1, 1 = done.
class IProgressPercent {
public:
    virtual ~IProgressPercent() = default;
    virtual float Percent() const = 0;
};

// Progress of obtaining the table texts.
class LoadBlueprintDataProgressSignal : public IProgressPercent {
public:
    float Percent() const override { return percent; }
    void SetPercent(float value) { percent = value; }

private:
    float percent = 0;
};

// Tables read so far out of all table readers.
class ReadBlueprintProgressSignal : public IProgressPercent {
public:
    int MaxBlueprint = 0;
    int CurrentProgress = 0;
    // With no table at all there is nothing left to read.
    float Percent() const override {
        return MaxBlueprint == 0 ? 1.0f : static_cast<float>(CurrentProgress) / static_cast<float>(MaxBlueprint);
    }
};

// The load has run to its end.
struct LoadBlueprintDataSucceedSignal {};

// Declared for the archive's address and hash; nothing fires it.
struct LoadBlueprintDataSignal {
    std::string Url;
    std::string Hash;
};

} // namespace framework
