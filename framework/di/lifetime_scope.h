#pragma once

#include "engine/events/event.h"
#include "engine/scene/component.h"
#include "engine/scene/weak.h"
#include "framework/di/container.h"

#include <memory>

namespace framework::di {

// A scope of the container as a component: its container is built when its object wakes, as a child of the
// parent scope (none for the application scope), and destroyed with the object. It drives its container
// through the frame (engine/core/frame_phase.h):
//   start       once, in the Input slot of the first frame after the build: that slot comes before the frame's
//               first start point, so the scope's services initialise before its scene's components start
//   fixed tick  FixedUpdate slot of every fixed step (after the components' fixedUpdate)
//   tick        Update slot (after the components' update), followed by the post tick
//   late tick   LateUpdate slot (after the components' lateUpdate)
// Nothing ticks before the start, even for a scope built in the middle of a frame. Scopes woken earlier are
// driven earlier in each slot, so the application scope runs before a scene's.
class LifetimeScope : public engine::Component {
public:
    // `parent` is the scope this one hangs under; it must be built (awake) before this one wakes.
    explicit LifetimeScope(LifetimeScope* parent = nullptr) : parent_(parent) {}
    ~LifetimeScope() override;

    bool IsBuilt() const { return container_ != nullptr; }
    // The scope's container; throws std::logic_error before the build or after the scope is destroyed.
    Scope& Container() const;

protected:
    // The scope's own registrations, in the order their services initialise.
    virtual void Configure(ContainerBuilder& builder) = 0;
    // The parent scope, asked once when the object wakes.
    virtual LifetimeScope* Parent() { return parent_.get(); }

    void awake() override;
    void onDestroy() override;

private:
    void build();
    void connectFrame();
    void dispose();

    engine::Weak<LifetimeScope> parent_;
    std::shared_ptr<Scope> container_;
    bool started_ = false;
    engine::Connection start_;
    engine::Connection fixedTick_;
    engine::Connection tick_;
    engine::Connection lateTick_;
};

} // namespace framework::di
