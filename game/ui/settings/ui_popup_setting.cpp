/*
 * Looks up the settings popup's widgets by name, connects them to the saved settings and keeps
 * both in step with the engine. When the view is ready, the presenter subscribes its handlers.
 * BindData() then copies the saved values and draws them without animation. From there a handler
 * works out the new value, writes it to the local data service and redraws its own widget; display
 * choices also go through ApplyDisplaySettings(). That function reads the saved data, so saving
 * has to come before applying. Listeners and tweens belong to one view and are released in
 * DestroyView().
 */
#include "game/ui/settings/ui_popup_setting.h"

#include "engine/core/application.h"
#include "engine/core/engine.h"
#include "engine/core/quality.h"
#include "engine/scene/game_object.h"
#include "engine/tasks/awaitables.h"
#include "engine/tween/tween_shortcuts.h"
#include "game/ui/ui_find.h"

#include <algorithm>
#include <boost/describe/enum_to_string.hpp>
#include <cctype>

namespace game {

// The resolution is clamped first, so even a damaged saved value lands on a level from 0 to 5.
// Resolution 1 gives 2 with shadows and 3 without; resolution 7 without shadows is treated as 2
// and gives 5.
int QualityLevelOf(std::int32_t resolution, bool shadow) {
    return 2 * std::clamp(resolution, 0, 2) + (shadow ? 0 : 1);
}

// Works only from the saved data and knows nothing of the presenter's own copies, so a caller must
// store a new value before calling this.
void ApplyDisplaySettings(engine::Engine& engine, const LocalDataHandleService& localData) {
    engine::QualitySettings::of(engine).setLevel(QualityLevelOf(localData.Resolution(), localData.Shadow()));
    static constexpr int kFrameRates[] = {30, 60, -1};
    // The saved limit is an index into the table, not a rate: 1 means 60, and 2 means -1, the
    // choice the popup labels "max". Clamping keeps a bad index inside the array.
    engine::Application::of(engine).targetFrameRate = kFrameRates[std::clamp(localData.FPS(), 0, 2)];
}

namespace {

// Builds the object names from one stem, so "InvertY" looks for btnInvertY, txtInvertYOn,
// txtInvertYOff and imgInvertYOn. The knob does not follow that pattern, which is why its full
// name is passed separately.
void SettingFillSwitch(SettingSwitch& item, engine::GameObject& root, const std::string& name,
                       const std::string& knob) {
    UIFind::Fill(item.button, root, "btn" + name);
    UIFind::Fill(item.onText, root, "txt" + name + "On");
    UIFind::Fill(item.offText, root, "txt" + name + "Off");
    UIFind::Fill(item.knob, root, knob);
    UIFind::Fill(item.onImage, root, "img" + name + "On");
}

void SettingShowText(engine::Weak<engine::Text>& text, bool active) {
    if (auto* t = text.get()) {
        t->gameObject().setActive(active);
    }
}

} // namespace

void UIPopupSetting::CreatedHook() {
    engine::GameObject& root = gameObject();
    UIFind::Fill(Rect, root, "Rect");
    UIFind::Fill(btnClose, root, "btnClose");
    UIFind::Fill(sldSound, root, "sldSound");
    UIFind::Fill(sldMusic, root, "sldMusic");
    UIFind::Fill(sldSensitive, root, "sldSensitive");
    UIFind::Fill(btnPrevLanguage, root, "btnPrevLanguage");
    UIFind::Fill(btnNextLanguage, root, "btnNextLanguage");
    UIFind::Fill(txtLanguage, root, "txtLanguage");
    SettingFillSwitch(vibration, root, "Vibration", "vibrationToggle");
    SettingFillSwitch(invertY, root, "InvertY", "invertYToggle");
    SettingFillSwitch(shadow, root, "Shadow", "shadowToggle");
    UIFind::Fill(btnPrevResolution, root, "btnPrevResolution");
    UIFind::Fill(btnNextResolution, root, "btnNextResolution");
    UIFind::Fill(txtResolution, root, "txtResolution");
    UIFind::Fill(btnPrevFPSLimit, root, "btnPrevFPSLimit");
    UIFind::Fill(btnNextFPSLimit, root, "btnNextFPSLimit");
    UIFind::Fill(txtFPSLimit, root, "txtFPSLimit");
}

// The screen manager and the state machine are accepted to match the Dependencies list but are not
// kept.
UIPopupSettingPresenter::UIPopupSettingPresenter(std::shared_ptr<framework::SignalBus> signalBus,
                                                 std::shared_ptr<framework::ILogService> logService,
                                                 std::shared_ptr<framework::LocalizationService> localization,
                                                 std::shared_ptr<LocalDataHandleService> localData,
                                                 std::shared_ptr<framework::IScreenManager>,
                                                 std::shared_ptr<GameStateMachine>)
    : BasePopupPresenter(std::move(signalBus), std::move(logService)), localization_(std::move(localization)),
      localData_(std::move(localData)) {}

// The bus calls the handler on this object, so the subscription must end before the object does.
// The flag skips this for a presenter whose view never became ready.
UIPopupSettingPresenter::~UIPopupSettingPresenter() {
    if (subscribed_) {
        GetSignalBus().TryUnsubscribe<OnChangeLanguageSignal, &UIPopupSettingPresenter::OnLanguageChanged>(this);
    }
}

void UIPopupSettingPresenter::OnViewReady() {
    auto& bus = GetSignalBus();
    // Dropping an earlier subscription first keeps the handler from being registered twice if the
    // view becomes ready again.
    bus.TryUnsubscribe<OnChangeLanguageSignal, &UIPopupSettingPresenter::OnLanguageChanged>(this);
    bus.Subscribe<OnChangeLanguageSignal, &UIPopupSettingPresenter::OnLanguageChanged>(this);
    subscribed_ = true;
    UIPopupSetting* view = View();
    // A button missing from the view is skipped. The connection is kept in listeners_ so that
    // DestroyView() can release it along with the others.
    auto click = [this](engine::Weak<engine::Button>& button, std::function<void()> action) {
        if (auto* b = button.get()) {
            listeners_.push_back(b->onClick.subscribe(std::move(action)));
        }
    };
    auto slide = [this](engine::Weak<engine::Slider>& slider, std::function<void(float)> action) {
        if (auto* s = slider.get()) {
            listeners_.push_back(s->onValueChanged.subscribe(std::move(action)));
        }
    };
    click(view->btnClose, [this] { OnClose(); });
    slide(view->sldSound, [this](float value) {
        // Fill() raises filling_ while it sets the sliders, so loading the saved volume does not
        // write it straight back. The other two sliders follow the same rule.
        if (!filling_) {
            localData_->SetSoundVolume(value);
        }
    });
    slide(view->sldMusic, [this](float value) {
        if (!filling_) {
            localData_->SetMusicVolume(value);
        }
    });
    slide(view->sldSensitive, [this](float value) {
        if (!filling_) {
            localData_->SetSensitivity(value);
        }
    });
    click(view->btnPrevLanguage, [this] { OnChangeLanguage(-1); });
    click(view->btnNextLanguage, [this] { OnChangeLanguage(1); });
    click(view->vibration.button, [this] { OnToggleVibration(); });
    click(view->invertY.button, [this] { OnToggleInvertY(); });
    click(view->shadow.button, [this] { OnToggleShadow(); });
    click(view->btnPrevResolution, [this] { OnChangeResolution(-1); });
    click(view->btnNextResolution, [this] { OnChangeResolution(1); });
    click(view->btnPrevFPSLimit, [this] { OnChangeFpsLimit(-1); });
    click(view->btnNextFPSLimit, [this] { OnChangeFpsLimit(1); });
    BasePopupPresenter::OnViewReady();
    // ShowSwitch() places a knob but leaves its sprite alone, so the starting sprite is chosen
    // here; after that AnimateSwitch() swaps it on each toggle.
    auto sprite = [view](SettingSwitch& item, bool on) {
        if (auto* knob = item.knob.get()) {
            knob->spriteKey = on ? view->onToggleSprite : view->offToggleSprite;
        }
    };
    sprite(view->vibration, localData_->VibrationOn());
    sprite(view->invertY, localData_->InvertY());
    sprite(view->shadow, localData_->Shadow());
}

engine::Task<void> UIPopupSettingPresenter::BindData(std::shared_ptr<PopupSettingModel> model) {
    ScalePanel(1.0f, engine::Ease::OutBack, nullptr);
    // A missing model counts as not being in game.
    isIngame = model && model->InGame;
    // These three are working copies that the handlers step or flip before saving. Vibration and
    // inverted look have none and are read from the saved data each time.
    resolution = localData_->Resolution();
    fpsLimit = localData_->FPS();
    shadow = localData_->Shadow();
    // Fill() does not write the language name, so this call is what shows it on opening. It also
    // draws the resolution and the frame limit, and therefore follows the copies above.
    OnLanguageChanged();
    Fill();
    co_return;
}

// The tweens move objects of this view, so they are killed before the base class takes the view
// down.
void UIPopupSettingPresenter::DestroyView() {
    listeners_.clear();
    for (auto& tween : switchTweens_) {
        tween.kill();
    }
    panelTween_.kill();
    BasePopupPresenter::DestroyView();
}

// Returns null when there is no view. The handlers then still save the choice but skip applying
// it.
engine::Engine* UIPopupSettingPresenter::Engine() const {
    UIPopupSetting* view = View();
    return view ? &view->gameObject().engine() : nullptr;
}

void UIPopupSettingPresenter::Fill() {
    UIPopupSetting* view = View();
    if (!view) {
        return;
    }
    // Set without a change event: filling the sliders is not the player moving them.
    filling_ = true;
    auto set = [](engine::Weak<engine::Slider>& slider, float value) {
        if (auto* s = slider.get()) {
            s->setValue(value);
        }
    };
    set(view->sldSound, localData_->SoundVolume());
    set(view->sldMusic, localData_->MusicVolume());
    set(view->sldSensitive, localData_->Sensitivity());
    filling_ = false;
    ShowSwitch(view->vibration, localData_->VibrationOn());
    ShowSwitch(view->invertY, localData_->InvertY());
    ShowSwitch(view->shadow, shadow);
    ShowResolution();
    ShowFpsLimit();
}

// Puts a switch in its final state at once, for opening the popup; AnimateSwitch() is the moving
// counterpart. Alpha is set together with the active flag so that a later fade starts from the
// right end, for example from 0 when an off switch is turned on.
void UIPopupSettingPresenter::ShowSwitch(SettingSwitch& item, bool on) {
    SettingShowText(item.onText, on);
    SettingShowText(item.offText, !on);
    if (auto* knob = item.knob.get()) {
        knob->transform().setLocalPosition({on ? PosOnX : PosOffX, 0.0f, 0.0f});
    }
    if (auto* image = item.onImage.get()) {
        image->gameObject().setActive(on);
        image->color.a = on ? 1.0f : 0.0f;
    }
}

// Needs a live view, because the sprite names are read from it without a check; each caller tests
// View() first.
void UIPopupSettingPresenter::AnimateSwitch(SettingSwitch& item, bool on) {
    UIPopupSetting* view = View();
    if (auto* knob = item.knob.get()) {
        // Unscaled time lets the knob slide even while game time is stopped.
        switchTweens_.push_back(
            engine::tweenLocalPosition(knob->transform(), {on ? PosOnX : PosOffX, 0.0f, 0.0f}, SwitchSeconds)
                .setEase(engine::Ease::OutCubic)
                .setUnscaledTime());
        knob->spriteKey = on ? view->onToggleSprite : view->offToggleSprite;
    }
    if (auto* image = item.onImage.get()) {
        // The image has to be active in both directions, or fading out could not be seen. After
        // switching off it stays active with alpha 0.
        image->gameObject().setActive(true);
        switchTweens_.push_back(engine::tweenAlpha(*image, on ? 1.0f : 0.0f, SwitchSeconds).setUnscaledTime());
    }
    SettingShowText(item.onText, on);
    SettingShowText(item.offText, !on);
    // Finished tweens are dropped so the list stays short.
    std::erase_if(switchTweens_, [](const engine::Tween& tween) { return !tween.isActive(); });
}

void UIPopupSettingPresenter::OnToggleVibration() {
    localData_->SetVibrationOn(!localData_->VibrationOn());
    if (UIPopupSetting* view = View()) {
        AnimateSwitch(view->vibration, localData_->VibrationOn());
    }
}

void UIPopupSettingPresenter::OnToggleInvertY() {
    localData_->SetInvertY(!localData_->InvertY());
    if (UIPopupSetting* view = View()) {
        AnimateSwitch(view->invertY, localData_->InvertY());
    }
}

void UIPopupSettingPresenter::OnToggleShadow() {
    // Only the copy flips now; saving and redrawing wait for the delayed task. Two quick taps
    // start two tasks, and since both read the copy after their delay, both store the final state.
    shadow = !shadow;
    ToggleShadowLater().forget();
}

engine::Task<void> UIPopupSettingPresenter::ToggleShadowLater() {
    // Taken before the wait because the presenter can be destroyed during it. No member may be
    // touched after the delay until the lock has succeeded.
    std::weak_ptr<framework::IScreenPresenter> weak = weak_from_this();
    co_await engine::delay(ShadowDelaySeconds, engine::TimeKind::Realtime);
    if (!weak.lock()) {
        co_return;
    }
    localData_->SetShadow(shadow);
    if (UIPopupSetting* view = View()) {
        AnimateSwitch(view->shadow, shadow);
    }
    if (engine::Engine* engine = Engine()) {
        ApplyDisplaySettings(*engine, *localData_);
    }
}

// Runs on the signal and from BindData(). The signal can arrive while no view exists, hence the
// early return.
void UIPopupSettingPresenter::OnLanguageChanged() {
    UIPopupSetting* view = View();
    if (!view) {
        return;
    }
    if (auto* text = view->txtLanguage.get()) {
        text->text = localization_->GetTextWithKey("language_name");
    }
    ShowResolution();
    ShowFpsLimit();
}

void UIPopupSettingPresenter::OnChangeLanguage(int step) {
    const std::vector<std::string> languages = localization_->ListLanguages();
    // Besides having nothing to choose, an empty list would make size() - 1 below wrap around to a
    // huge index.
    if (languages.empty()) {
        return;
    }
    const auto found = std::find(languages.begin(), languages.end(), localization_->CurrentLanguage());
    // If the current language is not in the list, the last entry is chosen whichever way the
    // player steps.
    std::size_t next = languages.size() - 1;
    if (found != languages.end()) {
        const auto count = static_cast<std::ptrdiff_t>(languages.size());
        std::ptrdiff_t index = (found - languages.begin()) + step;
        // Stepping past either end comes round to the other. With three languages, index 0 and
        // step -1 give -1, which becomes 2; index 2 and step 1 give 3, which becomes 0.
        if (index < 0) {
            index = count - 1;
        } else if (index >= count) {
            index = 0;
        }
        next = static_cast<std::size_t>(index);
    }
    localization_->ChangeLanguage(languages[next]);
    // Fired after the change, so listeners, this presenter's OnLanguageChanged() among them, fetch
    // their texts in the new language.
    GetSignalBus().Fire<OnChangeLanguageSignal>();
}

namespace {
// Keeps an index within the three choices by going round: 2 + 1 = 3 becomes 0, and 0 - 1 = -1
// becomes 2.
std::int32_t Wrap(std::int32_t value) {
    return value < 0 ? 2 : (value > 2 ? 0 : value);
}
} // namespace

void UIPopupSettingPresenter::OnChangeResolution(int step) {
    resolution = Wrap(resolution + step);
    localData_->SetResolution(resolution);
    ShowResolution();
    if (engine::Engine* engine = Engine()) {
        ApplyDisplaySettings(*engine, *localData_);
    }
}

void UIPopupSettingPresenter::OnChangeFpsLimit(int step) {
    fpsLimit = Wrap(fpsLimit + step);
    localData_->SetFPS(fpsLimit);
    ShowFpsLimit();
    if (engine::Engine* engine = Engine()) {
        ApplyDisplaySettings(*engine, *localData_);
    }
}

void UIPopupSettingPresenter::ShowResolution() {
    UIPopupSetting* view = View();
    if (!view || !view->txtResolution) {
        return;
    }
    // The enumerator's name in lower case is the localization key, so index 1 goes from "Normal"
    // to "normal". Renaming an enumerator therefore changes the key that is looked up.
    std::string term = boost::describe::enum_to_string(static_cast<EResolution>(Wrap(resolution)), "low");
    std::transform(term.begin(), term.end(), term.begin(), [](unsigned char c) { return std::tolower(c); });
    view->txtResolution->text = localization_->GetTextWithKey(term);
}

void UIPopupSettingPresenter::ShowFpsLimit() {
    UIPopupSetting* view = View();
    if (!view || !view->txtFPSLimit) {
        return;
    }
    // The two numbers read the same in every language; only "max" is translated, which is why a
    // language change redraws this text.
    view->txtFPSLimit->text = fpsLimit == 0   ? std::string("30")
                              : fpsLimit == 1 ? std::string("60")
                                              : localization_->GetTextWithKey("max");
}

void UIPopupSettingPresenter::OnClose() {
    // Game time runs again at once, before the panel has scaled out.
    if (engine::Engine* engine = Engine()) {
        engine->setTimeScale(1.0f);
    }
    std::weak_ptr<framework::IScreenPresenter> weak = weak_from_this();
    // The popup closes when the shrinking ends. The weak pointer is checked first because the
    // callback holds a bare this.
    ScalePanel(0.0f, engine::Ease::InBack, [this, weak] {
        if (weak.lock()) {
            CloseView();
        }
    });
}

// Animates the panel to the given scale and then runs done, if there is one. Without a view or a
// panel, done runs immediately, so closing does not depend on the animation.
void UIPopupSettingPresenter::ScalePanel(float to, engine::Ease ease, std::function<void()> done) {
    // Opening and closing drive the same scale, so a running tween must stop before the next one
    // starts.
    panelTween_.kill();
    UIPopupSetting* view = View();
    if (!view || !view->Rect) {
        if (done) {
            done();
        }
        return;
    }
    // Opening starts from zero, while closing starts from whatever scale the panel has reached.
    if (to > 0.0f) {
        view->Rect->transform().setLocalScale(engine::Vector3(0.0f));
    }
    panelTween_ = engine::tweenLocalScale(view->Rect->transform(), to, PanelSeconds).setEase(ease).setUnscaledTime();
    if (done) {
        panelTween_.onComplete(std::move(done));
    }
}

} // namespace game
