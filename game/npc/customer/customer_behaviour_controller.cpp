/*
 * Runs a customer's visit and holds the state its behaviours share: the seat, the dish and the
 * served, finished and taken flags. ResetCustomer opens a visit by drawing a seat from the list in
 * sitPos, ServeFood hands over the dish, BackToIdle reads the flags to choose the next behaviour,
 * and LeaveRestaurant puts the seat back and signals the departure. A seat is out of the list
 * while a customer holds it, with hasSeat marking the holder, so each way out has to return it
 * exactly once. Sight and collisions cut into this routine by switching to reaction behaviours.
 */
#include "game/npc/customer/customer_behaviour_controller.h"

#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/physics/collider.h"
#include "engine/random/random.h"
#include "engine/scene/transform.h"
#include "engine/tasks/awaitables.h"
#include "engine/tasks/component_routine.h"
#include "framework/pool/object_pool_extensions.h"
#include "framework/soundpool/audio_pool.h"
#include "game/items/feeddable_item.h"
#include "game/npc/customer/customer_behaviours.h"
#include "game/npc/customer/customer_reactions.h"
#include "game/npc/field_of_view.h"
#include "game/progress/achievement_handle_service.h"
#include "game/progress/quest_service.h"
#include "game/shell/signals/player_signals.h"
#include "game/shell/signals/world_signals.h"
#include "game/world/world_signals.h"

#include <stdexcept>

