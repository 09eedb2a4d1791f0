/*
 * Runs a confirmation popup and builds its view in code. Binding a model connects the buttons,
 * copies the texts and shows one of two button groups. The OK buttons go through RunOk, which
 * closes the popup before running the chosen callback, while the cancel button closes it directly.
 * The template function creates the widgets and hands them to the view that the presenter later
 * reads. Registration makes that template available under the popup's screen key.
 */
#include "framework/ui/notification_popup.h"

#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "engine/ui/rect_transform.h"
#include "framework/ui/ui_screen_transition.h"
#include "framework/ui/view_templates.h"

namespace framework {

// The model must not be null, as it is dereferenced straight away. Nothing is awaited, so the body
// runs through without suspending.
engine::Task<void> NotificationPopupPresenter::BindData(std::shared_ptr<NotificationPopupModel> popupModel) {
    Init();
    SetNotificationContent(*popupModel);
    SwitchMode(popupModel->Type);
    co_return;
}

void NotificationPopupPresenter::Init() {
    // A bind without a close in between must not stack a second set of listeners.
    listeners_.clear();
    NotificationPopupUIView* view = View();
    if (!view) {
        // With the old listeners already dropped, a presenter without a view is left with no
        // subscriptions.
        return;
    }
    if (auto* b = view->BtnOk()) {
        // The handlers capture this, so the connections are kept in listeners_ and must not
        // outlive the presenter.
        listeners_.push_back(b->onClick.subscribe([this] { OkAction(); }));
    }
    if (auto* b = view->BtnOkNotice()) {
        listeners_.push_back(b->onClick.subscribe([this] { OkNoticeAction(); }));
    }
    if (auto* b = view->BtnCancel()) {
        listeners_.push_back(b->onClick.subscribe([this] { CloseView(); }));
    }
}

void NotificationPopupPresenter::SetNotificationContent(const NotificationPopupModel& model) {
    NotificationPopupUIView* view = View();
    // A missing view and a missing widget both end as null here, so a template may leave out
    // either text.
    if (auto* t = view ? view->TxtTitle() : nullptr) {
        t->text = model.Title;
    }
    if (auto* t = view ? view->TxtContent() : nullptr) {
        t->text = model.Content;
    }
}

// Sets both groups on each bind, so a view that showed Option before has its notice group hidden
// when it is bound as Close.
void NotificationPopupPresenter::SwitchMode(NotificationType type) {
    NotificationPopupUIView* view = View();
    if (auto* o = view ? view->NoticeObj() : nullptr) {
        o->setActive(type == NotificationType::Option);
    }
    if (auto* o = view ? view->CloseObj() : nullptr) {
        o->setActive(type == NotificationType::Close);
    }
}

void NotificationPopupPresenter::PlayClick() {
    audioManager_->PlaySound("button_click", false, 1.0f, 1.0f, false);
}

void NotificationPopupPresenter::CloseView() {
    PlayClick();
    // A copy is taken so the callbacks can still be reached after the base class has closed the
    // popup, whatever that does to Model.
    auto model = Model;
    BasePopupPresenter::CloseView();
    // An empty callback is skipped, since calling an empty std::function throws.
    if (model && model->CloseAction) {
        model->CloseAction();
    }
    if (model && model->CancelAction) {
        model->CancelAction();
    }
}

// The member pointer selects which callback of the model to run, so both OK buttons share one
// order of steps. With all callbacks set, the BtnOk button runs CloseAction, CancelAction and then
// OkAction.
void NotificationPopupPresenter::RunOk(const std::function<void()> NotificationPopupModel::*callback) {
    PlayClick();
    // Taken before CloseView for the same reason as there: the chosen callback is read only after
    // the close.
    auto model = Model;
    CloseView();
    if (model && model.get()->*callback) {
        (model.get()->*callback)();
    }
}

void NotificationPopupPresenter::OkAction() {
    RunOk(&NotificationPopupModel::OkAction);
}

void NotificationPopupPresenter::OkNoticeAction() {
    RunOk(&NotificationPopupModel::OkNoticeAction);
}

void NotificationPopupPresenter::Dispose() {
    BasePopupPresenter::Dispose();
    listeners_.clear();
}

namespace {

engine::GameObject& Box(engine::GameObject& parent, const char* name, engine::Vector2 at, engine::Vector2 size) {
    engine::GameObject& o = parent.engine().createObject(name, &parent);
    auto& rect = o.addComponent<engine::RectTransform>();
    // With both anchors at the parent's centre, the box keeps its given size when the parent is
    // resized, and its position is an offset from that centre.
    rect.anchorMin = rect.anchorMax = {0.5f, 0.5f};
    rect.sizeDelta = size;
    rect.anchoredPosition = at;
    return o;
}

// Sets a dark colour and leaves the text empty; the title and content are filled when a model is
// bound.
engine::Text& Label(engine::GameObject& parent, const char* name, engine::Vector2 at, engine::Vector2 size,
                    float fontSize) {
    auto& text = Box(parent, name, at, size).addComponent<engine::Text>();
    text.fontSize = fontSize;
    text.color = {0.12f, 0.12f, 0.14f, 1.0f};
    return text;
}

engine::Button& ButtonBox(engine::GameObject& parent, const char* name, const char* caption, engine::Vector2 at,
                          engine::Color color) {
    // Button centres at -150 and 150 are 300 apart, so with a width of 240 there is a gap of 60
    // between them.
    engine::GameObject& o = Box(parent, name, at, {240.0f, 90.0f});
    o.addComponent<engine::Image>().color = color;
    auto& button = o.addComponent<engine::Button>();
    auto& label = Label(o, "Label", {0.0f, 0.0f}, {240.0f, 90.0f}, 36.0f);
    label.text = caption;
    // Replaces the dark colour set by Label, so the caption stands out on the coloured button.
    label.color = engine::Color::white();
    return button;
}

} // namespace

// Builds the tree from back to front: the backdrop is created before the panel, and both lie under
// the root that carries the view.
engine::GameObject& NotificationPopupTemplate(engine::GameObject& parent) {
    engine::Engine& engine = parent.engine();
    engine::GameObject& root = engine.createObject("NotificationPopupUIView", &parent);
    root.addComponent<engine::RectTransform>().stretchToParent();
    root.addComponent<engine::CanvasGroup>();
    UIScreenTransition::AddTo(root, 0.15, 0.15);
    engine::GameObject& backdrop = engine.createObject("Backdrop", &root);
    backdrop.addComponent<engine::RectTransform>().stretchToParent();
    backdrop.addComponent<engine::Image>().color = {0.0f, 0.0f, 0.0f, 0.55f};
    engine::GameObject& panel = Box(root, "Panel", {0.0f, 0.0f}, {760.0f, 460.0f});
    panel.addComponent<engine::Image>().color = {0.96f, 0.95f, 0.92f, 1.0f};
    engine::Text& title = Label(panel, "Title", {0.0f, -160.0f}, {700.0f, 70.0f}, 44.0f);
    engine::Text& content = Label(panel, "Content", {0.0f, -40.0f}, {700.0f, 140.0f}, 34.0f);
    // Both groups take the same place in the panel because SwitchMode shows one and hides the
    // other.
    engine::GameObject& notice = Box(panel, "Notice", {0.0f, 150.0f}, {700.0f, 100.0f});
    engine::GameObject& close = Box(panel, "Close", {0.0f, 150.0f}, {700.0f, 100.0f});
    const engine::Color accept{0.22f, 0.6f, 0.32f, 1.0f};
    const engine::Color decline{0.62f, 0.28f, 0.24f, 1.0f};
    engine::Button& okNotice = ButtonBox(notice, "BtnOkNotice", "OK", {-150.0f, 0.0f}, accept);
    engine::Button& cancel = ButtonBox(notice, "BtnCancel", "Cancel", {150.0f, 0.0f}, decline);
    engine::Button& ok = ButtonBox(close, "BtnOk", "OK", {0.0f, 0.0f}, accept);
    // Added once the widgets exist, so its weak references can be filled in at once; the presenter
    // reaches the widgets through them.
    auto& view = root.addComponent<NotificationPopupUIView>();
    view.txtTitle = &title;
    view.txtContent = &content;
    view.btnOk = &ok;
    view.btnOkNotice = &okNotice;
    view.btnCancel = &cancel;
    view.noticeObj = &notice;
    view.closeObj = &close;
    return root;
}

void RegisterNotificationPopupTemplate(ViewTemplateRegistry& registry) {
    const std::string key(NotificationPopupPresenter::kScreenInfo.ScreenPath);
    // A second call finds the key and changes nothing, and a template registered earlier under it
    // stays in use.
    if (!registry.Contains(key)) {
        registry.Register(key, NotificationPopupTemplate);
    }
}

} // namespace framework
