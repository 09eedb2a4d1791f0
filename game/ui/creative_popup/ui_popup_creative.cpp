/*
 * Builds a small panel of test commands and applies them to the saved game data. The registered
 * template creates the named buttons and fields, the view finds them again by those names, and the
 * presenter ties each button to one command. Commands that need a number read it through numberIn,
 * which turns bad text into a warning and an empty result. Most effects follow one pattern: change
 * the data first, then fire a signal so that listeners read the new state.
 */
#include "game/ui/creative_popup/ui_popup_creative.h"

#include "engine/core/engine.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/shell/scenes/scene_layouts.h"
#include "game/world/world_signals.h"

#include <charconv>
#include <limits>

namespace game {

// ---- view

void UIPopupCreativeView::CreatedHook() {
    // A missing child or component gives null and no error: OnViewReady then leaves that button
    // unwired, and numberIn treats such a field as empty. The names must match those in the
    // template at the end of the file.
    auto button = [this](const char* name) -> engine::Button* {
        auto* o = gameObject().findChild(std::string("Panel/") + name);
        return o ? o->getComponent<engine::Button>() : nullptr;
    };
    auto field = [this](const char* name) -> engine::InputField* {
        auto* o = gameObject().findChild(std::string("Panel/") + name);
        return o ? o->getComponent<engine::InputField>() : nullptr;
    };
    BtnShowHideUI = button("BtnShowHideUI");
    BtnApplyLevel = button("BtnApplyLevel");
    BtnIncreaseCoin = button("BtnIncreaseCoin");
    BtnUnlockAllDecor = button("BtnUnlockAllDecor");
    BtnQuest = button("BtnQuest");
    BtnClose = button("BtnClose");
    RatKidIDInputField = field("RatKidIDInputField");
    RatKidLevelInputField = field("RatKidLevelInputField");
    CoinValueInputField = field("CoinValueInputField");
    QuestValueInputField = field("QuestValueInputField");
}

// ---- presenter

std::optional<std::int32_t> UIPopupCreativePresenter::ParseNumber(const std::string& text) {
    // Text of nothing but blanks, or no text at all, ends here; past this point there is at least
    // one character to read.
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) {
        return std::nullopt;
    }
    const auto last = text.find_last_not_of(" \t");
    const char* begin = text.data() + first;
    // One past the last character that is not a blank, so " 42 " is parsed as exactly "42".
    const char* end = text.data() + last + 1;
    // from_chars accepts a minus sign but no plus sign, so "+5" would fail without this step.
    if (*begin == '+') {
        ++begin;
    }
    std::int32_t value = 0;
    const auto [at, error] = std::from_chars(begin, end, value);
    // Both tests are needed: "12a" parses as 12 but stops before the end, while 3000000000 does
    // not fit 32 bits and comes back as an error.
    if (error != std::errc() || at != end) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::int32_t> UIPopupCreativePresenter::numberIn(const engine::Weak<engine::InputField>& field,
                                                              const char* name) const {
    // A field that is gone reads as empty text, which fails to parse and so ends in the same
    // warning as a typing mistake.
    const std::string text = field ? field->text() : std::string();
    auto value = ParseNumber(text);
    if (!value && Logger()) {
        Logger()->Warning(std::string("UIPopupCreative: ") + name + " \"" + text + "\" is no whole number");
    }
    return value;
}

void UIPopupCreativePresenter::OnViewReady() {
    auto* view = View();
    if (!view) {
        return;
    }
    // The connections are kept in listeners_, and a button the view did not find is passed over.
    auto wire = [this](const engine::Weak<engine::Button>& button, std::function<void()> action) {
        if (auto* b = button.get()) {
            listeners_.push_back(b->onClick.subscribe(std::move(action)));
        }
    };
    wire(view->BtnIncreaseCoin, [this] { IncreaseCoin(); });
    wire(view->BtnApplyLevel, [this] { ApplyLevel(); });
    wire(view->BtnUnlockAllDecor, [this] { UnlockAllDecor(); });
    wire(view->BtnShowHideUI, [this] { ShowHideUI(); });
    wire(view->BtnQuest, [this] { JumpToQuest(); });
    wire(view->BtnClose, [this] { CloseView(); });
}

void UIPopupCreativePresenter::IncreaseCoin() {
    const auto coins = numberIn(View()->CoinValueInputField, "coins");
    if (coins) {
        // The sum is made in 64 bits, so 2000000000 + 2000000000 reaches SetCurrentCoin as
        // 4000000000 instead of overflowing. A negative entry lowers the balance.
        localData_->SetCurrentCoin(std::int64_t{localData_->CurrentCoin()} + *coins);
    }
}

void UIPopupCreativePresenter::ApplyLevel() {
    // Both fields are read before either is tested, so two bad entries give two warnings.
    const auto ratId = numberIn(View()->RatKidIDInputField, "rat id");
    const auto level = numberIn(View()->RatKidLevelInputField, "level");
    // The limits match the hints in the template: rats 1 to 3, levels 1 to 15. A whole number
    // outside them is dropped without a warning.
    if (!ratId || !level || *level < 1 || *level > 15 || *ratId < 1 || *ratId > 3) {
        return;
    }
    localData_->GetRatDataById(*ratId)->Level = *level;
    // Fired after the level is stored, since the signal carries just the rat's id and a listener
    // has to look the level up.
    GetSignalBus().Fire(RatKidLevelCreativeSignal{*ratId});
}

void UIPopupCreativePresenter::UnlockAllDecor() {
    for (const auto& [id, row] : *decorBlueprint_) {
        localData_->GetDecorDataById(row.Id)->Unlocked = true;
    }
    for (const auto& [id, row] : *wallBlueprint_) {
        localData_->GetWallDataById(row.Id)->Unlocked = true;
    }
    for (const auto& [id, row] : *doorBlueprint_) {
        localData_->GetDoorDataById(row.Id)->Unlocked = true;
    }
    // One signal for the whole batch, once the three tables are done.
    GetSignalBus().Fire<UnlockDecorCheatSignal>();
}

void UIPopupCreativePresenter::ShowHideUI() {
    if (uiService_) {
        // The presenter remembers which way the last press went, so the next press does the
        // opposite. Without a UI service the flag stays as it is, and the popup merely closes.
        if (uiHidden_) {
            uiService_->ShowCachedUINotBlockRaycast();
        } else {
            uiService_->HideAllUINotBlockRaycast();
        }
        uiHidden_ = !uiHidden_;
    }
    CloseView();
}

void UIPopupCreativePresenter::JumpToQuest() {
    const auto quest = numberIn(View()->QuestValueInputField, "quest");
    // Leaves before the quest data is touched, so a mistyped number resets nothing.
    if (!quest) {
        return;
    }
    const auto rows = static_cast<std::int32_t>(questBlueprint_->Count());
    for (std::int32_t id = 1; id < rows; ++id) {
        localData_->GetQuestDataById(id)->Completed = false;
    }
    GetSignalBus().Fire(CheatQuestSignal{*quest});
}

// ---- template

namespace {

// The box carries the input component, while its two child labels show the typed text and the hint
// for an empty field.
engine::GameObject& NumberField(engine::GameObject& parent, const std::string& name, const std::string& hint,
                                const SceneLayouts::Place& place) {
    using namespace SceneLayouts;
    engine::GameObject& box = Panel(parent, name, place, {0.95f, 0.95f, 0.95f, 1.0f});
    engine::GameObject& text = Label(box, "Text", "", Fill(), 26.0f, {0.1f, 0.1f, 0.1f, 1.0f});
    engine::GameObject& placeholder = Label(box, "Placeholder", hint, Fill(), 22.0f, {0.45f, 0.45f, 0.5f, 1.0f});
    auto& input = box.addComponent<engine::InputField>();
    input.textComponent = text.getComponent<engine::Text>();
    input.placeholder = &placeholder;
    // ParseNumber still decides in the end, because an empty field holds no number either.
    input.contentType = engine::InputField::ContentType::IntegerNumber;
    return box;
}

} // namespace

// The key must equal the name given to POPUP_INFO in the presenter.
void RegisterCreativePopupView(framework::ViewTemplateRegistry& views) {
    views.Register("UIPopupCreativeView", [](engine::GameObject& parent) -> engine::GameObject& {
        using namespace SceneLayouts;
        return View<UIPopupCreativeView>(parent, "UIPopupCreativeView", [](engine::GameObject& o) {
            DrawOnTop(o);
            Backdrop(o);
            engine::GameObject& panel = Panel(o, "Panel", At({0.5f, 0.5f}, {640.0f, 520.0f}));
            Label(panel, "Title", "Creative", At({0.5f, 0.0f}, {400.0f, 50.0f}, {0.0f, 40.0f}), 34.0f);
            // Turns a distance from the first row into an offset from the panel's centre, with y
            // growing downwards: 0, 75, 150 and 225 become -150, -75, 0 and 75. Boxes 56 high thus
            // leave gaps of 19.
            auto row = [](float y) { return y - 150.0f; };
            NumberField(panel, "RatKidIDInputField", "rat 1-3", At({0.5f, 0.5f}, {130.0f, 56.0f}, {-220.0f, row(0)}));
            NumberField(panel, "RatKidLevelInputField", "level 1-15",
                        At({0.5f, 0.5f}, {130.0f, 56.0f}, {-75.0f, row(0)}));
            Button(panel, "BtnApplyLevel", "Set level", At({0.5f, 0.5f}, {220.0f, 56.0f}, {150.0f, row(0)}),
                   Colors::Action, 26.0f);
            NumberField(panel, "CoinValueInputField", "coins", At({0.5f, 0.5f}, {270.0f, 56.0f}, {-150.0f, row(75)}));
            Button(panel, "BtnIncreaseCoin", "Add coins", At({0.5f, 0.5f}, {220.0f, 56.0f}, {150.0f, row(75)}),
                   Colors::Action, 26.0f);
            NumberField(panel, "QuestValueInputField", "quest", At({0.5f, 0.5f}, {270.0f, 56.0f}, {-150.0f, row(150)}));
            Button(panel, "BtnQuest", "Go to quest", At({0.5f, 0.5f}, {220.0f, 56.0f}, {150.0f, row(150)}),
                   Colors::Action, 26.0f);
            Button(panel, "BtnUnlockAllDecor", "Unlock all decor",
                   At({0.5f, 0.5f}, {270.0f, 56.0f}, {-150.0f, row(225)}), Colors::Action, 26.0f);
            Button(panel, "BtnShowHideUI", "Show / hide UI", At({0.5f, 0.5f}, {220.0f, 56.0f}, {150.0f, row(225)}),
                   Colors::Neutral, 26.0f);
            Button(panel, "BtnClose", "Close", At({1.0f, 0.0f}, {100.0f, 44.0f}, {-60.0f, 32.0f}), Colors::Neutral,
                   22.0f);
        });
    });
}

} // namespace game
