#pragma once

#include "engine/events/event.h"
#include "engine/tasks/task.h"
#include "framework/ui/screen_info.h"
#include "framework/ui/screen_status.h"

#include <memory>
#include <string>

namespace engine {
class GameObject;
class RectTransform;
} // namespace engine

namespace framework {

class IUIView {
public:
    virtual ~IUIView() = default;
};

class IUIModel {
public:
    virtual ~IUIModel() = default;
};

// The marker of screen models; a model-form presenter may take any class.
class IScreenModel : public IUIModel {};

class IUIPresenter {
public:
    virtual ~IUIPresenter() = default;
    virtual void SetView(IUIView* view) = 0;
};

// What a presenter drives on its view.
class IScreenView : public IUIView {
public:
    virtual engine::RectTransform* RectTransform() = 0;
    virtual bool IsReadyToUse() const = 0;
    virtual engine::Task<void> Open() = 0;
    virtual engine::Task<void> Close() = 0;
    virtual void Hide() = 0;
    virtual void Show() = 0;
    virtual void DestroySelf() = 0;
    // Subscribing adds a handler; its connection removes it.
    virtual engine::Event<>& ViewDidClose() = 0;
    virtual engine::Event<>& ViewDidOpen() = 0;
    virtual engine::Event<>& ViewDidDestroy() = 0;
};

// What the screen manager drives. Presenters live in shared_ptr so the signals can carry them.
class IScreenPresenter : public IUIPresenter, public std::enable_shared_from_this<IScreenPresenter> {
public:
    virtual const std::string& ScreenId() const = 0;
    virtual bool IsClosePrevious() const = 0;
    virtual framework::ScreenStatus GetScreenStatus() const = 0;
    virtual void SetViewParent(engine::GameObject* parent) = 0;
    virtual engine::GameObject* GetViewParent() const = 0;
    virtual engine::RectTransform* CurrentTransform() const = 0;
    virtual engine::Task<void> BindData() = 0;
    virtual engine::Task<void> OpenViewAsync() = 0;
    virtual engine::Task<void> CloseViewAsync() = 0;
    virtual void CloseView() = 0;
    virtual void HideView() = 0;
    virtual void DestroyView() = 0;
    virtual void OnOverlap() = 0;
    // The view's place among its parent's children (drawn later means drawn over); -1 without a view.
    virtual int ViewSiblingIndex() const = 0;
    virtual void SetViewSiblingIndex(int index) = 0;
    virtual void Dispose() = 0;
    virtual bool IsPopup() const = 0;
    virtual const ScreenInfoAttribute& GetScreenInfo() const = 0;
};

// The model form of a presenter (IScreenPresenter<TModel>).
template <typename TModel>
class IModelScreenPresenter {
public:
    virtual ~IModelScreenPresenter() = default;
    virtual engine::Task<void> OpenView(std::shared_ptr<TModel> model) = 0;
};

} // namespace framework
