/*
 * Breaks an item on impact and runs the life of its pieces. start loads the pieces' template;
 * onCollisionEnter decides whether a hit counts and passes on to Break, which spawns the pieces,
 * counts the break, plays the sound and returns the item to the pool. ResetItemBreak then handles
 * the pieces: awake records their local poses unless some are already listed, and each onEnable
 * restores them and starts the countdown to the pool.
 */
#include "game/items/breakable_item.h"

#include "engine/tasks/timed_call.h"
#include "framework/pool/object_pool_extensions.h"
#include "game/items/item_pool.h"
#include "game/player/player_sounds.h"
#include "game/progress/achievement_handle_service.h"
#include "game/tables/game_constants.h"

namespace game {
namespace {

const char* breakSound(BreakItem item) {
    switch (item) {
    case BreakItem::IPad:
    case BreakItem::Phone:
    case BreakItem::SmallTrashCan:
    case BreakItem::WaterGlass:
    case BreakItem::FlowerPot:
        return "SFX_BreakingGlass";
    case BreakItem::FlowerVase:
    case BreakItem::HandWashBottle:
    case BreakItem::HouseholdBox:
    case BreakItem::PorcelainBowl:
        return "SFX_BreakingVase";
    case BreakItem::PorcelainPlate:
        return "SFX_BreakingPlate";
    default:
        return nullptr;
    }
}

} // namespace

void BreakableItem::start() {
    GrabbableItem::start();
    if (!gameAssets) {
        return;
    }
    // Loading may end after the item is gone, so the callback holds a weak reference. A unitName
    // of Vase asks for the key Vase_Brake.
    engine::Weak<BreakableItem> self(this);
    piecesHandle_ = LoadItemTemplate(*gameAssets, unitName + std::string(PiecesSuffix), [self](engine::GameObject& root) {
        if (self) {
            self->BreakableObject = root;
        }
    });
}

void BreakableItem::onEnable() {
    GrabbableItem::onEnable();
    OnReset();
}

// An item reused from the pool still has IsBreak set from its last break, so each enabling clears
// it; otherwise it could not break again.
void BreakableItem::OnReset() {
    IsBreak = false;
    if (auto* body = rb.get()) {
        body->setIsKinematic(false);
    }
}

void BreakableItem::onCollisionEnter(const engine::Collision& collision) {
    GrabbableItem::onCollisionEnter(collision);
    // The flag goes up before Break runs, so a further collision cannot break the item twice.
    // Touching the player does not count, nor does a hit while gotGrabbed is false.
    if (!IsBreak && gotGrabbed && !collision.gameObject().compareTag(ObjectTag::PlayerTag)) {
        IsBreak = true;
        Break();
    }
}

void BreakableItem::CountBreak() const {
    if (!achievement) {
        return;
    }
    // The kind's own achievement comes first, then the general one: a PorcelainBowl adds 1 to
    // BreakDishes and 1 to Break15Objects, a Phone only the latter.
    switch (Item) {
    case BreakItem::FlowerVase:
        achievement->IncreaseAchievementProgressByType(AchievementType::BreakObject, 1);
        break;
    case BreakItem::PorcelainBowl:
    case BreakItem::PorcelainPlate:
        achievement->IncreaseAchievementProgressByType(AchievementType::BreakDishes, 1);
        break;
    case BreakItem::WaterGlass:
        achievement->IncreaseAchievementProgressByType(AchievementType::BreakGlass, 1);
        break;
    default:
        break;
    }
    achievement->IncreaseAchievementProgressByType(AchievementType::Break15Objects, 1);
}

// Pieces whose template has not loaded yet are skipped; the rest of the break still happens.
void BreakableItem::Break() {
    if (engine::GameObject* pieces = BreakableObject.get(); pieces && framework::ObjectPoolManager::Instance) {
        breakPath = framework::ObjectPoolExtensions::SpawnWithAutoInject(pieces, transform().position(),
                                                                         transform().rotation());
    }
    CountBreak();
    if (const char* sound = breakSound(Item)) {
        PlayerSounds::PlayOneShot(engine(), sound, transform(), false);
    }
    // The body is reused with the item, so its falling speed must not carry over into the next
    // use.
    if (auto* body = rb.get()) {
        body->setVelocity(engine::Vector3{0.0f});
    }
    ReturnToPool(gameObject());
}

void ResetItemBreak::GetBreakableParts() {
    BreakableTransforms.clear();
    BreakableMesh.clear();
    for (std::size_t i = 0; i < gameObject().childCount(); ++i) {
        engine::GameObject& piece = gameObject().child(i);
        BreakableTransforms.emplace_back(piece);
        for (auto* r : piece.getComponentsInChildren<engine::MeshRenderer>(true)) {
            BreakableMesh.emplace_back(r);
        }
    }
}

// Appends, so the lists must be empty beforehand. Poses follow the order of BreakableTransforms,
// which lets onEnable match them by index.
void ResetItemBreak::GetPositionsAndQuaternions() {
    for (const auto& piece : BreakableTransforms) {
        if (const engine::GameObject* p = piece.get()) {
            BreakablePositions.push_back(p->transform().localPosition());
            BreakableRotations.push_back(p->transform().localRotation());
        }
    }
}

void ResetItemBreak::awake() {
    GetBreakableParts();
    if (BreakablePositions.empty()) {
        GetPositionsAndQuaternions();
    }
}

void ResetItemBreak::onEnable() {
    for (std::size_t i = 0; i < BreakableTransforms.size(); ++i) {
        engine::GameObject* piece = BreakableTransforms[i].get();
        // A piece with no recorded pose is left as it is: with 5 pieces and 4 poses, index 4 is
        // skipped.
        if (!piece || i >= BreakablePositions.size() || i >= BreakableRotations.size()) {
            continue;
        }
        piece->transform().setLocalPosition(BreakablePositions[i]);
        piece->transform().setLocalRotation(BreakableRotations[i]);
        if (auto* body = piece->getComponent<engine::Rigidbody>()) {
            body->setVelocity(engine::Vector3{0.0f});
        }
    }
    for (const auto& r : BreakableMesh) {
        if (auto* renderer = r.get()) {
            renderer->setEnabled(true);
        }
    }
    // A countdown left from an earlier enabling would end this one early: started at 0 s, it would
    // fire at 10 s even if the pieces were enabled again at 4 s.
    timer_.stop();
    engine::Weak<engine::GameObject> self(gameObject());
    timer_ = engine::invokeAfter(*this, LifeSeconds, [self] {
        if (auto* pieces = self.get(); pieces && pieces->activeSelf()) {
            ReturnToPool(*pieces);
        }
    });
}

} // namespace game
