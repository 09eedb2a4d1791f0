/*
 * Builds the chef's animator controller in code: looping states, states that play once, the
 * default state and the float parameters. The names must match the strings the behaviours pass to
 * CrossFade and SetFloat.
 */
#include "game/npc/chef/chief_animation.h"

#include <string>

namespace game {

std::shared_ptr<const engine::AnimatorController> ChefAnimatorController() {
    // Built on the first call and shared by every later one, which is why callers get it as const.
    static const auto controller = [] {
        auto c = std::make_shared<engine::AnimatorController>();
        c->name = "Chef";
        for (const char* loop : {"Chef_Idle", "Chef_Walk", "Chef_Chase", "Chef_CantFind", "Chef_Alert", "Chef_CleanUp",
                                 "Chef_Cook", "Chef_Bring", "Chef_Tired", "Chef_StopChase", "Reaction_Electric",
                                 "Reaction_Dance", "Reaction_Fart", "Reaction_Burnt", "Reaction_Cockroach",
                                 "Reaction_Tornado", "Reaction_Storm", "Reaction_Webbed", "Reaction_Gasblast"}) {
            c->states.push_back({loop, 1.0, true});
        }
        for (const char* once :
             {"ChuiBay", "Chef_Attack", "Chef_HitReaction", "Reaction_Slip", "Reaction_GotExploded"}) {
            c->states.push_back({once, 1.0, false});
        }
        c->defaultState = "Chef_Idle";
        for (const char* name : {"AttackHeight", "HitReaction", "MoveSpeed"}) {
            c->parameters.push_back({name, engine::AnimatorParameterType::Float});
        }
        // Runs last, when the states, the default state and the parameters are all in place.
        c->validate();
        return std::shared_ptr<const engine::AnimatorController>(c);
    }();
    return controller;
}

} // namespace game
