/*
 * Registers the chef's component types under the names the world file uses, each with the function
 * that fills a new component from its fields. The parts shared by the characters go in first, then
 * the chef's animator, work spots, controller and behaviours. Scene objects are held as weak
 * references, while the tuning is written inline and becomes one shared constant asset on the
 * controller. Bad input goes to LayoutFields::fail with the field's name, so a mistake shows while
 * the world is read and not later in play.
 */
#include "game/npc/chef/chef_layout_types.h"

#include "engine/animation/animator.h"
#include "game/npc/anim_base.h"
#include "game/npc/bot_listener_action.h"
#include "game/npc/bot_nav_mesh_handler.h"
#include "game/npc/bot_parts.h"
#include "game/npc/chef/chief_animation.h"
#include "game/npc/chef/chief_behaviour_controller.h"
#include "game/npc/chef/chief_chase_behaviours.h"
#include "game/npc/chef/chief_hit_behaviours.h"
#include "game/npc/chef/chief_routine_behaviours.h"
#include "game/npc/field_of_view.h"
#include "game/world/world_layout.h"
#include "game/world/world_layout_fields.h"

#include <boost/describe/members.hpp>
#include <boost/mp11/algorithm.hpp>
#include <nlohmann/json.hpp>
#include <set>
#include <utility>
#include <vector>

