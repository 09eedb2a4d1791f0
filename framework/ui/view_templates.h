#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {
class Engine;
class GameObject;
} // namespace engine

namespace framework {

// Makes view objects from their asset key: the source of the views whose templates the asset store hands out (the
// screen manager loads a view's template through the asset library, then builds the view here). The registry
// below holds builder functions.
class IViewTemplates {
public:
    virtual ~IViewTemplates() = default;
    // A new view object under the parent; throws std::out_of_range for an unknown key.
    virtual engine::GameObject& InstantiateView(std::string_view key, engine::GameObject& parent) = 0;
    virtual bool Contains(std::string_view key) const = 0;
};

class ViewTemplateRegistry : public IViewTemplates {
public:
    using Builder = std::function<engine::GameObject&(engine::GameObject& parent)>;

    void Register(std::string key, Builder builder) { builders_[std::move(key)] = std::move(builder); }
    bool Contains(std::string_view key) const override { return builders_.find(key) != builders_.end(); }
    engine::GameObject& InstantiateView(std::string_view key, engine::GameObject& parent) override;

private:
    std::map<std::string, Builder, std::less<>> builders_;
};

} // namespace framework
