#pragma once

#include "engine/assets/asset.h"
#include "engine/assets/asset_handle.h"
#include "engine/core/math.h"
#include "engine/events/event.h"
#include "engine/scene/async_operation.h"
#include "engine/scene/scene_manager.h"
#include "engine/tasks/task.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip;
class Engine;
class GameObject;
class Material;
class Mesh;

// Builds an object template's tree under its root (components, children, numbers read from data).
using TemplateBuilder = std::function<void(GameObject& root)>;

// The addressable asset store: a catalogue of keys (with labels) to object templates, sprites, audio clips,
// text data and scenes. A load by key is one reference-counted operation per key: every load of a key that
// is loading or loaded shares it, and the asset goes when the last reference is released. Loads finish on a
// later frame (loadFrames() frames after the request, in the update phase), so runs are deterministic.
// Keys are looked up in the catalogue only, never turned into file paths. Main thread only.
class AssetStore {
public:
    // Every catalogue has it: the sprite shown where an image is missing.
    static constexpr std::string_view kNoneTexture = "None_Texture";

    explicit AssetStore(Engine& engine);
    AssetStore(const AssetStore&) = delete;
    AssetStore& operator=(const AssetStore&) = delete;
    ~AssetStore();

    Engine& engine() const { return engine_; }

    // --- the catalogue (a key added twice keeps its first entry)
    void addTemplate(std::string key, TemplateBuilder builder, std::vector<std::string> labels = {});
    void addSprite(std::string key, Vector2 size, std::vector<std::string> labels = {});
    void addAudioClip(std::string key, double lengthSeconds, std::vector<std::string> labels = {});
    void addToneClip(std::string key, double lengthSeconds, double hertz, std::vector<std::string> labels = {});
    // A clip made by `make` when it is first loaded (the game's generated sounds).
    void addGeneratedClip(std::string key, std::function<std::shared_ptr<AudioClip>()> make,
                          std::vector<std::string> labels = {});
    void addText(std::string key, std::string text, std::vector<std::string> labels = {});
    void addFont(std::string key, std::string material, std::vector<std::string> labels = {});
    // A material named by the key, with that shader, set up by `setup` (colour, floats, texture) when loaded.
    // Every load of the key shares one Material (loadAsset<Material>).
    void addMaterial(std::string key, std::string shader, std::function<void(Material&)> setup = {},
                     std::vector<std::string> labels = {});
    // A mesh named by the key, filled in by `build` when loaded (loadAsset<Mesh>).
    void addMesh(std::string key, std::function<void(Mesh&)> build, std::vector<std::string> labels = {});
    // Registers the scene's builder with the scene manager under the key.
    void addScene(std::string key, SceneBuilder builder);
    bool contains(std::string_view key) const;
    // Keys of every entry with the label, in catalogue order.
    std::vector<std::string> keysWithLabel(std::string_view label) const;
    // A stable 32-hex-digit identifier of a catalogue key.
    static std::string guidOf(std::string_view key);

    int loadFrames() const { return loadFrames_; }
    void setLoadFrames(int frames);

    // --- loads by key
    // The shared operation of the key; an unknown key fails (on the later frame like any load).
    AssetHandle loadAsset(const std::string& key);
    template <typename T>
    TypedAssetHandle<T> loadAsset(const std::string& key) {
        return TypedAssetHandle<T>(loadAsset(key));
    }
    // Finishes the operation now if it is still waiting for its frame.
    void completeNow(const AssetHandle& handle);
    // Drops one reference; the last one releases the asset (a template's tree is destroyed).
    void release(const AssetHandle& handle);
    int referenceCount(std::string_view key) const;
    // Real loads started so far (shared requests not counted).
    int loadsStarted() const { return loadsStarted_; }

    // --- scenes
    // Completes with a SceneInstance once the scene is built, or, with activateOnLoad false, once it is ready
    // to activate (SceneInstance::activate then builds it). `priority` is accepted; scene operations run in
    // request order.
    AssetHandle loadScene(const std::string& key, LoadSceneMode mode = LoadSceneMode::Single,
                          bool activateOnLoad = true, int priority = 100);
    // Unloads the scene of a load handle; with autoReleaseHandle the load handle is released too.
    AssetHandle unloadScene(const AssetHandle& sceneHandle, bool autoReleaseHandle = true);

    // --- instances of templates
    // Loads the template of the key (one reference per instance), then clones it at the world pose under the
    // parent. A failed load ends the task with std::runtime_error carrying the store's error.
    Task<GameObject*> instantiateAsync(std::string key, Vector3 position, Quaternion rotation,
                                       Weak<GameObject> parent = {});
    // Destroys an instance this store made and drops its template reference; false for any other object.
    bool releaseInstance(GameObject& instance);

    // An operation that is already done and succeeded (dependency downloads: everything is local).
    static AssetHandle completedOperation(std::string key = {});

private:
    enum class Kind { Template, Sprite, AudioClip, Text, Font, Material, Mesh };
    struct Entry {
        std::string key;
        Kind kind = Kind::Text;
        std::vector<std::string> labels;
        std::function<std::shared_ptr<Asset>()> make;
    };
    struct Pending {
        std::shared_ptr<AssetOperation> op;
        std::int64_t dueFrame;
    };
    struct SceneLoad {
        std::shared_ptr<AssetOperation> op;
        std::shared_ptr<AsyncOperation> sceneOp;
        std::string key;
        bool activateOnLoad;
    };
    struct Instance {
        Weak<GameObject> object;
        AssetHandle handle;
    };

    void add(std::string key, Kind kind, std::vector<std::string> labels, std::function<std::shared_ptr<Asset>()> make);
    const Entry* find(std::string_view key) const;
    // An operation that is already over, canceled: what a load asked of a closing store gets.
    static AssetHandle closedOperation(const std::string& key);
    void update();
    void finish(AssetOperation& op);
    void pollSceneLoads();
    GameObject& templateHolder();

    Engine& engine_;
    std::vector<Entry> entries_;
    std::map<std::string, std::shared_ptr<AssetOperation>, std::less<>> operations_;
    std::vector<Pending> pending_;
    std::vector<SceneLoad> sceneLoads_;
    std::vector<Instance> instances_;
    Weak<GameObject> holder_;
    int loadFrames_ = 1;
    int loadsStarted_ = 0;
    bool closing_ = false;
    Connection updateHook_;
};

} // namespace engine
