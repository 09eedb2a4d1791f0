/*
 * Runs one rat child as a set of signal handlers around its saved record, which holds level and
 * experience. start() needs the injected services; it notes the collider sizes, draws the saved
 * state and subscribes. A feeding passes from OnFeeding through feed and addExp to levelUp, which
 * may repeat itself, and the visuals are redrawn from the new level. An order sets isRequired and
 * foodItem, and OnFeeding checks the next food against them. currentLevel is a cached copy of the
 * record's level, so a change to the record has to be followed by a refresh of it.
 */
#include "game/ratchild/rat_child_control.h"

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/random/random.h"
#include "engine/scene/scene_manager.h"
#include "engine/tasks/awaitables.h"
#include "engine/tasks/component_routine.h"
#include "engine/tween/tween_runner.h"
#include "engine/tween/tween_shortcuts.h"
#include "framework/soundpool/audio_pool.h"
#include "game/ratchild/rat_child_manager.h"
#include "game/ratchild/rat_child_status.h"
#include "game/shell/ads/game_analytics.h"
#include "game/shell/signals/ad_signals.h"

#include <boost/describe/enum_from_string.hpp>

namespace game {

namespace {

// A food name as a FoodItem; a name that is none counts as no food (and never matches an order).
FoodItem FoodItemOf(const std::string& name) {
    FoodItem item = FoodItem::None;
    // The text must equal an enumerator's name exactly, case included; otherwise the call returns
    // false.
    if (!boost::describe::enum_from_string(name.c_str(), item)) {
        engine::log::warning("RatChildControl: \"" + name + "\" is no food");
        return FoodItem::None;
    }
    return item;
}

} // namespace

// Built once, on the first call, and shared as const by later callers; validate() runs before the
// controller is handed out.
std::shared_ptr<const engine::AnimatorController> RatChildControl::RatKidController() {
    static const auto controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        c->name = "RatKid";
        c->states = {{std::string(RatKidAnim::RatKidIdleNormal), 1.0, true},
                     {std::string(RatKidAnim::RatKidIdleRequire), 1.0, true},
                     {std::string(RatKidAnim::RatKidAfterFeed), 1.0, false},
                     {std::string(RatKidAnim::RatKidLevelMax), 1.0, true}};
        c->defaultState = std::string(RatKidAnim::RatKidIdleNormal);
        // The single transition leads from the after-feed state back to the normal idle; other
        // changes of state come from crossFade.
        c->transitions = {{std::string(RatKidAnim::RatKidAfterFeed), std::string(RatKidAnim::RatKidIdleNormal), {}, 0.2, 1.0}};
        c->validate();
        return std::shared_ptr<const engine::AnimatorController>(c);
    }();
    return controller;
}

// Callers change the record through this pointer and then fetch it again, as addExp and levelUp
// do, so each fetch has to give the same stored object and not a copy.
std::shared_ptr<RatChildData> RatChildControl::record() {
    return localDataHandleService->GetRatDataById(ratId);
}

// Compares the cached currentLevel, not the record, so levelUp updates the cache before it asks
// again. With a last level of 5, levels 5 and 6 both count as the maximum.
bool RatChildControl::IsAtMaxLevel() {
    return currentLevel >= ratProgressionService->GetMaxLevel(ratId);
}

