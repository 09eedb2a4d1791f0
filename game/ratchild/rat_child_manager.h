#pragma once

#include "engine/scene/weak.h"
#include "game/tables/game_constants.h"
#include "engine/tasks/routine_handle.h"
#include "framework/di/injectable_component.h"
#include "framework/signals/signal_bus.h"
#include "game/progress/local_data_handle_service.h"
#include "game/progress/notice_popups.h"
#include "game/tables/food_blueprint.h"
#include "game/tables/rat_child_blueprint.h"

#include <memory>
#include <vector>

namespace game {

class RatChildControl;

// Times the rat children's food orders: the first a minute after the world starts (once the tutorial has fed a
// child), each open for a minute, the next half a minute after that.
class RatChildManager : public framework::InjectableComponent<RatChildManager> {
public:
    void Inject(std::shared_ptr<LocalDataHandleService> localData, std::shared_ptr<framework::SignalBus> bus,
                std::shared_ptr<FoodBlueprint> foods, std::shared_ptr<INoticePopups> notices,
                std::shared_ptr<RatChildBlueprint> ratChildren) {
        localData_ = std::move(localData);
        signalBus_ = std::move(bus);
        foodBlueprint_ = std::move(foods);
        notices_ = std::move(notices);
        ratChildBlueprint_ = std::move(ratChildren);
    }

    bool isStartOrder = false;
    bool isHasOrder = false;
    bool isWaitNewOrder = false;
    double timer = 0.0;
    // The children in the scene; an order goes only to one of them.
    std::vector<engine::Weak<RatChildControl>> ratChilds;

    void StartOrder(double seconds);
    void PlaceOrder();
    // The chosen child opens the window its order stays open for.
    void StartOrderWindow(double seconds = RatChildRequireConfig::TimeToEndOrder);
    void StartWaitNextOrder(double seconds = RatChildRequireConfig::TimeToNextOrder);

protected:
    void start() override;
    void onDestroy() override;

private:
    bool atMaximum(const RatChildData& record) const;
    void clearFlags();

    std::shared_ptr<LocalDataHandleService> localData_;
    std::shared_ptr<framework::SignalBus> signalBus_;
    std::shared_ptr<FoodBlueprint> foodBlueprint_;
    std::shared_ptr<INoticePopups> notices_;
    std::shared_ptr<RatChildBlueprint> ratChildBlueprint_;
    engine::RoutineHandle startWait_;
    engine::RoutineHandle orderWindow_;
    engine::RoutineHandle nextWait_;
};

} // namespace game
