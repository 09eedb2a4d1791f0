/*
 * Hands out pooled copies of prefabs and plays sounds and music through them. Each spawn goes
 * through TakeCopy, which registers the prefab under its object's name and asks GetNewObject for a
 * parked or fresh copy; the caller then activates it, places it and calls OnSpawn, in that order.
 * DestroyObject puts a copy back in the queue of its original name. The sound methods first find
 * their prefab by name in SFX or BGM, and CurrentBGM and CurrentSpecialSound remember a sound so
 * that later calls can mute, stop or recycle it.
 */
#include "framework/soundpool/audio_pool.h"

#include "engine/tasks/awaitables.h"

namespace framework {

// The first entry with the name wins, so a later duplicate is never reached. An entry whose source
// is gone also yields null, which callers handle like an unknown name.
AudioSourceController* AudioPool::Find(const std::vector<AudioItem>& list, const std::string& name) {
    for (const auto& item : list) {
        if (item.Name == name) {
            return item.audioSource.get();
        }
    }
    return nullptr;
}

AudioSourceController* AudioPool::GetSFX(const std::string& name) const {
    return Find(SFX, name);
}

AudioSourceController* AudioPool::GetBGM(const std::string& name) const {
    return Find(BGM, name);
}

bool AudioPool::HasTemplateInPool(const std::string& name) const {
    auto it = templatePool.find(name);
    // An entry whose prefab has been destroyed counts as absent, which lets TakeCopy register the
    // name again.
    return it != templatePool.end() && it->second;
}

void AudioPool::AddToPool(RecycleObject& prefab) {
    templatePool[prefab.gameObject().name()] = engine::Weak<RecycleObject>(prefab);
}

RecycleObject* AudioPool::GetTemplate(const std::string& name) const {
    auto it = templatePool.find(name);
    return it == templatePool.end() ? nullptr : it->second.get();
}

// Counts queue entries, including copies destroyed while parked: GetNewObject drops those only
// when it reaches them.
std::size_t AudioPool::ParkedCount(const std::string& name) const {
    auto it = instantiatedObjects.find(name);
    return it == instantiatedObjects.end() ? 0 : it->second.size();
}

// Takes from the front of the name's queue and throws away entries that are dead or about to be
// destroyed. With a destroyed copy followed by two live ones, it returns the first live one and
// leaves the other queued. Once the queue is empty it instantiates the template, or returns null
// when that is gone.
RecycleObject* AudioPool::GetNewObject(const std::string& name) {
    if (auto it = instantiatedObjects.find(name); it != instantiatedObjects.end()) {
        auto& queue = it->second;
        while (!queue.empty()) {
            engine::Weak<RecycleObject> oldest = queue.front();
            queue.pop_front();
            if (RecycleObject* obj = oldest.get(); obj && !obj->gameObject().destroyRequested()) {
                return obj;
            }
        }
    }
    RecycleObject* prefab = GetTemplate(name);
    if (!prefab) {
        return nullptr;
    }
    engine::GameObject& copy = engine().instantiate(prefab->gameObject());
    auto* made = copy.getComponent<RecycleObject>();
    if (made) {
        // DestroyObject queues by this name, so it must match the key used here for the copy to be
        // found again.
        made->SetOriginalName(name);
    }
    return made;
}

RecycleObject* AudioPool::TakeCopy(RecycleObject& prefab, engine::GameObject* parent) {
    const std::string name = prefab.gameObject().name();
    // The object name is the key: of two live prefabs with one name, the first registered serves
    // both.
    if (!HasTemplateInPool(name)) {
        AddToPool(prefab);
    }
    RecycleObject* obj = GetNewObject(name);
    if (obj && parent) {
        obj->gameObject().setParent(parent, true);
    }
    return obj;
}

RecycleObject* AudioPool::SpawnObject(RecycleObject& prefab, engine::GameObject* parent) {
    RecycleObject* obj = TakeCopy(prefab, parent);
    if (!obj) {
        return nullptr;
    }
    // Activation and placement come before OnSpawn, so the hook sees an active object at its final
    // position.
    obj->gameObject().setActive(true);
    obj->transform().setLocalPosition(engine::Vector3{0.0f});
    obj->OnSpawn();
    return obj;
}

RecycleObject* AudioPool::SpawnObject(RecycleObject& prefab, engine::Vector3 position) {
    return SpawnObject(prefab, position, engine::identityRotation());
}

RecycleObject* AudioPool::SpawnObject(RecycleObject& prefab, engine::Vector3 position, engine::GameObject* parent) {
    RecycleObject* obj = TakeCopy(prefab, parent);
    if (!obj) {
        return nullptr;
    }
    obj->gameObject().setActive(true);
    obj->transform().setPosition(position);
    obj->OnSpawn();
    return obj;
}

RecycleObject* AudioPool::SpawnObject(RecycleObject& prefab, engine::Vector3 position, engine::Quaternion rotation) {
    RecycleObject* obj = TakeCopy(prefab, nullptr);
    if (!obj) {
        return nullptr;
    }
    obj->gameObject().setActive(true);
    obj->transform().setPositionAndRotation(position, rotation);
    obj->OnSpawn();
    return obj;
}

// Nothing is destroyed: the copy is queued, switched off and moved under the pool object, so it no
// longer hangs under the parent it was spawned with.
void AudioPool::DestroyObject(RecycleObject& obj) {
    instantiatedObjects[obj.OriginalName()].emplace_back(obj);
    obj.gameObject().setActive(false);
    obj.gameObject().setParent(&gameObject(), true);
}

AudioSourceController* AudioPool::SpawnSound(const std::string& name, engine::GameObject* parent) {
    AudioSourceController* prefab = GetSFX(name);
    if (!prefab) {
        engine::log::error("The sound " + name + " is not in the sound list");
        return nullptr;
    }
    return SpawnObject(*prefab, parent);
}

AudioSourceController* AudioPool::PlaySoundOneShot(const std::string& name, engine::Transform& transform,
                                                   bool isSpecialSound, bool setParent) {
    AudioSourceController* prefab = GetSFX(name);
    if (!prefab) {
        engine::log::error("The sound " + name + " is not in the sound list");
        return nullptr;
    }
    // Parented, the sound sits at the transform's origin and moves with it; otherwise it stays at
    // the position the transform has now.
    RecycleObject* spawned =
        setParent ? SpawnObject(*prefab, &transform.gameObject()) : SpawnObject(*prefab, transform.position());
    auto* sound = spawned ? spawned->gameObject().getComponent<AudioSourceController>() : nullptr;
    if (!sound) {
        return nullptr;
    }
    sound->PlayOneShot();
    CurrentSFX = engine::Weak<AudioSourceController>(sound);
    if (isSpecialSound) {
        CurrentSpecialSound = CurrentSFX;
    }
    return sound;
}

AudioSourceController* AudioPool::SetSound(const std::string& name, engine::Transform& transform) {
    return SpawnSound(name, &transform.gameObject());
}

AudioSourceController* AudioPool::PlaySoundForTime(const std::string& name, float seconds, engine::Transform& transform,
                                                   bool isSpecialSound) {
    static_cast<void>(isSpecialSound);
    AudioSourceController* sound = SpawnSound(name, &transform.gameObject());
    if (sound) {
        sound->PlayForTime(seconds);
    }
    return sound;
}

AudioSourceController* AudioPool::PlaySoundRandomForTime(const std::string& name, float seconds,
                                                         engine::Transform& transform) {
    AudioSourceController* sound = SpawnSound(name, &transform.gameObject());
    if (sound) {
        sound->PlayAudioRandomForTime(seconds);
    }
    return sound;
}

AudioSourceController* AudioPool::PlayRandomSound(const std::string& name, engine::Transform& transform) {
    AudioSourceController* sound = SpawnSound(name, &transform.gameObject());
    if (sound) {
        sound->PlayRandomOneTime();
    }
    return sound;
}

// Leaves the music alone when the name is already current. The new prefab is looked up before the
// old track is stopped, so an unknown name logs an error and the old music plays on.
void AudioPool::PlayBackgroundMusic(const std::string& musicName) {
    if (musicName == currentBGMName) {
        return;
    }
    AudioSourceController* current = CurrentBGM.get();
    AudioSourceController* prefab = GetBGM(musicName);
    if (!prefab) {
        engine::log::error("The music " + musicName + " is not in the music list");
        return;
    }
    if (current) {
        current->Stop(false);
    }
    RecycleObject* spawned = SpawnObject(*prefab, nullptr);
    CurrentBGM = engine::Weak<AudioSourceController>(
        spawned ? spawned->gameObject().getComponent<AudioSourceController>() : nullptr);
    currentBGMName = musicName;
}

void AudioPool::StopBackgroundMusic() {
    if (AudioSourceController* current = CurrentBGM.get()) {
        current->Stop(false);
    }
}

// Reaches only the music current at this moment; the volume is not stored for a later track.
void AudioPool::SetMusicVolume(float volume) {
    if (AudioSourceController* current = CurrentBGM.get(); current && current->AudioSource()) {
        current->AudioSource()->setVolume(volume);
    }
}

void AudioPool::PlaySoundMuteBGM(const std::string& name, float seconds, bool isSpecialSound) {
    SetMusicVolume(0.0f);
    AudioSourceController* sound = SpawnSound(name, nullptr);
    if (sound) {
        CurrentSFX = engine::Weak<AudioSourceController>(sound);
        sound->PlayForTime(seconds);
        if (isSpecialSound) {
            CurrentSpecialSound = CurrentSFX;
        }
    }
    // Outside the check above because the music was muted even if no sound was spawned.
    RestoreMusicAfter(seconds).forget();
}

// Waits in real time, the clock that also ends PlayForTime, so sound and mute finish together even
// if game time is scaled. The volume goes to 1 whatever it was before the mute.
engine::Task<void> AudioPool::RestoreMusicAfter(double seconds) {
    co_await engine::delay(seconds, engine::TimeKind::Realtime, lifetimeToken());
    SetMusicVolume(1.0f);
}

void AudioPool::PlayContinuesBGM() {
    SetMusicVolume(1.0f);
}

void AudioPool::StopSpecialSound() {
    if (AudioSourceController* special = CurrentSpecialSound.get()) {
        special->Stop(false);
    }
}

void AudioPool::RecycleCurrentSpecialSound() {
    if (AudioSourceController* special = CurrentSpecialSound.get()) {
        special->Recycle();
    }
}

void AudioPool::start() {
    for (const auto& prepare : PrepareObjs) {
        RecycleObject* prefab = prepare.obj.get();
        if (!prefab) {
            // A listed prefab that is gone is skipped, and the rest are still handled.
            continue;
        }
        for (int i = 0; i < prepare.prepareNumber; ++i) {
            if (RecycleObject* copy = SpawnObject(*prefab, nullptr)) {
                copy->Recycle();
            }
        }
    }
    if (!gameObject().parent()) {
        engine().scenes().dontDestroyOnLoad(gameObject());
    }
}

} // namespace framework
