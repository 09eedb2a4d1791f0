/*
 * Turns catalogue keys into assets after a delay counted in frames. Registration stores a make
 * function per key; loadAsset() creates or shares an operation and queues it in pending_, and
 * update() later passes the due ones to finish(), which makes the asset and completes the
 * operation. Scene loads go through the scene manager and are polled from the same update().
 * Completing an operation runs its continuations on the spot, and these may call the store again,
 * so pending_ and sceneLoads_ are trimmed first.
 */
#include "engine/assets/asset_store.h"

#include "engine/audio/audio_clip.h"
#include "engine/core/engine.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/scene/game_object.h"

#include <algorithm>
#include <fmt/format.h>
#include <stdexcept>

namespace engine {

AssetStore::AssetStore(Engine& engine) : engine_(engine) {
    addSprite(std::string(kNoneTexture), {2.0f, 2.0f});
    updateHook_ = engine_.addPhaseHook(FramePhase::Update, [this] { update(); });
}

AssetStore::~AssetStore() {
    // Loads still under way end now: a routine waiting for one unwinds with OperationCanceled instead of keeping
    // its frame (and everything it holds) for ever. Loads asked for while they unwind fail the same way.
    closing_ = true;
    // Strong references keep the operations alive while their continuations run. Scene loads are
    // not in operations_, so the other two lists are needed as well; a keyed load still pending is
    // collected twice, and its second cancel() does nothing.
    std::vector<std::shared_ptr<AssetOperation>> unfinished;
    for (auto& [key, op] : operations_) {
        unfinished.push_back(op);
    }
    for (auto& pending : pending_) {
        unfinished.push_back(pending.op);
    }
    for (auto& load : sceneLoads_) {
        unfinished.push_back(load.op);
    }
    pending_.clear();
    sceneLoads_.clear();
    for (auto& op : unfinished) {
        op->cancel("The asset store closed before the load completed");
    }
    // Handles may outlive the store: marking the operation released makes isValid() false for
    // them, and the reset drops the operation's share of the asset.
    for (auto& [key, op] : operations_) {
        op->released = true;
        op->result.reset();
    }
    if (GameObject* holder = holder_.get()) {
        engine_.destroy(*holder);
    }
}

void AssetStore::add(std::string key, Kind kind, std::vector<std::string> labels,
                     std::function<std::shared_ptr<Asset>()> make) {
    if (find(key)) {
        return;
    }
    entries_.push_back({std::move(key), kind, std::move(labels), std::move(make)});
}

void AssetStore::addTemplate(std::string key, TemplateBuilder builder, std::vector<std::string> labels) {
    // The key is copied both into add() and into the lambda: the order in which arguments are
    // evaluated is unspecified, so moving it in one place could leave the other empty. The builder
    // runs when the asset is made, not at registration.
    add(key, Kind::Template, std::move(labels), [this, key, builder = std::move(builder)]() -> std::shared_ptr<Asset> {
        GameObject& root = engine_.createObject(key, &templateHolder());
        auto asset = std::make_shared<ObjectTemplate>(key, root);
        builder(root);
        return asset;
    });
}

void AssetStore::addSprite(std::string key, Vector2 size, std::vector<std::string> labels) {
    add(key, Kind::Sprite, std::move(labels), [key, size] { return std::make_shared<Sprite>(key, size); });
}

void AssetStore::addAudioClip(std::string key, double lengthSeconds, std::vector<std::string> labels) {
    add(key, Kind::AudioClip, std::move(labels),
        [key, lengthSeconds] { return AudioClip::silent(key, lengthSeconds); });
}

void AssetStore::addToneClip(std::string key, double lengthSeconds, double hertz, std::vector<std::string> labels) {
    add(key, Kind::AudioClip, std::move(labels),
        [key, lengthSeconds, hertz] { return AudioClip::tone(key, lengthSeconds, hertz); });
}

void AssetStore::addGeneratedClip(std::string key, std::function<std::shared_ptr<AudioClip>()> make,
                                  std::vector<std::string> labels) {
    add(std::move(key), Kind::AudioClip, std::move(labels), std::move(make));
}

void AssetStore::addText(std::string key, std::string text, std::vector<std::string> labels) {
    add(key, Kind::Text, std::move(labels), [key, text] { return std::make_shared<TextAsset>(key, text); });
}

void AssetStore::addFont(std::string key, std::string material, std::vector<std::string> labels) {
    add(key, Kind::Font, std::move(labels), [key, material] { return std::make_shared<FontAsset>(key, material); });
}

void AssetStore::addMaterial(std::string key, std::string shader, std::function<void(Material&)> setup,
                             std::vector<std::string> labels) {
    add(key, Kind::Material, std::move(labels), [key, shader, setup = std::move(setup)] {
        auto material = std::make_shared<Material>(key, shader);
        if (setup) {
            setup(*material);
        }
        return material;
    });
}

void AssetStore::addMesh(std::string key, std::function<void(Mesh&)> build, std::vector<std::string> labels) {
    add(key, Kind::Mesh, std::move(labels), [key, build = std::move(build)] {
        auto mesh = std::make_shared<Mesh>(key);
        if (build) {
            build(*mesh);
        }
        return mesh;
    });
}

void AssetStore::addScene(std::string key, SceneBuilder builder) {
    engine_.scenes().registerScene(std::move(key), std::move(builder));
}

bool AssetStore::contains(std::string_view key) const {
    return find(key) != nullptr || engine_.scenes().hasScene(key);
}

std::vector<std::string> AssetStore::keysWithLabel(std::string_view label) const {
    std::vector<std::string> keys;
    for (const auto& entry : entries_) {
        if (std::find(entry.labels.begin(), entry.labels.end(), label) != entry.labels.end()) {
            keys.push_back(entry.key);
        }
    }
    return keys;
}

std::string AssetStore::guidOf(std::string_view key) {
    // Two FNV-1a passes with different offsets: 128 stable bits.
    auto fnv = [key](std::uint64_t hash) {
        for (unsigned char c : key) {
            hash = (hash ^ c) * 1099511628211ull;
        }
        return hash;
    };
    // The second starting value is the first with its 32-bit halves swapped. Each pass prints 16
    // digits with leading zeros kept, and an empty key yields the two starting values themselves.
    return fmt::format("{:016x}{:016x}", fnv(14695981039346656037ull), fnv(0x84222325cbf29ce4ull));
}

void AssetStore::setLoadFrames(int frames) {
    if (frames < 1) {
        throw std::invalid_argument("a load takes at least one frame");
    }
    // Each request stores its own due frame, so a new value applies to later loads only.
    loadFrames_ = frames;
}

const AssetStore::Entry* AssetStore::find(std::string_view key) const {
    for (const auto& entry : entries_) {
        if (entry.key == key) {
            return &entry;
        }
    }
    return nullptr;
}

// cancel() sets both done and canceled, so awaiting this handle does not suspend and throws
// OperationCanceled at once.
AssetHandle AssetStore::closedOperation(const std::string& key) {
    auto op = std::make_shared<AssetOperation>();
    op->key = key;
    op->cancel("The asset store is closing");
    return AssetHandle(op);
}

AssetHandle AssetStore::loadAsset(const std::string& key) {
    if (closing_) {
        return closedOperation(key);
    }
    // A failed load stays in operations_ just as a loaded one does, so asking again returns the
    // same failure until the last reference is released; only then does the key get a fresh try.
    if (auto it = operations_.find(key); it != operations_.end()) {
        ++it->second->references;
        return AssetHandle(it->second);
    }
    auto op = std::make_shared<AssetOperation>();
    op->key = key;
    op->references = 1;
    operations_.emplace(key, op);
    // With loadFrames_ at 3, a request in frame 10 is due in frame 13: update() leaves it queued
    // while the due frame is greater than the current one.
    pending_.push_back({op, engine_.time().frameCount + loadFrames_});
    ++loadsStarted_;
    return AssetHandle(op);
}

void AssetStore::finish(AssetOperation& op) {
    const Entry* entry = find(op.key);
    if (!entry) {
        op.complete(AsyncOperationStatus::Failed, nullptr,
                    fmt::format("No asset with the key '{0}' in the catalogue", op.key));
        return;
    }
    // make() runs before complete() is entered, so when it throws the operation is still open and
    // the handler can record the failure with the exception's text.
    try {
        op.complete(AsyncOperationStatus::Succeeded, entry->make(), {});
    } catch (const std::exception& e) {
        op.complete(AsyncOperationStatus::Failed, nullptr, e.what());
    }
}

void AssetStore::completeNow(const AssetHandle& handle) {
    const auto& op = handle.operation();
    auto it = std::find_if(pending_.begin(), pending_.end(), [&](const Pending& p) { return p.op == op; });
    if (it == pending_.end()) {
        return;
    }
    // The copy keeps the operation alive once its queue entry is gone, and erasing first means
    // update() will not pick it up again.
    auto kept = it->op;
    pending_.erase(it);
    finish(*kept);
}

void AssetStore::release(const AssetHandle& handle) {
    const auto& op = handle.operation();
    if (!op || op->released) {
        return;
    }
    if (--op->references > 0) {
        return;
    }
    op->released = true;
    // Scene loads and ready-made operations carry keys too but are not in operations_, so the
    // pointer comparison keeps their release from removing a keyed load of the same name. Removing
    // the entry before complete() lets a continuation that asks for the key again start a new
    // load.
    if (auto it = operations_.find(op->key); it != operations_.end() && it->second == op) {
        operations_.erase(it);
    }
    std::erase_if(pending_, [&](const Pending& p) { return p.op == op; });
    std::erase_if(sceneLoads_, [&](const SceneLoad& s) { return s.op == op; });
    // Whoever still waits on a released load resumes with a failure instead of waiting forever.
    op->complete(AsyncOperationStatus::Failed, nullptr, "The operation was released before it completed");
    op->result.reset();
}

int AssetStore::referenceCount(std::string_view key) const {
    auto it = operations_.find(key);
    return it == operations_.end() ? 0 : it->second->references;
}

void AssetStore::update() {
    const auto frame = engine_.time().frameCount;
    std::vector<std::shared_ptr<AssetOperation>> due;
    // Due operations are taken out of pending_ before the first is finished, because a
    // continuation may queue another load and change the vector during the loop. Operations due
    // together finish in request order.
    std::erase_if(pending_, [&](const Pending& p) {
        if (p.dueFrame > frame) {
            return false;
        }
        due.push_back(p.op);
        return true;
    });
    // Continuations may call back into the store and need the main loop's waits.
    Scheduler::Scope scope(engine_.scheduler());
    for (auto& op : due) {
        finish(*op);
    }
    pollSceneLoads();
}

AssetHandle AssetStore::loadScene(const std::string& key, LoadSceneMode mode, bool activateOnLoad, int priority) {
    static_cast<void>(priority);
    if (closing_) {
        return closedOperation(key);
    }
    // Each scene load gets an operation of its own that is not entered in operations_, so loads of
    // one scene are not shared and referenceCount() does not see them.
    auto op = std::make_shared<AssetOperation>();
    op->key = key;
    op->references = 1;
    // A key the scene manager does not know waits in pending_ like an asset load; when the
    // catalogue lacks it too, finish() fails it on the due frame.
    if (!engine_.scenes().hasScene(key)) {
        pending_.push_back({op, engine_.time().frameCount + loadFrames_});
        return AssetHandle(op);
    }
    auto sceneOp = engine_.scenes().loadSceneAsync(key, mode);
    sceneOp->setAllowSceneActivation(activateOnLoad);
    sceneLoads_.push_back({op, sceneOp, key, activateOnLoad});
    return AssetHandle(op);
}

void AssetStore::pollSceneLoads() {
    std::vector<SceneLoad> ready;
    std::erase_if(sceneLoads_, [&](SceneLoad& load) {
        load.op->progress = load.sceneOp->progress();
        // A scene held back from activation counts as ready from progress 0.9. Waiting for
        // isDone() instead would leave the caller without the SceneInstance it needs to activate
        // the scene.
        const bool waitsForActivation = !load.activateOnLoad && load.sceneOp->progress() >= 0.9f;
        if (!load.sceneOp->isDone() && !waitsForActivation) {
            return false;
        }
        ready.push_back(load);
        return true;
    });
    for (auto& load : ready) {
        load.op->complete(AsyncOperationStatus::Succeeded, std::make_shared<SceneInstance>(load.key, load.sceneOp), {});
    }
}

AssetHandle AssetStore::unloadScene(const AssetHandle& sceneHandle, bool autoReleaseHandle) {
    auto instance = std::dynamic_pointer_cast<SceneInstance>(sceneHandle.result());
    auto op = std::make_shared<AssetOperation>();
    op->references = 1;
    if (!instance || !instance->scene()) {
        op->key = instance ? instance->sceneName() : std::string();
        op->complete(AsyncOperationStatus::Failed, nullptr, "The scene is not loaded");
    } else {
        op->key = instance->sceneName();
        auto sceneOp = engine_.scenes().unloadSceneAsync(*instance->scene());
        if (!sceneOp) {
            op->complete(AsyncOperationStatus::Failed, nullptr, "The scene cannot be unloaded");
        } else if (sceneOp->isDone()) {
            op->complete(AsyncOperationStatus::Succeeded, nullptr, {});
        } else {
            // Nothing in the store owns this operation, so it goes when the caller drops the last
            // handle, and the callback then finds nothing to complete.
            std::weak_ptr<AssetOperation> weak = op;
            sceneOp->completed
                .subscribe([weak](AsyncOperation&) {
                    if (auto o = weak.lock()) {
                        o->complete(AsyncOperationStatus::Succeeded, nullptr, {});
                    }
                })
                .release();
        }
    }
    if (autoReleaseHandle) {
        release(sceneHandle);
    }
    return AssetHandle(op);
}

// The key and the weak parent are taken by value because the coroutine can outlive the call, and
// references could dangle across the await. If the store closes first, co_await throws
// OperationCanceled and the lines after it, which use the store, do not run.
Task<GameObject*> AssetStore::instantiateAsync(std::string key, Vector3 position, Quaternion rotation,
                                               Weak<GameObject> parent) {
    AssetHandle handle = loadAsset(key);
    co_await handle;
    auto asset = std::dynamic_pointer_cast<ObjectTemplate>(handle.result());
    if (!asset || !asset->root()) {
        const std::string error = handle.status() == AsyncOperationStatus::Failed
                                      ? handle.error()
                                      : fmt::format("The asset '{0}' is not an object template", key);
        // Gives back the reference taken by loadAsset(); without this a failed key would stay in
        // operations_ and could not be tried again.
        release(handle);
        throw std::runtime_error(error);
    }
    GameObject& copy = engine_.instantiate(*asset->root(), position, rotation, parent.get());
    // The stored handle carries the reference taken by loadAsset(), so three registered instances
    // of one key hold three references to its template.
    instances_.push_back({Weak<GameObject>(copy), handle});
    co_return &copy;
}

bool AssetStore::releaseInstance(GameObject& instance) {
    auto it = std::find_if(instances_.begin(), instances_.end(),
                           [&](const Instance& i) { return i.object.get() == &instance; });
    if (it == instances_.end()) {
        return false;
    }
    // Copied because the entry that holds it is erased before release() needs it.
    AssetHandle handle = it->handle;
    instances_.erase(it);
    engine_.destroy(instance);
    release(handle);
    return true;
}

AssetHandle AssetStore::completedOperation(std::string key) {
    auto op = std::make_shared<AssetOperation>();
    op->key = std::move(key);
    op->references = 1;
    op->complete(AsyncOperationStatus::Succeeded, nullptr, {});
    return AssetHandle(op);
}

GameObject& AssetStore::templateHolder() {
    if (GameObject* holder = holder_.get()) {
        return *holder;
    }
    // Inactive and kept across loads: templates get no callbacks and no scene load takes them.
    GameObject& holder = engine_.createObject("[Asset Templates]");
    holder.setActive(false);
    engine_.scenes().dontDestroyOnLoad(holder);
    holder_ = Weak<GameObject>(holder);
    return holder;
}

} // namespace engine
