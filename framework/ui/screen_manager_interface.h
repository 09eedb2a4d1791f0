#pragma once

#include "engine/events/reactive.h"
#include "engine/tasks/task.h"
#include "framework/di/dependency_container.h"
#include "framework/di/type_id.h"
#include "framework/ui/ui_interfaces.h"

#include <concepts>
#include <functional>
#include <memory>
#include <string_view>
#include <typeindex>

namespace engine {
class GameObject;
}

namespace framework {

class RootUICanvas;

// A presenter class as the manager sees it: its identity, its short name and how the container builds it.
struct ScreenClass {
    std::type_index type;
    std::string_view shortName;
    std::function<std::shared_ptr<IScreenPresenter>(IDependencyContainer&)> create;

    template <typename T>
    static ScreenClass Of() {
        return {std::type_index(typeid(T)), di::shortTypeName<T>(),
                [](IDependencyContainer& c) -> std::shared_ptr<IScreenPresenter> { return c.Instantiate<T>(); }};
    }
};

// How one open reaches the presenter: OpenViewAsync, or the model form's OpenView with its model.
using OpenAction = std::function<engine::Task<void>(IScreenPresenter&)>;

// The one entry that creates, opens, stacks and closes screens and popups. The typed operations are templates
// over the virtual, type-erased cores.
class IScreenManager {
public:
    virtual ~IScreenManager() = default;

    virtual engine::ReactiveProperty<std::shared_ptr<IScreenPresenter>>& CurrentActiveScreen() = 0;
    virtual RootUICanvas* GetRootUICanvas() = 0;
    virtual engine::GameObject* CurrentRootScreen() = 0;
    virtual engine::GameObject* CurrentHiddenRoot() = 0;
    virtual engine::GameObject* CurrentOverlayRoot() = 0;

    template <typename T>
    engine::Task<std::shared_ptr<T>> GetScreen() {
        // Built outside the co_await: g++ 12 mishandles such temporaries inside one.
        auto task = GetScreenCore(ScreenClass::Of<T>());
        auto p = co_await task;
        co_return std::static_pointer_cast<T>(p);
    }

    template <typename T>
    engine::Task<std::shared_ptr<T>> OpenScreen(bool ignoreTimeScale = false, bool ignoreQueue = false) {
        OpenAction open = [](IScreenPresenter& p) { return p.OpenViewAsync(); };
        auto task = OpenScreenCore(ScreenClass::Of<T>(), open, false, ignoreTimeScale, ignoreQueue);
        auto p = co_await task;
        co_return std::static_pointer_cast<T>(p);
    }

    template <typename TPresenter, typename TModel>
    requires std::derived_from<TPresenter, IModelScreenPresenter<TModel>> engine::Task<std::shared_ptr<TPresenter>>
    OpenScreen(std::shared_ptr<TModel> model, bool ignoreTimeScale = false, bool ignoreQueue = false) {
        OpenAction open = [model](IScreenPresenter& p) {
            return dynamic_cast<IModelScreenPresenter<TModel>&>(p).OpenView(model);
        };
        auto task = OpenScreenCore(ScreenClass::Of<TPresenter>(), open, true, ignoreTimeScale, ignoreQueue);
        auto p = co_await task;
        co_return std::static_pointer_cast<TPresenter>(p);
    }

    virtual engine::Task<void> CloseCurrentScreen() = 0;
    virtual void CloseAllScreen() = 0;
    virtual engine::Task<void> CloseAllScreenAsync() = 0;
    virtual void CleanUpAllScreen() = 0;
    virtual bool IsAnyPopupOpen() const = 0;

    virtual engine::Task<std::shared_ptr<IScreenPresenter>> GetScreenCore(ScreenClass screenClass) = 0;
    virtual engine::Task<std::shared_ptr<IScreenPresenter>> OpenScreenCore(ScreenClass screenClass, OpenAction open,
                                                                           bool modelForm, bool ignoreTimeScale,
                                                                           bool ignoreQueue) = 0;
};

} // namespace framework
