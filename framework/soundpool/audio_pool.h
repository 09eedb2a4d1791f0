/*
 * Declares a pool in two layers: spawning and parking of RecycleObject prefabs, and sound and
 * music calls by name on top of it. Templates, parked copies and current sounds are held as weak
 * references, which do not keep them alive, so each one has to be tested for null when read. A
 * copy leaves its queue when it is spawned and is appended again by DestroyObject.
 */
#pragma once

#include "engine/audio/audio_mixer.h"
#include "engine/core/math.h"
#include "framework/soundpool/audio_source_controller.h"
#include "framework/soundpool/extend_singleton.h"
#include "framework/soundpool/recycle_object.h"

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace framework {

// Ties a sound name to its prefab; the match on Name is exact, including case.
struct AudioItem {
    std::string Name;
    engine::Weak<AudioSourceController> audioSource;
};

// Has start() spawn and recycle obj prepareNumber times; a zero or negative number does nothing.
struct PrepareObj {
    engine::Weak<RecycleObject> obj;
    int prepareNumber = 0;
};

// Sound effects and music by sound name, and a pool of every RecycleObject keyed by template name (parked
// copies are reused oldest first). Reach it through AudioPool::Instant(engine).
class AudioPool : public ExtendSingleton<AudioPool> {
public:
    std::vector<AudioItem> SFX;
    std::vector<AudioItem> BGM;
    std::shared_ptr<engine::AudioMixer> bgmMixer;
    std::shared_ptr<engine::AudioMixer> soundMixer;
    // Compared by PlayBackgroundMusic to skip a request for the same track; it changes only after
    // the new prefab is found.
    std::string currentBGMName;
    // The target of the music volume and stop calls, which do nothing while it is empty.
    engine::Weak<AudioSourceController> CurrentBGM;
    engine::Weak<AudioSourceController> CurrentSFX;
    // Set together with CurrentSFX when PlaySoundOneShot or PlaySoundMuteBGM is told the sound is
    // special; ordinary sounds leave it unchanged.
    engine::Weak<AudioSourceController> CurrentSpecialSound;
    std::vector<PrepareObj> PrepareObjs;

    // Each returns null (after an error line naming the sound) for a name the lists do not hold.
    AudioSourceController* PlaySoundOneShot(const std::string& name, engine::Transform& transform,
                                            bool isSpecialSound = false, bool setParent = true);
    AudioSourceController* SetSound(const std::string& name, engine::Transform& transform);
    AudioSourceController* PlaySoundForTime(const std::string& name, float seconds, engine::Transform& transform,
                                            bool isSpecialSound = false);
    AudioSourceController* PlaySoundRandomForTime(const std::string& name, float seconds, engine::Transform& transform);
    AudioSourceController* PlayRandomSound(const std::string& name, engine::Transform& transform);
    void PlayBackgroundMusic(const std::string& musicName);
    void StopBackgroundMusic();
    void PlaySoundMuteBGM(const std::string& name, float seconds, bool isSpecialSound = false);
    void PlayContinuesBGM();
    void StopSpecialSound();
    void RecycleCurrentSpecialSound();

    RecycleObject* SpawnObject(RecycleObject& prefab, engine::GameObject* parent = nullptr);
    RecycleObject* SpawnObject(RecycleObject& prefab, engine::Vector3 position);
    RecycleObject* SpawnObject(RecycleObject& prefab, engine::Vector3 position, engine::Quaternion rotation);
    // Under the parent (keeping its world placement), then at the world position.
    RecycleObject* SpawnObject(RecycleObject& prefab, engine::Vector3 position, engine::GameObject* parent);
    // Returns the T component of the spawned copy, or null when the spawn failed or the copy has
    // none.
    template <typename T>
    T* SpawnObject(T& prefab, engine::GameObject* parent) {
        // The cast selects the RecycleObject overload; without it a derived T would match this
        // template again and recurse without end.
        RecycleObject* obj = SpawnObject(static_cast<RecycleObject&>(prefab), parent);
        return obj ? obj->gameObject().getComponent<T>() : nullptr;
    }
    template <typename T>
    T* SpawnObject(T& prefab, engine::Vector3 position, engine::GameObject* parent) {
        RecycleObject* obj = SpawnObject(static_cast<RecycleObject&>(prefab), position, parent);
        return obj ? obj->gameObject().getComponent<T>() : nullptr;
    }
    void DestroyObject(RecycleObject& obj);

    bool HasTemplateInPool(const std::string& name) const;
    void AddToPool(RecycleObject& prefab);
    // Removes the returned copy from its queue but neither activates nor places it; the
    // SpawnObject overloads do that.
    RecycleObject* GetNewObject(const std::string& name);
    RecycleObject* GetTemplate(const std::string& name) const;
    AudioSourceController* GetSFX(const std::string& name) const;
    AudioSourceController* GetBGM(const std::string& name) const;

    std::size_t ParkedCount(const std::string& name) const;

protected:
    void start() override;

private:
    static AudioSourceController* Find(const std::vector<AudioItem>& list, const std::string& name);
    AudioSourceController* SpawnSound(const std::string& name, engine::GameObject* parent);
    // The next copy of the template (registered on first use), under the parent when one is given.
    RecycleObject* TakeCopy(RecycleObject& prefab, engine::GameObject* parent);
    void SetMusicVolume(float volume);
    engine::Task<void> RestoreMusicAfter(double seconds);

    std::map<std::string, engine::Weak<RecycleObject>> templatePool;
    // Parked copies by original name: DestroyObject appends at the back and GetNewObject takes
    // from the front.
    std::map<std::string, std::deque<engine::Weak<RecycleObject>>> instantiatedObjects;
};

} // namespace framework