namespace game {

namespace {

enum CustomerVoiceMode { kVoiceRandomOnce, kVoiceLoopForTime, kVoiceFirstOnce };

// Climbs the parent chain from the object, so the root itself and anything below it at any depth
// count as owned; a null object does not.
bool customerOwns(const engine::GameObject& root, const engine::GameObject* object) {
    for (const engine::GameObject* o = object; o; o = o->parent()) {
        if (o == &root) {
            return true;
        }
    }
    return false;
}

} // namespace

void CustomerBehaviourController::awake() {
    AdoptOwnParts();
}

void CustomerBehaviourController::AdoptOwnParts() {
    // A copy's references still name the template's objects: take the children of the same names instead.
    auto own = [this](engine::Weak<engine::GameObject>& ref) {
        engine::GameObject* object = ref.get();
        // An empty reference stays empty and one already inside this customer is kept, so running
        // this on an object with correct references changes nothing. A foreign one with no child
        // of that name becomes null.
        if (object && !customerOwns(gameObject(), object)) {
            ref = gameObject().findChild(object->name());
        }
    };
    for (auto& behaviour : behaviours) {
        own(behaviour);
    }
    own(currentBehaviour);
    own(VFXPos);
    own(VFXHeadPos);
    // With no list set up, the direct children that carry a customer behaviour form it; deeper
    // descendants are not searched.
    if (behaviours.empty()) {
        for (std::size_t i = 0; i < gameObject().childCount(); ++i) {
            engine::GameObject& child = gameObject().child(i);
            if (child.getComponent<CustomerProperties>()) {
                behaviours.emplace_back(&child);
            }
        }
    }
    // Runs after the list is settled, so that the idle behaviour can be found in it.
    if (!currentBehaviour) {
        if (auto* idle = GetBehaviour<CustomerIdleBehaviour>()) {
            currentBehaviour = &idle->gameObject();
        }
    }
    if (auto* face = emoteMeshRenderer.get(); face && !customerOwns(gameObject(), &face->gameObject())) {
        engine::GameObject* mine = gameObject().findChild(face->gameObject().name());
        emoteMeshRenderer = mine ? mine->getComponent<engine::SkinnedMeshRenderer>() : nullptr;
    }
    if (auto* sight = gameObject().getComponent<FieldOfView>()) {
        engine::GameObject* eyes = sight->Eyes.get();
        if (!eyes || !customerOwns(gameObject(), eyes)) {
            engine::GameObject* mine = eyes ? gameObject().findChild(eyes->name()) : nullptr;
            // Sight needs some object to look from: without a matching child the customer's own
            // root serves as the eyes.
            sight->Eyes = mine ? mine : &gameObject();
        }
    }
}

void CustomerBehaviourController::start() {
    BotBehaviourController::start();
    // The tuning is applied to the agent and the sight here, once per start; customerDataConfig
    // must not be null by then.
    if (auto* agent = gameObject().getComponent<engine::NavMeshAgent>()) {
        agent->setSpeed(customerDataConfig->BaseSpeed);
    }
    if (auto* sight = gameObject().getComponent<FieldOfView>()) {
        sight->ViewRadius = customerDataConfig->FiewOfViewRadius;
        sight->ViewAngle = customerDataConfig->FiewOfViewAngle;
    }
    // The flag prevents a second subscription and tells onDestroy whether there is anything to
    // undo. Both signals merely clear the target; the current behaviour goes on.
    if (signalBus && !subscribed_) {
        signalBus->Subscribe<RemoveNpcTarget, &CustomerBehaviourController::RemoveTarget>(this);
        signalBus->Subscribe<OnPlayerDie, &CustomerBehaviourController::RemoveTarget>(this);
        subscribed_ = true;
    }
    if (!testFood.empty() && gameAssets) {
        LoadFoodTemplate(testFood).forget();
    }
}

void CustomerBehaviourController::onDestroy() {
    if (subscribed_) {
        signalBus->TryUnsubscribe<RemoveNpcTarget, &CustomerBehaviourController::RemoveTarget>(this);
        signalBus->TryUnsubscribe<OnPlayerDie, &CustomerBehaviourController::RemoveTarget>(this);
    }
}

engine::Task<void> CustomerBehaviourController::LoadFoodTemplate(std::string key) {
    // The customer may be destroyed while the load is pending, so after the wait no member may be
    // touched before this weak reference is checked. The key is taken by value for the same
    // reason: the coroutine keeps its own copy.
    engine::Weak<CustomerBehaviourController> self(this);
    auto handle = gameAssets->LoadAssetAsync<engine::ObjectTemplate>(key, true);
    co_await handle;
    if (!self) {
        co_return;
    }
    const auto asset = handle.result();
    foodTemplate_ = asset ? asset->root() : nullptr;
    if (!foodTemplate_) {
        throw std::runtime_error("Can't load the customer's dish " + key);
    }
}

void CustomerBehaviourController::SetTarget(engine::GameObject* seen) {
    // The target is stored even when the switch below is skipped, so a chase, chaos or hit
    // reaction already under way sees the newest one without being restarted as an alert.
    target_ = seen;
    engine::GameObject* current = CurrentBehaviour();
    if (current && (current->getComponent<CustomerChaosBehaviour>() || current->getComponent<CustomerChaseBehaviour>() ||
                    current->getComponent<CustomerStopChaseBehaviour>() ||
                    current->getComponent<CustomerGetHitBehaviour>())) {
        return;
    }
    SwitchBehaviour<CustomerAlertBehaviour>();
}

void CustomerBehaviourController::ResetCustomer() {
    // Marks dishes cooked for the previous visit as out of date before anything else of the new
    // visit happens.
    ++visit;
    gotServeFood = false;
    doneEating = false;
    foodGotTaken = false;
    inChaos = false;
    // Makes GetRandomSeat draw anew instead of keeping the old seat. A seat still held has to be
    // given back before this call, since clearing the flag forgets it without returning it to the
    // list.
    hasSeat = false;
    currentFood = nullptr;
    target_ = nullptr;
    // A recycled customer starts its visit afresh: no meal left over from the last one, no reaction's block.
    blockSwitchBehaviour = false;
    if (auto* eating = GetBehaviour<CustomerEatingBehaviour>()) {
        // Zero makes the eating behaviour load the full EatTime on its next entry; a remainder
        // above zero would be taken for an interrupted meal.
        eating->eatTime = 0.0f;
    }
    GetRandomSeat();
    if (!hasSeat) {
        SwitchBehaviour<CustomerIdleBehaviour>();
        return;
    }
    // With the flags just cleared this leads to the walk to the seat.
    BackToIdle();
}

const EatPos& CustomerBehaviourController::GetRandomSeat() {
    if (hasSeat) {
        return currentEatPos;
    }
    CustomerSitPos* seats = sitPos.get();
    if (!seats || seats->eatPos.empty()) {
        // More customers than seats is a setup fault: this one stands idle instead of taking a seat taken.
        engine::log::error("No free seat for the customer " + gameObject().name());
        currentEatPos = EatPos{};
        return currentEatPos;
    }
    const auto count = static_cast<std::int32_t>(seats->eatPos.size());
    const auto index = static_cast<std::size_t>(engine().random().range(0, count));
    const EatPos& seat = seats->eatPos[index];
    // The seat is copied before the erase, because erasing from the vector invalidates the
    // reference to it. Taking the entry out is what reserves the seat: with 4 free seats and index
    // 2 drawn, 3 remain for the others.
    currentEatPos = EatPos{seat.sitPos, seat.foodPos, seat.servePos};
    seats->eatPos.erase(seats->eatPos.begin() + static_cast<std::ptrdiff_t>(index));
    hasSeat = true;
    return currentEatPos;
}

void CustomerBehaviourController::RemoveCustomerImmediately() {
    if (!hasSeat) {
        return;
    }
    if (CustomerSitPos* seats = sitPos.get()) {
        // Only hasSeat tells whether the seat is held; currentEatPos keeps its old values after
        // the return.
        seats->eatPos.push_back(EatPos{currentEatPos.sitPos, currentEatPos.foodPos, currentEatPos.servePos});
    }
    hasSeat = false;
}

void CustomerBehaviourController::LeaveRestaurant() {
    if (!hasSeat) {
        return;
    }
    // Cleared first, so a repeated call, even one made from a listener of the signal below,
    // returns at once and cannot put the seat in the list twice. The seat is back in the list
    // before the signal is fired, so listeners already find it free.
    hasSeat = false;
    if (CustomerSitPos* seats = sitPos.get()) {
        seats->eatPos.push_back(EatPos{currentEatPos.sitPos, currentEatPos.foodPos, currentEatPos.servePos});
    }
    if (signalBus) {
        signalBus->Fire(RemoveCustomerSignal{this});
    }
}

void CustomerBehaviourController::ServeFood() {
    engine::GameObject* prefab = foodTemplate_.get();
    engine::GameObject* at = currentEatPos.foodPos.get();
    if (!prefab || !at) {
        engine::log::error("The customer " + gameObject().name() + " cannot be served: no dish or no table");
        return;
    }
    engine::GameObject* dish = framework::ObjectPoolExtensions::SpawnWithAutoInject(
        prefab, at->transform().position(), at->transform().rotation());
    auto* food = dish ? dish->getComponent<FeeddableItem>() : nullptr;
    currentFood = food;
    // Set even if the spawn gave no dish. FoodIsTaken then reports true, and the eating behaviour
    // treats the meal as taken.
    gotServeFood = true;
    if (food) {
        food->gotServed = true;
    }
    engine::GameObject* current = CurrentBehaviour();
    // Only a seated, waiting customer starts eating at once. One still walking to its seat finds
    // gotServeFood set when it sits down, and one in a reaction is sent back to the meal by
    // BackToIdle.
    if (current && current->getComponent<CustomerSitWaitBehaviour>()) {
        SwitchBehaviour<CustomerEatingBehaviour>();
    }
}

void CustomerBehaviourController::ServeFood(FeeddableItem& food) {
    currentFood = &food;
    gotServeFood = true;
    food.gotServed = true;
    SwitchBehaviour<CustomerEatingBehaviour>();
}

void CustomerBehaviourController::BackToIdle() {
    // The order of the tests matters: the finished and taken flags count only once a dish was
    // served. For example, served but neither finished nor taken leads back to the plate, while
    // served and taken leads to the door.
    if (!gotServeFood) {
        SwitchBehaviour<CustomerFindSeatBehaviour>();
    } else if (doneEating || foodGotTaken) {
        SwitchBehaviour<CustomerLeaveWhileStandingBehaviour>();
    } else {
        SwitchBehaviour<CustomerBackToEatBehaviour>();
    }
}

void CustomerBehaviourController::SnapSitPos() {
    if (engine::GameObject* sit = currentEatPos.sitPos.get()) {
        transform().setPositionAndRotation(sit->transform().position(), sit->transform().rotation());
    }
}

void CustomerBehaviourController::SwitchToNewBehaviour(engine::GameObject& behaviour) {
    // The old behaviour must leave while currentBehaviour still names it; only then is the new one
    // put in its place and hooked up.
    ExitBehaviour();
    currentBehaviour = &behaviour;
    AssignBehaviourInterface();
}

bool CustomerBehaviourController::FoodIsTaken() const {
    const FeeddableItem* food = currentFood.get();
    // A customer that was never served also gets true here, so callers that can run before the
    // serving check gotServeFood as well.
    return !food || food->gotGrabbed || !food->gameObject().activeInHierarchy();
}

void CustomerBehaviourController::RecycleSelf() {
    framework::ObjectPoolExtensions::Recycle(gameObject());
}

void CustomerBehaviourController::PlayVoice(const std::string& name, int mode, float seconds) {
    auto& pool = framework::AudioPool::Instant(engine());
    framework::AudioSourceController* sound = pool.SetSound(name, transform());
    if (!sound) {
        return;
    }
    // Only the latest sound is remembered, so StopCurrentSound cannot reach an earlier one that is
    // still playing.
    audioSource = sound;
    switch (mode) {
    case kVoiceRandomOnce:
        sound->PlayRandomOneTime();
        break;
    case kVoiceLoopForTime:
        sound->PlayForTime(seconds);
        break;
    default:
        sound->PlayOneShot();
        break;
    }
}

void CustomerBehaviourController::RandomSoundScreamOrAngry(float) {
    // An angry voice needs redNeck; without it the customer screams. The gender then picks the
    // clip set.
    const bool girl = gender == CustomerGender::Female;
    const char* name = redNeck ? (girl ? "SFX_NPC_Angry_Girl" : "SFX_NPC_Angry_Boy")
                               : (girl ? "SFX_NPC_Scream_Girl" : "SFX_NPC_Scream_Boy");
    PlayVoice(name, kVoiceRandomOnce, 0.0f);
}

void CustomerBehaviourController::PlayChaosSound(float) {
    PlayVoice(gender == CustomerGender::Female ? "SFX_NPC_Scream_Girl" : "SFX_NPC_Scream_Boy", kVoiceRandomOnce, 0.0f);
}

void CustomerBehaviourController::PlayTiredSound(float seconds) {
    PlayVoice(gender == CustomerGender::Female ? "SFX_NPC_Tired_Girl" : "SFX_NPC_Tired_Boy", kVoiceLoopForTime,
              seconds);
}

void CustomerBehaviourController::PlaySoundGetHit() {
    PlayVoice(gender == CustomerGender::Female ? "SFX_ImpactHit_Female" : "SFX_ImpactHit", kVoiceFirstOnce, 0.0f);
}

void CustomerBehaviourController::StopCurrentSound() {
    if (auto* sound = audioSource.get()) {
        sound->Stop();
    }
}

void CustomerBehaviourController::MGetHit() {
    if (achievement) {
        achievement->IncreaseAchievementProgressByType(AchievementType::ThrowAtNPCOnce, 1);
    }
    if (quest) {
        quest->ThrowItemAtNpc();
    }
}

void CustomerBehaviourController::onCollisionEnter(const engine::Collision& collision) {
    // Only the customer in chaos passes the hit on; the one bumped into does the reacting,
    // whatever it was doing.
    if (!inChaos) {
        return;
    }
    auto* other = collision.gameObject().getComponent<CustomerBehaviourController>();
    if (!other || other == this) {
        return;
    }
    // The dealer is stored before the switch, so it is already known when the behaviour is
    // entered.
    if (auto* bumped = other->GetBehaviour<CustomerGetHitByOtherCustomerBehaviour>()) {
        bumped->DamageDealer = &gameObject();
    }
    other->SwitchBehaviour<CustomerGetHitByOtherCustomerBehaviour>();
}

} // namespace game
