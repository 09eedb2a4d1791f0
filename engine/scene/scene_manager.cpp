/*
 * Builds, activates and tears down scenes. Immediate and queued loads both end in activate(), and
 * both kinds of unload end in unloadNow(); the queued ones wait in pending_ until update() reaches
 * them, one at a time from the front. Callbacks and event handlers run in the middle of these
 * steps and may destroy objects or unload scenes, so loops go over weak snapshots and the scene is
 * checked again afterwards. The kept scene stays outside scenes_, which is why loads and unloads
 * pass it by.
 */
#include "engine/scene/scene_manager.h"

#include "engine/core/engine.h"
#include "engine/log/log.h"

#include <algorithm>
#include <fmt/format.h>

namespace engine {
namespace {

// Takes a weak snapshot, because the callers' loops run callbacks that can destroy or move roots
// and so change the list being walked.
std::vector<Weak<GameObject>> rootsOf(const Scene& scene) {
    std::vector<Weak<GameObject>> out;
    for (std::size_t i = 0; i < scene.rootCount(); ++i) {
        out.emplace_back(scene.root(i));
    }
    return out;
}

// Logs an exception that escapes the raised event instead of passing it on, so the caller still
// completes its own work.
template <typename Raise>
void raiseGuarded(Raise&& raise) {
    try {
        raise();
    } catch (...) {
        log::currentException();
    }
}

// Searches parent before children, in sibling order. An inactive object ends the search of its
// whole subtree, since nothing below it can be active in the hierarchy.
GameObject* findActiveByName(GameObject& object, std::string_view name) {
    if (!object.activeInHierarchy() || object.destroyRequested()) {
        return nullptr;
    }
    if (object.name() == name) {
        return &object;
    }
    for (std::size_t i = 0; i < object.childCount(); ++i) {
        if (GameObject* found = findActiveByName(object.child(i), name)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace

SceneManager::SceneManager(Engine& engine) : engine_(engine), kept_(new Scene(engine, "DontDestroyOnLoad")) {
    kept_->loaded_ = true;
    // Starting with one scene gives active_ a target at once; canUnload() then refuses to remove
    // the last one.
    scenes_.emplace_back(new Scene(engine, "Untitled"));
    scenes_.back()->loaded_ = true;
    active_ = scenes_.back().get();
}

SceneManager::~SceneManager() = default;

void SceneManager::registerScene(std::string name, SceneBuilder builder) {
    // Registering a name again replaces its builder; scenes already built from the old one are
    // unaffected.
    builders_[std::move(name)] = std::move(builder);
}

bool SceneManager::hasScene(std::string_view name) const {
    return builders_.find(name) != builders_.end();
}

Scene* SceneManager::loadScene(std::string_view name, LoadSceneMode mode) {
    if (!hasScene(name)) {
        log::error(fmt::format("Scene '{0}' is not registered", name));
        return nullptr;
    }
    return activate(std::string(name), mode);
}

std::shared_ptr<AsyncOperation> SceneManager::loadSceneAsync(std::string_view name, LoadSceneMode mode) {
    if (!hasScene(name)) {
        log::error(fmt::format("Scene '{0}' is not registered", name));
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    op->kind_ = AsyncOperation::Kind::Load;
    op->sceneName_ = std::string(name);
    op->mode_ = mode;
    op->framesLeft_ = kLoadFrames;
    // The name was checked above and builders are not removed by this class, so the lookup in
    // activate() will succeed when the turn comes.
    pending_.push_back(op);
    return op;
}

bool SceneManager::canUnload(const Scene& scene) const {
    // Compares addresses, not names, as two loaded scenes can share a name. The kept scene is not
    // in scenes_ and is therefore refused here.
    const bool loaded = std::any_of(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == &scene; });
    if (!loaded) {
        log::error(fmt::format("Scene '{0}' is not loaded", scene.name()));
        return false;
    }
    if (scenes_.size() == 1) {
        log::error(fmt::format("Cannot unload '{0}': it is the last loaded scene", scene.name()));
        return false;
    }
    return true;
}

bool SceneManager::unloadScene(Scene& scene) {
    if (!canUnload(scene)) {
        return false;
    }
    unloadNow(scene);
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::unloadSceneAsync(Scene& scene) {
    if (!canUnload(scene)) {
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    op->kind_ = AsyncOperation::Kind::Unload;
    op->sceneName_ = scene.name();
    op->scene_ = scene;
    pending_.push_back(op);
    return op;
}

std::shared_ptr<AsyncOperation> SceneManager::unloadSceneAsync(std::string_view name) {
    Scene* scene = getSceneByName(name);
    if (!scene) {
        log::error(fmt::format("Scene '{0}' is not loaded", name));
        return nullptr;
    }
    return unloadSceneAsync(*scene);
}

bool SceneManager::setActiveScene(Scene& scene) {
    // loaded_ is still false while a scene's builder runs and becomes false again as soon as its
    // unload begins, so neither state can be made active from outside.
    if (!scene.loaded_ || &scene == kept_.get()) {
        return false;
    }
    active_ = &scene;
    return true;
}

Scene* SceneManager::getSceneByName(std::string_view name) const {
    // With several scenes of the same name, the one loaded earliest is returned.
    const auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s->name() == name; });
    return it == scenes_.end() ? nullptr : it->get();
}

void SceneManager::dontDestroyOnLoad(GameObject& object) {
    GameObject* root = &object;
    // Only whole trees move between scenes here, so a child takes its root and all its siblings
    // along.
    while (root->parent()) {
        root = root->parent();
    }
    if (root->scene_ == kept_.get()) {
        return;
    }
    GameObject& moved = GameObject::attach(root->detach(), nullptr, *kept_);
    engine_.components().refreshTree(moved);
}

std::vector<Scene*> SceneManager::searchOrder() const {
    std::vector<Scene*> out;
    out.reserve(scenes_.size() + 1);
    for (const auto& s : scenes_) {
        out.push_back(s.get());
    }
    out.push_back(kept_.get());
    return out;
}

GameObject* SceneManager::findObject(std::string_view nameOrPath) const {
    const bool isPath = nameOrPath.find('/') != std::string_view::npos;
    for (Scene* scene : searchOrder()) {
        if (isPath) {
            GameObject* found = scene->find(nameOrPath);
            // Scene::find also returns inactive objects, so the result has to be filtered here.
            if (found && found->activeInHierarchy() && !found->destroyRequested()) {
                return found;
            }
            continue;
        }
        for (std::size_t i = 0; i < scene->rootCount(); ++i) {
            if (GameObject* found = findActiveByName(scene->root(i), nameOrPath)) {
                return found;
            }
        }
    }
    return nullptr;
}

Scene* SceneManager::activate(const std::string& name, LoadSceneMode mode) {
    // A copy, so the builder stays intact even if it registers its own name again while running.
    const SceneBuilder builder = builders_.at(name);
    // Added before the others are unloaded, so that scenes_ does not become empty during a Single
    // load.
    scenes_.emplace_back(new Scene(engine_, name));
    Scene& scene = *scenes_.back();
    const Weak<Scene> alive(scene);
    scene.building_ = true;
    if (mode == LoadSceneMode::Single) {
        // Set before the unloads, so objects created by their callbacks go to the new scene and
        // unloadNow() has no need to choose another active one.
        active_ = &scene;
        // Unloading erases from scenes_, and its callbacks may remove further scenes, so the loop
        // uses weak references gathered beforehand.
        std::vector<Weak<Scene>> others;
        for (const auto& s : scenes_) {
            if (s.get() != &scene) {
                others.emplace_back(*s);
            }
        }
        for (const auto& other : others) {
            if (Scene* s = other.get()) {
                unloadNow(*s);
            }
        }
    }
    try {
        builder(scene);
    } catch (...) {
        // A builder that throws does not cancel the load: the objects it made so far stay and are
        // enabled below.
        log::currentException();
    }
    scene.building_ = false;
    scene.loaded_ = true;
    enabling_ = scene;
    for (const auto& root : rootsOf(scene)) {
        if (GameObject* object = root.get()) {
            engine_.components().refreshTree(*object);
        }
    }
    enabling_.reset();
    // Callbacks run by refreshTree may have unloaded this very scene; the reference must not be
    // used after that.
    if (!alive) {
        return nullptr;
    }
    raiseGuarded([&] { sceneLoaded(scene, mode); });
    // Asks again, because a sceneLoaded handler may have unloaded the scene too.
    return alive.get();
}

void SceneManager::unloadNow(Scene& scene) {
    scene.loaded_ = false;
    for (const auto& root : rootsOf(scene)) {
        if (GameObject* object = root.get()) {
            engine_.components().destroyNow(*object);
        }
    }
    const auto it = std::find_if(scenes_.begin(), scenes_.end(), [&](const auto& s) { return s.get() == &scene; });
    // A callback during the destruction above may already have unloaded the scene, and then
    // nothing is left to do.
    if (it == scenes_.end()) {
        return;
    }
    // Taking ownership keeps the scene alive for the sceneUnloaded handlers, who no longer find it
    // in scenes_. It is freed when this method returns.
    const std::unique_ptr<Scene> owned = std::move(*it);
    scenes_.erase(it);
    if (active_ == &scene) {
        active_ = scenes_.empty() ? nullptr : scenes_.front().get();
    }
    raiseGuarded([&] { sceneUnloaded(scene); });
}

void SceneManager::finish(AsyncOperation& op) {
    // Progress and done are set first, so completed handlers see a finished operation.
    op.progress_ = 1.0f;
    op.done_ = true;
    raiseGuarded([&] { op.completed(op); });
}

void SceneManager::update() {
    if (pending_.empty()) {
        return;
    }
    const std::shared_ptr<AsyncOperation> op = pending_.front();
    if (op->kind_ == AsyncOperation::Kind::Load) {
        if (op->framesLeft_ > 0) {
            --op->framesLeft_;
            // With kLoadFrames at 2 the first update gives 0.9 * 1 / 2 = 0.45 and the second 0.9;
            // finish() sets the last step to 1.
            op->progress_ = 0.9f * static_cast<float>(kLoadFrames - op->framesLeft_) / kLoadFrames;
        }
        // A load that may not activate yet stays at the front with progress 0.9 and holds back the
        // operations behind it.
        if (op->framesLeft_ > 0 || !op->allowActivation_) {
            return;
        }
        pending_.pop_front();
        op->scene_ = activate(op->sceneName_, op->mode_);
    } else {
        pending_.pop_front();
        Scene* scene = op->scene_.get();
        // Checked again because the set of loaded scenes may have changed since the request. The
        // operation finishes even when nothing is unloaded.
        if (scene && canUnload(*scene)) {
            unloadNow(*scene);
        }
        op->scene_.reset();
    }
    finish(*op);
}

void SceneManager::shutdown() {
    // Dropped operations do not raise completed, and no sceneUnloaded is raised below.
    pending_.clear();
    std::vector<Scene*> all = searchOrder();
    for (Scene* scene : all) {
        scene->loaded_ = false;
        for (const auto& root : rootsOf(*scene)) {
            if (GameObject* object = root.get()) {
                engine_.components().destroyNow(*object);
            }
        }
    }
}

} // namespace engine
