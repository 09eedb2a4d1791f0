#pragma once

#include "engine/core/math.h"
#include "engine/scene/async_operation.h"
#include "engine/scene/weak.h"

#include <memory>
#include <string>
#include <utility>

namespace engine {

class GameObject;
class Scene;

// Anything the asset store hands out. It lives while a handle of its load references it.
class Asset : public Trackable {
public:
    explicit Asset(std::string key) : key_(std::move(key)) {}
    Asset(const Asset&) = delete;
    Asset& operator=(const Asset&) = delete;
    virtual ~Asset() = default;

    const std::string& key() const { return key_; }

private:
    std::string key_;
};

// A texture's stand-in: its key and its size in pixels.
class Sprite : public Asset {
public:
    Sprite(std::string key, Vector2 size) : Asset(std::move(key)), size_(size) {}
    Vector2 size() const { return size_; }

private:
    Vector2 size_;
};

// Data shipped as text (JSON, CSV, plain).
class TextAsset : public Asset {
public:
    TextAsset(std::string key, std::string text) : Asset(std::move(key)), text_(std::move(text)) {}
    const std::string& text() const { return text_; }

private:
    std::string text_;
};

// A text font and the material texts drawn with it use by default.
class FontAsset : public Asset {
public:
    FontAsset(std::string key, std::string material) : Asset(std::move(key)), material_(std::move(material)) {}
    const std::string& material() const { return material_; }

private:
    std::string material_;
};

// An object template: an inactive tree that instances are cloned from. The store destroys the tree when the
// last handle of its load is released; instances already made live on.
class ObjectTemplate : public Asset {
public:
    ObjectTemplate(std::string key, GameObject& root);
    ~ObjectTemplate() override;

    // Null once the tree is gone (with the engine, say).
    GameObject* root() const { return root_.get(); }

private:
    Weak<GameObject> root_;
};

// The result of a scene load through the store.
class SceneInstance : public Asset {
public:
    SceneInstance(std::string sceneName, std::shared_ptr<AsyncOperation> load);

    const std::string& sceneName() const { return key(); }
    // Null until the scene is built (a load without activation waits for activate()).
    Scene* scene() const { return load_->scene(); }
    // Lets a load made without activation build its scene; the operation is done once it has.
    std::shared_ptr<AsyncOperation> activate();

private:
    std::shared_ptr<AsyncOperation> load_;
};

} // namespace engine