// The collider sizes are read first because scaleVisual overwrites them and computes from these
// starting values on each call; reading them later would make the growth compound.
void RatChildControl::start() {
    if (auto* box = raycastCollider.get()) {
        raycastStartSize_ = box->size();
    }
    if (auto* box = physicsCollider.get()) {
        physicsStartSize_ = box->size();
    }
    if (!manager) {
        manager = engine().scenes().findObjectOfType<RatChildManager>();
    }
    // Without these three the child stays unsubscribed, and subscribed_ remains false, which keeps
    // onDestroy away from a null bus.
    if (!localDataHandleService || !ratProgressionService || !signalBus) {
        engine::log::error("RatChildControl " + std::to_string(ratId) + " has no services");
        return;
    }
    currentLevel = record()->Level;
    setupStatusUI();
    // The scale is asked for only up to the last level; a saved level beyond it leaves the size as
    // the scene set it.
    if (currentLevel <= ratProgressionService->GetMaxLevel(ratId)) {
        scaleVisual(ratProgressionService->GetScaleValue(ratId));
    }
    if (auto* a = animator.get()) {
        a->applyRootMotion = false;
    }
    signalBus->Subscribe<&RatChildControl::OnFeeding>(this);
    signalBus->Subscribe<&RatChildControl::OnFoodRequire>(this);
    signalBus->Subscribe<&RatChildControl::OnChangeSkin>(this);
    // The signal type is named here because the handler takes no parameter from which it could be
    // deduced.
    signalBus->Subscribe<EndFoodRequireSignal, &RatChildControl::OnEndFoodRequire>(this);
    signalBus->Subscribe<&RatChildControl::OnLevelCreative>(this);
    subscribed_ = true;
    // Fired after subscribing, so that this child's own OnChangeSkin can set its materials and
    // body parts.
    signalBus->Fire(ChangeSkinSignal{ratId});
}

void RatChildControl::onDestroy() {
    // The shake does not depend on the subscriptions, so it is stopped before the early return.
    shake_.kill();
    if (!subscribed_) {
        return;
    }
    signalBus->TryUnsubscribe<&RatChildControl::OnFeeding>(this);
    signalBus->TryUnsubscribe<&RatChildControl::OnFoodRequire>(this);
    signalBus->TryUnsubscribe<&RatChildControl::OnChangeSkin>(this);
    signalBus->TryUnsubscribe<EndFoodRequireSignal, &RatChildControl::OnEndFoodRequire>(this);
    signalBus->TryUnsubscribe<&RatChildControl::OnLevelCreative>(this);
}

// Handles food given to this child. Without an open order the food counts at its plain value; with
// one, it must be the ordered food or it is refused.
void RatChildControl::OnFeeding(const RatChildFeedingSignal& signal) {
    if (signal.RatId != ratId) {
        return;
    }
    foodID = signal.FoodId;
    // Quest and achievement progress is raised before the order is checked, so a refused food
    // counts here too.
    if (questService) {
        questService->FeedRat();
    }
    if (achievementHandleService) {
        achievementHandleService->IncreaseAchievementProgressByType(AchievementType::TrashGourmet, 1);
    }
    const FoodItem eaten = FoodItemOf(signal.FoodName);
    if (achievementHandleService && (eaten == FoodItem::CheeseBig || eaten == FoodItem::CheeseSmall)) {
        achievementHandleService->IncreaseAchievementProgressByType(AchievementType::MasterOfCheese, 1);
    }
    // A wrong food gives no experience and leaves the order open, so the child can still be fed
    // the right one.
    if (isRequired && eaten != foodItem) {
        shakeHead();
        playSound("SFX_RatShakeHead");
        if (noticePopups) {
            noticePopups->OpenNotice(std::make_shared<PopupNoticeModel>(NoticeType::WrongOrder));
        }
        return;
    }
    if (isRequired) {
        // Copied because OnEndFoodRequire, the handler of the signal fired below, resets foodItem
        // to None, while the analytics event still needs the ordered food.
        const FoodItem ordered = foodItem;
        // An ordered food is worth double: a FoodValue of 10 adds 20 experience.
        feed(2 * signal.FoodValue);
        signalBus->Fire<EndFoodRequireSignal>();
        playSound("SFX_RatKid_HappyEat");
        GameAnalytics::LogEventWithParameterAsync("rat_order",
                                                  {{"rat_order_id", std::int64_t{ratId}},
                                                   {"rat_order_order_id", static_cast<std::int64_t>(ordered)},
                                                   {"rat_order_food_id", std::int64_t{foodID}}});
        engine::log::error("rat_order ---> food_id: " + std::to_string(foodID));
    } else {
        feed(signal.FoodValue);
        playSound("SFX_CuteEating");
    }
    endOrder();
    if (!localDataHandleService->tutorialData->FirstFeeding) {
        localDataHandleService->tutorialData->FirstFeeding = true;
    }
}

