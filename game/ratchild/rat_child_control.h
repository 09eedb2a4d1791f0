#pragma once

#include "engine/animation/animator.h"
#include "game/tables/game_constants.h"
#include "engine/animation/constraints.h"
#include "engine/physics/collider.h"
#include "engine/render/effect.h"
#include "engine/render/renderer.h"
#include "engine/scene/weak.h"
#include "engine/tasks/routine_handle.h"
#include "engine/tween/sequence.h"
#include "framework/di/injectable_component.h"
#include "framework/signals/signal_bus.h"
#include "game/items/rat_child_target.h"
#include "game/items/unit_base.h"
#include "game/progress/achievement_handle_service.h"
#include "game/progress/local_data_handle_service.h"
#include "game/progress/notice_popups.h"
#include "game/progress/quest_service.h"
#include "game/progress/rat_progression_service.h"
#include "game/shell/signals/player_signals.h"
#include "game/tables/game_enums.h"
#include "game/world/world_signals.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace game {

class RatChildManager;
class RatChildStatus;

// One rat child: eats what the rat feeds it, gains experience and levels (setting coins aside for the level-up
// popup), grows and shows body parts with its level, and takes the food orders the manager places. It is a unit
// of the rat-child type: the rat's scanner finds it above either of its colliders and reads it as a rat-child
// target.
class RatChildControl : public framework::InjectableComponent<RatChildControl, UnitBase>, public IRatChildTarget {
public:
    RatChildControl() {
        unitName = "RatChild";
        unitType = ::game::UnitType::RatChild;
    }

    // The transforms of one body part; the five parts in order: horn, scale, back fur, tail fur, wings.
    using BodyPart = std::vector<engine::Weak<engine::GameObject>>;
    static constexpr std::size_t kBodyPartCount = 5;

    void Inject(std::shared_ptr<IRatProgressionService> progression, std::shared_ptr<LocalDataHandleService> localData,
                std::shared_ptr<framework::SignalBus> bus, std::shared_ptr<AchievementHandleService> achievements,
                std::shared_ptr<INoticePopups> notices, std::shared_ptr<QuestService> quests) {
        ratProgressionService = std::move(progression);
        localDataHandleService = std::move(localData);
        signalBus = std::move(bus);
        achievementHandleService = std::move(achievements);
        noticePopups = std::move(notices);
        questService = std::move(quests);
    }

    // The animator controller every rat child plays.
    static std::shared_ptr<const engine::AnimatorController> RatKidController();

    std::int32_t RatID() const { return ratId; }
    std::int32_t RatId() const override { return ratId; }
    std::int32_t CurrentLevel() const override { return currentLevel; }
    bool IsRequired() const { return isRequired; }
    FoodItem OrderedFood() const { return foodItem; }
    const std::string& CurrentAnim() const { return currentAnim; }

    std::shared_ptr<IRatProgressionService> ratProgressionService;
    std::shared_ptr<LocalDataHandleService> localDataHandleService;
    std::shared_ptr<framework::SignalBus> signalBus;
    std::shared_ptr<AchievementHandleService> achievementHandleService;
    std::shared_ptr<INoticePopups> noticePopups;
    std::shared_ptr<QuestService> questService;

    std::int32_t ratId = 1;
    std::int32_t currentLevel = 1;
    FoodItem foodItem = FoodItem::None;
    bool isRequired = false;
    std::int32_t foodID = 0;
    std::string currentAnim;
    float coinPerMinute = 0.0f; // never read

    engine::Weak<RatChildManager> manager;
    engine::Weak<engine::BoxCollider> raycastCollider;
    engine::Weak<engine::BoxCollider> physicsCollider;
    engine::Weak<engine::GameObject> body;
    engine::Weak<engine::Animator> animator;
    engine::Weak<engine::LookAtConstraint> headAim;
    engine::Weak<engine::GameObject> headTarget;
    engine::Weak<engine::ParticleEffect> levelUpEffect;
    engine::Weak<engine::ParticleEffect> feedingEffect;
    engine::Weak<engine::ParticleEffect> maxLevelEffect;
    engine::Weak<RatChildStatus> status;
    engine::Weak<engine::Renderer> skinnedMesh;
    std::vector<engine::MaterialRef> defaultMaterials;
    std::vector<engine::MaterialRef> playerMaterials;
    std::array<BodyPart, kBodyPartCount> bodyParts;

    void OnFeeding(const RatChildFeedingSignal& signal);
    void OnFoodRequire(const FoodRequireSignal& signal);
    void OnEndFoodRequire();
    void OnChangeSkin(const ChangeSkinSignal& signal);
    void OnLevelCreative(const RatKidLevelCreativeSignal& signal);

    // At or past the last level of the child's rows (a saved level past the table counts as the last).
    bool IsAtMaxLevel();

protected:
    void start() override;
    void onDestroy() override;

private:
    std::shared_ptr<RatChildData> record();
    void feed(std::int32_t value);
    void addExp(std::int32_t value);
    void levelUp();
    void levelUpSignal(bool maximum);
    void setupStatusUI();
    void scaleVisual(float scale);
    void checkBodyPart();
    void showBodyParts(bool show);
    void endOrder();
    void crossFade(std::string_view state);
    void shakeHead();
    void playSound(const std::string& name);

    engine::Vector3 raycastStartSize_{1.0f};
    engine::Vector3 physicsStartSize_{1.0f};
    engine::RoutineHandle effectRoutine_;
    engine::Sequence shake_;
    bool subscribed_ = false;
};

} // namespace game
