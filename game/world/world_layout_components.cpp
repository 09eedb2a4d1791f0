/*
 * Registers component types under the names a world file uses, each type that takes fields paired
 * with a reader that copies them into the component. Many readers pass the component's present
 * value as the fallback, so an absent field leaves it unchanged. Fields that point at other
 * objects hold paths, looked up while the reader runs, so the target object and the component
 * asked for must exist by then. WorldComponentTypes::Game() runs the helpers once, in a fixed
 * sequence, and shares the finished table as const.
 */
#include "engine/animation/animator.h"
#include "engine/animation/constraints.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/physics/rigidbody.h"
#include "engine/render/effect.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game/items/unit_base.h"
#include "game/progress/quest_manager.h"
#include "game/minigames/mini_game_world_types.h"
#include "game/npc/chef/chef_layout_types.h"
#include "game/ratchild/rat_child_control.h"
#include "game/ratchild/rat_child_manager.h"
#include "game/ratchild/rat_child_status.h"
#include "game/rathouse/rat_house.h"
#include "game/tutorial/tutorial_world_types.h"
#include "game/vehicles/vehicle_layout_types.h"
#include "game/world/demo_start_transition.h"
#include "game/world/npc_layout_types.h"
#include "game/world/room_culling.h"
#include "game/world/world_layout.h"
#include "game/world/world_layout_fields.h"
#include "game/world/world_layout_item_types.h"
#include "game/world/world_props.h"