// At the last level the food adds no experience and starts no effect or animation here, though
// OnFeeding has already counted it and still plays its sound.
void RatChildControl::feed(std::int32_t value) {
    if (IsAtMaxLevel()) {
        return;
    }
    effectRoutine_.stop();
    effectRoutine_ = engine::startRoutine(*this, [this](engine::CancellationToken token) -> engine::Task<void> {
        if (auto* effect = feedingEffect.get()) {
            effect->play();
        }
        co_await engine::delay(1.0, token);
    });
    crossFade(RatKidAnim::RatKidAfterFeed);
    addExp(value);
    if (auto* s = status.get()) {
        s->ShowExp(value);
    }
}

// Adds the experience first and compares afterwards, so reaching the threshold exactly is enough:
// with 90 held and 100 needed, a value of 10 levels up.
void RatChildControl::addExp(std::int32_t value) {
    auto data = record();
    data->CurrentExp += value;
    if (data->CurrentExp >= ratProgressionService->GetExpToLevelUp(ratId)) {
        levelUp();
    }
    setupStatusUI();
}

// Raises the level by one, books the reward and repeats itself while the remaining experience
// reaches the next threshold. The check at the top ends the repetition at the last level.
void RatChildControl::levelUp() {
    if (IsAtMaxLevel()) {
        return;
    }
    effectRoutine_.stop();
    auto data = record();
    // The level goes up before the progression service is asked for experience, reward and scale.
    // Those calls pass just the id, so moving this step changes which level they can see.
    data->Level += 1;
    currentLevel = data->Level;
    if (currentLevel == 3) {
        achievementHandleService->IncreaseAchievementProgressByType(AchievementType::LevelUpBabyRatTo3, 1);
        engine::log::error("Level 3");
    }
    GameAnalytics::LogEventWithParameterAsync("rat_level_up",
                                              {{"rat_level_up_id", std::int64_t{ratId}},
                                               {"rat_level_up_level_id", std::int64_t{currentLevel}},
                                               {"rat_level_up_food_id", std::int64_t{foodID}}});
    engine::log::error("rat_level_up ---> food_id: " + std::to_string(foodID));
    // Takes off what the finished level cost and keeps the surplus. If the costs are 10 and then
    // 20, a child with 35 drops to 25, levels again and ends with 5.
    data->CurrentExp -= ratProgressionService->GetPreviousExp(ratId);
    // Rewards add up over several level-ups. The sum is made in 64 bits and then clamped, so
    // 2147483600 plus 100 becomes 2147483647 instead of overflowing.
    const std::int64_t reward =
        std::int64_t{localDataHandleService->CurrentRatReward()} + ratProgressionService->GetRewardCoin(ratId);
    localDataHandleService->SetCurrentRatReward(
        static_cast<std::int32_t>(std::clamp<std::int64_t>(reward, INT32_MIN, INT32_MAX)));
    localDataHandleService->SetCurrentRatChild(data);
    if (IsAtMaxLevel()) {
        data->IsMaxLevel = true;
        if (auto* a = animator.get()) {
            a->applyRootMotion = true;
        }
        crossFade(RatKidAnim::RatKidLevelMax);
        levelUpSignal(true);
    } else {
        levelUpSignal(false);
        // The inner call finishes first, so the steps below then run again in the outer call with
        // the final level already in place.
        if (data->CurrentExp >= ratProgressionService->GetExpToLevelUp(ratId)) {
            levelUp();
        }
    }
    scaleVisual(ratProgressionService->GetScaleValue(ratId));
    checkBodyPart();
    setupStatusUI();
    playSound("SFX_LevelUp");
}

