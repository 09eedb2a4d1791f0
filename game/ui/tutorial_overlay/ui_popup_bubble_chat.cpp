/*
 * Runs the speech bubble: the view collects its child objects when created, and the presenter
 * shows one model at a time in them. Each bind cancels what the last bubble left pending, pops the
 * body in at the chosen anchor, then either wires the tap or starts a timed close. The
 * cancellation source ties these together, since the timed close holds a token from the bind that
 * started it.
 */
#include "game/ui/tutorial_overlay/ui_popup_bubble_chat.h"

#include "engine/tasks/awaitables.h"
#include "engine/tween/tween_shortcuts.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/ui_find.h"
#include "game/world/world_signals.h"

namespace game {

namespace {

// The bubble's anchors, in the order of BubblePos.
constexpr const char* kBubbleAnchorNames[] = {"PosTopLeft",    "PosTopMiddle",    "PosTopRight",
                                              "PosBottomLeft", "PosBottomMiddle", "PosBottomRight"};

// Puts the bubble's body where an anchor of its own parent is.
void PlaceBubbleAt(engine::GameObject& content, const engine::GameObject& anchor) {
    auto* body = content.getComponent<engine::RectTransform>();
    const auto* at = anchor.getComponent<engine::RectTransform>();
    if (!body || !at) {
        return;
    }
    // The position is measured from the anchors and pivot, so all four are copied together; the
    // body keeps its own size settings.
    body->anchorMin = at->anchorMin;
    body->anchorMax = at->anchorMax;
    body->pivot = at->pivot;
    body->anchoredPosition = at->anchoredPosition;
}

} // namespace

void UIPopupBubbleChat::CreatedHook() {
    engine::GameObject& root = gameObject();
    UIFind::Fill(content, root, "Content");
    UIFind::Fill(tapTxt, root, "TapTxt");
    UIFind::Fill(clickArea, root, "ClickArea");
    UIFind::Fill(txtDialog, root, "TxtDialog");
    // BindData indexes this list by the value of BubblePos, so the order must hold: BottomLeft is
    // 3 and finds "PosBottomLeft". A list that already has entries is left alone.
    if (posList.empty()) {
        for (const char* name : kBubbleAnchorNames) {
            posList.emplace_back(UIFind::Named(root, name));
        }
    }
}

UIPopupBubbleChatPresenter::UIPopupBubbleChatPresenter(
    std::shared_ptr<framework::SignalBus> signalBus, std::shared_ptr<framework::ILogService> logService,
    std::shared_ptr<framework::LoadImageHelper> loadImageHelper,
    std::shared_ptr<framework::LocalizationService> localizationService)
    : BasePopupPresenter(std::move(signalBus), std::move(logService)), loadImageHelper_(std::move(loadImageHelper)),
      localizationService_(std::move(localizationService)) {}

UIPopupBubbleChatPresenter::~UIPopupBubbleChatPresenter() {
    token.cancel();
    scaleTween.kill();
}

engine::Task<void> UIPopupBubbleChatPresenter::BindData(std::shared_ptr<BubbleChatModel> model) {
    // The previous bubble's close would otherwise take the new one down early.
    token.cancel();
    // A cancelled source stays cancelled, so without a new one the CloseAfter started below would
    // end at once.
    token = engine::CancellationSource();
    UIPopupBubbleChat& view = RequireView();
    scaleTween.kill();
    auto* area = view.clickArea.get();
    // The handlers this presenter wired go; the button's own (its tap sound) stay.
    click_.disconnect();
    engine::GameObject* content = view.content.get();
    if (content) {
        content->transform().setLocalScale(engine::Vector3{0.0f});
        scaleTween = engine::tweenLocalScale(content->transform(), 1.0f, PopInSeconds);
    }
    if (auto* text = view.txtDialog.get()) {
        text->SetTextWithLocalization(model->text);
    }
    const auto index = static_cast<std::size_t>(model->pos);
    // A negative position turns into a huge unsigned index and fails this test too; the body then
    // stays where it was.
    if (content && index < view.posList.size()) {
        if (const engine::GameObject* anchor = view.posList[index].get()) {
            PlaceBubbleAt(*content, *anchor);
        }
    }
    if (auto* hint = view.tapTxt.get()) {
        hint->setActive(true);
    }
    clickableArea = area ? area->gameObject().getComponent<engine::Image>() : nullptr;
    if (area) {
        area->interactable = model->clickable;
    }
    if (auto* image = clickableArea.get()) {
        image->raycastTarget = model->clickable;
    }
    clicked_ = false;
    if (!model->clickable) {
        CloseAfter(token.token()).forget();
    } else if (area) {
        click_ = area->onClick.subscribe([this] { OnClick(); });
    }
    co_return;
}

// Started without being awaited, so BindData returns at once. The coroutine holds the presenter
// itself, and its own copy of the token still belongs to the old bind after BindData replaces the
// member.
engine::Task<void> UIPopupBubbleChatPresenter::CloseAfter(engine::CancellationToken cancel) {
    auto self = shared_from_this();
    try {
        co_await engine::delay(AutoCloseSeconds, engine::TimeKind::Scaled, cancel);
    } catch (const engine::OperationCanceled&) {
        co_return; // a newer bubble took over
    }
    CloseView();
}

void UIPopupBubbleChatPresenter::OnClick() {
    if (clicked_) {
        return;
    }
    clicked_ = true;
    // Held before the handlers run: the next step may open this bubble again with a new model.
    const std::function<void()> callback = Model ? Model->onClickCallback : nullptr;
    // Closing comes before the signal, because closing afterwards could take down a bubble that a
    // handler has just opened.
    CloseView();
    GetSignalBus().Fire(NextStepTutorial{0.0f});
    if (callback) {
        callback();
    }
}

} // namespace game