namespace game {

namespace {

// Flattens the materials of the named objects into one list, in path order: a renderer with two
// materials followed by a renderer with one gives three entries. An object without a renderer adds
// nothing, while a path that finds no object has already thrown in objects(). An absent field
// gives an empty list, so callers must not assume a first element.
std::vector<engine::MaterialRef> materialsOf(LayoutFields& f, std::string_view name) {
    std::vector<engine::MaterialRef> out;
    for (engine::GameObject* o : f.objects(name)) {
        if (auto* renderer = o->getComponent<engine::Renderer>()) {
            out.insert(out.end(), renderer->materials().begin(), renderer->materials().end());
        }
    }
    return out;
}

// Fallbacks come in two kinds here. Those taken from the component keep its own default, while
// literal ones, such as a mass of 1 or useGravity true, overwrite whatever the component held when
// the field is absent.
void addEngineTypes(WorldComponentTypes& t) {
    t.add<engine::NavMeshAgent>("NavMeshAgent", [](engine::NavMeshAgent& c, LayoutFields& f) {
        c.setSpeed(f.number("speed", c.speed()));
        c.setStoppingDistance(f.number("stoppingDistance", c.stoppingDistance()));
        c.setRadius(f.number("radius", c.radius()));
        // Agents that start on one spot (customers coming in at the door) walk through each other instead.
        if (!f.boolean("obstacleAvoidance", true)) {
            // Only false changes anything: with true, or without the field, the agent keeps the
            // avoidance type it was created with.
            c.setObstacleAvoidanceType(engine::ObstacleAvoidanceType::NoObstacleAvoidance);
        }
    });
    t.add<engine::Rigidbody>("Rigidbody", [](engine::Rigidbody& c, LayoutFields& f) {
        c.setMass(f.number("mass", 1.0f));
        c.setIsKinematic(f.boolean("isKinematic", false));
        c.setUseGravity(f.boolean("useGravity", true));
        // Small things thrown fast (the rat's items) sweep their path instead of passing through walls.
        if (f.has("collisionDetectionMode")) {
            const std::string mode = f.text("collisionDetectionMode");
            // The name has to be checked before the conditional below, which turns everything but
            // "Continuous" into Discrete. Without the check, "continuous" in lower case would
            // silently select Discrete.
            if (mode != "Discrete" && mode != "Continuous") {
                f.fail("collisionDetectionMode", "\"" + mode + "\" is no mode (Discrete, Continuous)");
            }
            c.setCollisionDetectionMode(mode == "Continuous" ? engine::CollisionDetectionMode::Continuous
                                                             : engine::CollisionDetectionMode::Discrete);
        }
    });
    // A rat child's animator, playing the rat children's controller.
    t.add(
        "RatKidAnimator",
        [](engine::GameObject& o) -> engine::Component& {
            // The animator takes its controller as a constructor argument, so this type supplies
            // its own creation function. Its reader is empty, so it marks no field as read.
            return o.addComponent<engine::Animator>(RatChildControl::RatKidController());
        },
        [](engine::Component&, LayoutFields&) {});
    t.add<engine::LookAtConstraint>("LookAtConstraint", [](engine::LookAtConstraint& c, LayoutFields& f) {
        c.weight = f.number("weight", c.weight);
        c.constraintActive = f.boolean("constraintActive", true);
        // Every source gets the same weight of 1, and an absent list adds none. The constraint's
        // overall strength comes from the weight field above.
        for (engine::GameObject* source : f.objects("sources")) {
            c.addSource({source, 1.0f});
        }
    });
    t.add<engine::ParticleEffect>("ParticleEffect", [](engine::ParticleEffect& c, LayoutFields& f) {
        // number() works in float, so the duration passes through float even when the field is
        // absent and the component's own value comes back.
        c.duration = f.number("duration", static_cast<float>(c.duration));
        c.loop = f.boolean("loop", c.loop);
        // The literal false means an effect starts by itself only when the file asks for it,
        // whatever the component's default is.
        c.playOnAwake = f.boolean("playOnAwake", false);
    });
    t.add<engine::RectTransform>("RectTransform", [](engine::RectTransform& c, LayoutFields& f) {
        c.sizeDelta = f.vector2("size", c.sizeDelta);
    });
    t.add<engine::Image>("Image", [](engine::Image& c, LayoutFields& f) {
        c.color = f.color("color", c.color);
        c.spriteKey = f.text("sprite", c.spriteKey);
        c.filled = f.boolean("filled", c.filled);
        c.fillAmount = f.number("fillAmount", c.fillAmount);
    });
    t.add<engine::Text>("Text", [](engine::Text& c, LayoutFields& f) {
        c.text = f.text("text", c.text);
        c.fontSize = f.number("fontSize", c.fontSize);
        c.color = f.color("color", c.color);
    });
    t.add<engine::CanvasGroup>("CanvasGroup",
                               [](engine::CanvasGroup& c, LayoutFields& f) { c.alpha = f.number("alpha", c.alpha); });
}

void addWorldTypes(WorldComponentTypes& t) {
    t.add<MeshCollector>("MeshCollector", [](MeshCollector& c, LayoutFields& f) {
        // A list in the file replaces the whole set of flags instead of adding to the default. An
        // empty list therefore clears them all, while leaving the field out keeps the default.
        c.defaultPosition = f.flags("defaultPosition", c.defaultPosition);
    });
    t.add<MeshEnabler>("MeshEnabler", [](MeshEnabler& c, LayoutFields& f) {
        // Each path must lead to an object that carries a MeshCollector. If the third one does
        // not, the error names enableMeshs[2].
        c.enableMeshs = f.weakComponents<MeshCollector>("enableMeshs");
        c.disableMeshs = f.weakComponents<MeshCollector>("disableMeshs");
    });
    t.add<DemoStartTransition>("DemoStartTransition");
    t.add<RobotVacuum>("RobotVacuum", [](RobotVacuum& c, LayoutFields& f) {
        // Without the field, Agent becomes null. With it, the NavMeshAgent is looked up right now,
        // so it must have been added to its object before this reader runs.
        c.Agent = f.component<engine::NavMeshAgent>("Agent");
        c.CenterPoint = f.object("CenterPoint");
        c.Range = f.number("Range", c.Range);
        c.MoveSpeed = f.number("MoveSpeed", c.MoveSpeed);
        c.TimeToNextMove = f.number("TimeToNextMove", c.TimeToNextMove);
    });
    t.add<PoolArea>("PoolArea", [](PoolArea& c, LayoutFields& f) {
        c.isInitialized = f.boolean("isInitialized", c.isInitialized);
        c.areaSize = f.vector3("areaSize", c.areaSize);
        c.excludedAreaSize = f.vector3("excludedAreaSize", c.excludedAreaSize);
        c.excludedAreaOffset = f.vector3("excludedAreaOffset", c.excludedAreaOffset);
        c.pointCount = f.integer("pointCount", c.pointCount);
    });
    t.add<FishController>("FishController", [](FishController& c, LayoutFields& f) {
        c.fishShapes = f.weakObjects("fishShapes");
        // swimArea refers to a PoolArea component, not just to an object, so a path to an object
        // without one throws instead of leaving null.
        c.swimArea = f.component<PoolArea>("swimArea");
        c.moveDuration = f.number("moveDuration", c.moveDuration);
        c.rotateDuration = f.number("rotateDuration", c.rotateDuration);
        c.minWaitTime = f.number("minWaitTime", c.minWaitTime);
        c.maxWaitTime = f.number("maxWaitTime", c.maxWaitTime);
    });
    t.add<DelayedRecycleObject>("DelayedRecycleObject", [](DelayedRecycleObject& c, LayoutFields& f) {
        c.TimeToRecycle = f.number("TimeToRecycle", c.TimeToRecycle);
    });
    t.add<DontDestroyObject>("DontDestroyObject");
    t.add<DestroyByTime>("DestroyByTime", [](DestroyByTime& c, LayoutFields& f) {
        c.TimeToDestroy = f.number("TimeToDestroy", c.TimeToDestroy);
    });
    t.add<Rotator>("Rotator", [](Rotator& c, LayoutFields& f) { c.speed = f.number("speed", c.speed); });
    t.add<FaceCamera>("FaceCamera");
    t.add<SpawnItem>("SpawnItem", [](SpawnItem& c, LayoutFields& f) {
        c.Item = f.object("Item");
        c.spawnTime = f.number("spawnTime", c.spawnTime);
    });
    t.add<TrangGuongSieuNgoo>("TrangGuongSieuNgoo", [](TrangGuongSieuNgoo& c, LayoutFields& f) {
        c.delayBetween = f.number("delayBetween", c.delayBetween);
        c.shaderPropertyName = f.text("shaderPropertyName", c.shaderPropertyName);
    });
}

void addRatChildTypes(WorldComponentTypes& t) {
    t.add<RatChildStatus>("RatChildStatus", [](RatChildStatus& c, LayoutFields& f) {
        c.progressFill = f.component<engine::Image>("progressFill");
        c.levelText = f.component<engine::Text>("levelText");
        c.orderBubble = f.object("orderBubble");
        c.foodImage = f.component<engine::Image>("foodImage");
        c.orderText = f.component<engine::Text>("orderText");
        c.expText = f.component<engine::Text>("expText");
        c.expGroup = f.component<engine::CanvasGroup>("expGroup");
        c.origin = f.object("origin");
    });
    t.add<UnitMarker>("UnitMarker", [](UnitMarker& c, LayoutFields& f) {
        c.unitName = f.text("unitName", c.unitName);
        c.unitType = f.enumeration("unitType", c.unitType);
    });
    t.add<QuestManager>("QuestManager");
    t.add<RatChildManager>("RatChildManager", [](RatChildManager& c, LayoutFields& f) {
        // The manager lists its children and each child names its manager below. Both lookups
        // happen during reading, so such a pair resolves only if both components are on their
        // objects before either one's fields are read.
        c.ratChilds = f.weakComponents<RatChildControl>("ratChilds");
    });
    t.add<RatChildControl>("RatChildControl", [](RatChildControl& c, LayoutFields& f) {
        c.ratId = f.integer("ratId", c.ratId);
        c.coinPerMinute = f.number("coinPerMinute", c.coinPerMinute);
        c.manager = f.component<RatChildManager>("manager");
        c.raycastCollider = f.component<engine::BoxCollider>("raycastCollider");
        c.physicsCollider = f.component<engine::BoxCollider>("physicsCollider");
        c.body = f.object("body");
        c.animator = f.component<engine::Animator>("animator");
        c.headAim = f.component<engine::LookAtConstraint>("headAim");
        c.headTarget = f.object("headTarget");
        c.levelUpEffect = f.component<engine::ParticleEffect>("levelUpEffect");
        c.feedingEffect = f.component<engine::ParticleEffect>("feedingEffect");
        c.maxLevelEffect = f.component<engine::ParticleEffect>("maxLevelEffect");
        c.status = f.component<RatChildStatus>("status");
        c.skinnedMesh = f.component<engine::Renderer>("skinnedMesh");
        // The two material lists are flattened across renderers, so the order of the paths, and of
        // the materials within each renderer, decides the index of each entry.
        c.defaultMaterials = materialsOf(f, "defaultMaterials");
        c.playerMaterials = materialsOf(f, "playerMaterials");
        static constexpr std::array<std::string_view, RatChildControl::kBodyPartCount> kParts{
            "horn", "scale", "backFur", "tailFur", "wings"};
        if (f.has("bodyParts")) {
            // The counter lives outside the lambda and is captured by reference, so it runs on
            // from entry to entry and gives each one its slot.
            std::size_t i = 0;
            f.each("bodyParts", [&](LayoutFields& part) {
                // This has to come before the write: a sixth entry arrives with i at 5 and must
                // fail before it touches bodyParts[5]. The empty field name makes the error point
                // at the entry itself, bodyParts[5].
                if (i >= kParts.size()) {
                    part.fail("", "a rat child has five body parts (horn, scale, back fur, tail fur, wings)");
                }
                // The label is read so that finish() accepts the field, and its value is dropped.
                // The slot comes from the position in the list, so entries must be written in the
                // order of kParts. Fewer entries leave the remaining slots as they were.
                part.text("part");
                c.bodyParts[i++] = part.weakObjects("transforms");
            });
        }
    });
}

void addRatHouseTypes(WorldComponentTypes& t) {
    t.add<RatDoor>("RatDoor", [](RatDoor& c, LayoutFields& f) {
        c.door = f.object("door");
        // These are layer names, not numbers. An empty list gives a mask of 0, which differs from
        // leaving the field out.
        c.triggerMask = f.layers("triggerMask", c.triggerMask);
        c.meshOutside = f.weakComponents<MeshCollector>("meshOutside");
        c.meshInside = f.weakComponents<MeshCollector>("meshInside");
    });
    t.add<RatHouseDecor>("RatHouseDecor", [](RatHouseDecor& c, LayoutFields& f) {
        c.ratDoor = f.component<RatDoor>("ratDoor");
        c.currentWall = f.object("currentWall");
        c.wallParent = f.object("wallParent");
        c.targetParent = f.object("targetParent");
        c.reviewParent = f.object("reviewParent");
        c.useReview = f.boolean("useReview", c.useReview);
        c.middlePoint = f.object("middlePoint");
        c.defaultPoint = f.object("defaultPoint");
        c.doorPoint = f.object("doorPoint");
        c.doorPos = f.object("doorPos");
        c.wallPoint = f.object("wallPoint");
        c.wallPos = f.object("wallPos");
        const auto review = materialsOf(f, "reviewMaterial");
        // Only the first material is kept. The list is empty when the field is absent or the
        // objects carry no materials, and front() on an empty vector is undefined, hence the null.
        c.reviewMaterial = review.empty() ? nullptr : review.front();
        // Each decoration is read through its own LayoutFields, so an unknown key inside one entry
        // is caught too. Paths starting with "./" still begin at the object that owns this
        // component, not at the entry. An absent id becomes 0 and absent paths become null.
        f.each("items", [&](LayoutFields& entry) {
            DecorItem item;
            item.id = entry.integer("id", 0);
            item.item = entry.object("item");
            item.itemReview = entry.object("itemReview");
            item.lookAtPoint = entry.object("lookAtPoint");
            c.items.push_back(item);
        });
    });
    t.add<DecorAvailableRange>("DecorAvailableRange");
}

} // namespace

// The table is a function-local static, so C++ builds it on the first call, once even if several
// threads arrive together. Later calls return the same object. A new group of types has to be
// added inside the lambda, since callers only get a const reference.
const WorldComponentTypes& WorldComponentTypes::Game() {
    static const WorldComponentTypes types = [] {
        WorldComponentTypes t;
        addEngineTypes(t);
        addWorldTypes(t);
        addRatChildTypes(t);
        addRatHouseTypes(t);
        addTutorialTypes(t);
        addItemTypes(t);
        addSceneScriptTypes(t);
        addMiniGameTypes(t);
        addVehicleAndRewardTypes(t);
        addChefTypes(t);
        addRestaurantNpcTypes(t);
        return t;
    }();
    return types;
}

} // namespace game