// Announces the level-up after its effects have had time to show: 1 second for an ordinary level,
// 2.5 seconds for the last one, where 1.5 seconds pass before the second effect. The routine runs
// on its own, so levelUp does not wait for it.
void RatChildControl::levelUpSignal(bool maximum) {
    engine::startRoutine(*this, [this, maximum](engine::CancellationToken token) -> engine::Task<void> {
        if (auto* effect = levelUpEffect.get()) {
            effect->play();
        }
        if (maximum) {
            achievementHandleService->IncreaseAchievementProgressByType(AchievementType::RaiseAdultRat, 1);
            GameAnalytics::LogEventWithParameterAsync("rat_max_level", {{"rat_max_level_id", std::int64_t{ratId}}});
            co_await engine::delay(1.5, token);
            if (auto* effect = maxLevelEffect.get()) {
                effect->play();
            }
            playSound("SFX_RatKid_LevelMax");
        }
        co_await engine::delay(1.0, token);
        signalBus->Fire(RatChildLevelUpSignal{record()->Level, ratId, ratProgressionService->GetRewardCoin(ratId)});
        signalBus->Fire<TriggerInter>();
    });
}

void RatChildControl::setupStatusUI() {
    auto* s = status.get();
    if (!s) {
        return;
    }
    // No further threshold exists here, so GetExpToLevelUp is not asked and a fixed 0 of 1 is
    // passed instead.
    if (IsAtMaxLevel()) {
        s->SetupStatusUI(0, 1, currentLevel);
    } else {
        s->SetupStatusUI(record()->CurrentExp, ratProgressionService->GetExpToLevelUp(ratId), currentLevel);
    }
}

// Sizes the body, both colliders and the status height from one scale. The collider factor works
// out to twice s: 0.5 keeps the starting size, 0.75 gives 1.5 times and 1.0 gives double.
void RatChildControl::scaleVisual(float s) {
    const float f = (s - 0.5f) * 2.0f + 1.0f;
    for (auto [box, startSize] : {std::pair{raycastCollider.get(), raycastStartSize_},
                                  std::pair{physicsCollider.get(), physicsStartSize_}}) {
        if (box) {
            const engine::Vector3 size = startSize * f;
            box->setSize(size);
            // Half the height as centre keeps the bottom of the box at local height zero while it
            // grows; a box 2 high is centred at 1.
            box->setCenter({0.0f, size.y * 0.5f, 0.0f});
        }
    }
    if (auto* b = body.get()) {
        b->transform().setLocalScale(engine::Vector3{s});
    }
    if (auto* st = status.get()) {
        st->SetOriginHeight(s * 0.5f);
    }
}

void RatChildControl::checkBodyPart() {
    if (currentLevel > ratProgressionService->GetMaxLevel(ratId)) {
        return; // a saved level past the table has no row to read
    }
    const RatChildRecord& row = ratProgressionService->GetChildRecord(ratId);
    // The order has to match the order of bodyParts, because the loop below pairs the two by
    // index.
    const std::array<float, kBodyPartCount> scales{row.HornScale, row.ScaleScale, row.FurBackScale, row.FurTailScale,
                                                   row.WingScale};
    for (std::size_t part = 0; part < kBodyPartCount; ++part) {
        for (auto& weak : bodyParts[part]) {
            if (auto* o = weak.get()) {
                // A scale of zero in the row means that the part is not shown at this level.
                o->setActive(scales[part] > 0.0f);
                o->transform().setLocalScale(engine::Vector3{scales[part]});
            }
        }
    }
}

void RatChildControl::showBodyParts(bool show) {
    for (auto& part : bodyParts) {
        for (auto& weak : part) {
            if (auto* o = weak.get()) {
                o->setActive(show);
            }
        }
    }
}

// The signal's id is ignored and the current skin is read from the saved data, so one signal lets
// each child decide for itself. The child whose id is the current skin gets the player materials
// and hides its body parts; the others return to their defaults. An empty material list leaves the
// mesh unchanged.
void RatChildControl::OnChangeSkin(const ChangeSkinSignal&) {
    auto* mesh = skinnedMesh.get();
    if (localDataHandleService->CurrentSkinID() == ratId) {
        if (mesh && !playerMaterials.empty()) {
            mesh->setMaterials(playerMaterials);
        }
        showBodyParts(false);
    } else {
        if (mesh && !defaultMaterials.empty()) {
            mesh->setMaterials(defaultMaterials);
        }
        checkBodyPart();
    }
}