namespace game {

namespace {

// A tuning asset written inline: an object of numbers named after the asset's fields; a name the asset does not
// have is an error, so a typo never leaves a 0 in place.
template <typename Config>
std::shared_ptr<const Config> chefLayoutTuning(LayoutFields& f, std::string_view name) {
    // The code relies on fail not returning: node is dereferenced right after this null check.
    const nlohmann::json* node = f.raw(name);
    if (!node) {
        f.fail(name, "the tuning is required");
    }
    if (!node->is_object()) {
        f.fail(name, "expected an object of numbers");
    }
    auto config = std::make_shared<Config>();
    std::set<std::string> known;
    // Boost.Describe visits the members listed in BOOST_DESCRIBE_STRUCT, so a field added to the
    // struct but not to that list is refused as unknown below. A listed field the file leaves out
    // is no error and keeps the struct's default: {"ChaseSpeed": 5} gives 5.0 there and leaves the
    // rest of ChiefDataConfig at 0.
    boost::mp11::mp_for_each<boost::describe::describe_members<Config, boost::describe::mod_public>>([&](auto member) {
        known.insert(member.name);
        if (auto it = node->find(member.name); it != node->end()) {
            if (!it->is_number()) {
                f.fail(std::string(name) + "." + member.name, "expected a number");
            }
            (*config).*member.pointer = it->template get<float>();
        }
    });
    // Needs the complete set of names, so it follows the walk over the members. A misspelt
    // "ChaseSped" is passed over by that walk and fails here as "chiefDataConfig.ChaseSped".
    for (const auto& [key, value] : node->items()) {
        if (!known.count(key)) {
            f.fail(std::string(name) + "." + key, "is no tuning field");
        }
    }
    return config;
}

// The parts every character carries (the customers' and the dog's registrations read them alike).
void addChefPartTypes(WorldComponentTypes& t) {
    t.add<AnimBase>("AnimBase");
    t.add<BotNavMeshHandler>("BotNavMeshHandler");
    t.add<BotSpeedHandler>("BotSpeedHandler");
    t.add<BotListenerAction>("BotListenerAction");
    t.add<FieldOfView>("FieldOfView", [](FieldOfView& c, LayoutFields& f) {
        // For the chef this radius holds only until ChiefBehaviourController::start, which
        // overwrites it from the tuning's FiewOfViewRadius.
        c.ViewRadius = f.number("ViewRadius", c.ViewRadius);
        c.ViewAngle = f.number("ViewAngle", c.ViewAngle);
        c.Eyes = f.object("Eyes");
        c.TargetMask = f.layers("TargetMask", 0);
        c.ObstacleMask = f.layers("ObstacleMask", 0);
    });
}

} // namespace

void addChefTypes(WorldComponentTypes& t) {
    addChefPartTypes(t);
    // The animator is built with its controller, so this type brings its own factory; it reads no
    // fields.
    t.add(
        "ChefAnimator",
        [](engine::GameObject& o) -> engine::Component& {
            return o.addComponent<engine::Animator>(ChefAnimatorController());
        },
        [](engine::Component&, LayoutFields&) {});
    t.add<BotChiefWorkAreaPosition>("BotChiefWorkAreaPosition", [](BotChiefWorkAreaPosition& c, LayoutFields& f) {
        c.preparePos = f.weakObjects("preparePos");
        c.cookPos = f.weakObjects("cookPos");
        c.cleanPos = f.weakObjects("cleanPos");
        // Table and food spots are optional and stay empty when the file leaves them out.
        if (f.has("tablePos")) {
            c.tablePos = f.weakObjects("tablePos");
        }
        if (f.has("foodPos")) {
            c.foodPos = f.weakObjects("foodPos");
        }
        // The chef works at the first spot of each list: an empty one would stop it on its first job.
        const std::pair<const char*, const std::vector<engine::Weak<engine::GameObject>>*> lists[] = {
            {"preparePos", &c.preparePos}, {"cookPos", &c.cookPos}, {"cleanPos", &c.cleanPos}};
        for (const auto& [name, spots] : lists) {
            if (spots->empty()) {
                f.fail(name, "needs a spot: the chef works at the first one");
            }
        }
    });
    t.add<ChiefBehaviourController>("ChiefBehaviourController", [](ChiefBehaviourController& c, LayoutFields& f) {
        // Fixed by the type, not read from the file.
        c.NpcType = NPCType::Chef;
        c.NpcID = f.integer("NpcID", c.NpcID);
        c.behaviours = f.weakObjects("behaviours");
        c.currentBehaviour = f.object("currentBehaviour");
        c.flyingPan = f.object("flyingPan");
        c.plate = f.object("plate");
        c.towel = f.object("towel");
        c.workArea = f.component<BotChiefWorkAreaPosition>("workArea");
        c.VFXPos = f.object("VFXPos");
        c.VFXHeadPos = f.object("VFXHeadPos");
        c.chiefDataConfig = chefLayoutTuning<ChiefDataConfig>(f, "chiefDataConfig");
    });
    // The behaviours read no fields here: their parts and tuning come from the controller's object
    // on entry, through InitComponents. Each needs its own type, since the controller recognises
    // the current behaviour by the component on its object.
    t.add<ChiefWaitTutorialBehaviour>("ChiefWaitTutorialBehaviour");
    t.add<ChiefPatrolBehaviour>("ChiefPatrolBehaviour");
    t.add<ChiefWorkCleanUpBehaviour>("ChiefWorkCleanUpBehaviour");
    t.add<ChiefWorkCookBehaviour>("ChiefWorkCookBehaviour");
    t.add<ChiefWorkBringBehaviour>("ChiefWorkBringBehaviour");
    t.add<ChiefWorkPrepareBehaviour>("ChiefWorkPrepareBehaviour");
    t.add<ChiefFindTargetBehaviour>("ChiefFindTargetBehaviour");
    t.add<ChiefAlertBehaviour>("ChiefAlertBehaviour");
    t.add<ChiefSpottedRatBehaviour>("ChiefSpottedRatBehaviour");
    t.add<ChiefChasingBehaviour>("ChiefChasingBehaviour");
    t.add<ChiefTiredBehaviour>("ChiefTiredBehaviour");
    t.add<ChiefStopChasingBehaviour>("ChiefStopChasingBehaviour");
    t.add<ChiefGetHitBehaviour>("ChiefGetHitBehaviour");
    t.add<ChiefSpecialReactionBehaviour>("ChiefSpecialReactionBehaviour");
}

} // namespace game