// The record's level was set elsewhere, so the cache is refreshed before anything is drawn from
// it. No reward, sound or level-up signal follows.
void RatChildControl::OnLevelCreative(const RatKidLevelCreativeSignal& signal) {
    if (signal.RatId != ratId) {
        return;
    }
    currentLevel = record()->Level;
    if (currentLevel <= ratProgressionService->GetMaxLevel(ratId)) {
        scaleVisual(ratProgressionService->GetScaleValue(ratId));
    }
    checkBodyPart();
    setupStatusUI();
}

// The signal reaches each subscribed child. The addressed one opens the order and has the manager
// start its time window; a child below its last level that is not addressed drops any order it
// still holds.
void RatChildControl::OnFoodRequire(const FoodRequireSignal& signal) {
    if (IsAtMaxLevel()) {
        return;
    }
    if (signal.RatID == ratId) {
        foodItem = FoodItemOf(signal.FoodName);
        isRequired = true;
        if (auto* s = status.get()) {
            s->ShowOrder(signal.FoodIcon);
        }
        if (auto* m = manager.get()) {
            m->StartOrderWindow();
        }
        playSound("SFX_RatKid_Idle");
    } else {
        OnEndFoodRequire();
    }
}

// Carries no id, so it applies to whichever child receives it, with or without an order, and
// returns it to the normal idle.
void RatChildControl::OnEndFoodRequire() {
    if (auto* s = status.get()) {
        s->HideOrder();
    }
    isRequired = false;
    foodItem = FoodItem::None;
    crossFade(RatKidAnim::RatKidIdleNormal);
}

void RatChildControl::endOrder() {
    isRequired = false;
    if (auto* s = status.get()) {
        s->HideOrder();
    }
    // At the last level the animation is left alone here.
    if (!IsAtMaxLevel()) {
        crossFade(RatKidAnim::RatKidIdleRequire);
    }
}

// The name is recorded even when there is no animator, so CurrentAnim() reports the last requested
// state. The zero passed on asks for a change without blending.
void RatChildControl::crossFade(std::string_view state) {
    currentAnim = std::string(state);
    if (auto* a = animator.get()) {
        a->crossFade(state, 0.0);
    }
}

void RatChildControl::shakeHead() {
    auto* target = headTarget.get();
    if (auto* aim = headAim.get()) {
        aim->weight = 1.0f;
    }
    // An earlier shake is stopped first, or two sequences would move the same target.
    shake_.kill();
    if (!target) {
        return;
    }
    auto& t = target->transform();
    engine::Tween right = engine::tweenLocalPosition(t, {1.5f, 0.1f, 0.08f}, 1.0);
    // Three yoyo passes of one second end on the right-hand side, from where the last step returns
    // to the centre. With half a second at each end the shake takes 4 seconds.
    right.setEase(engine::Ease::Linear).setLoops(3, engine::LoopType::Yoyo);
    shake_ = engine().tweens().sequence();
    shake_.append(engine::tweenLocalPosition(t, {-1.5f, 0.1f, 0.08f}, 0.5).setEase(engine::Ease::Linear))
        .append(right)
        .append(engine::tweenLocalPosition(t, {0.0f, 0.1f, 0.08f}, 0.5).setEase(engine::Ease::Linear))
        .appendCallback([aim = headAim] {
            // The callback holds a weak copy of headAim instead of this, so it can run after the
            // component is gone.
            if (auto* a = aim.get()) {
                a->weight = 0.0f;
            }
        });
}

void RatChildControl::playSound(const std::string& name) {
    framework::AudioPool::Instant(engine()).PlaySoundOneShot(name, transform());
}

} // namespace game
