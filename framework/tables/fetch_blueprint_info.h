#pragma once

#include "engine/tasks/task.h"
#include "framework/di/container.h"
#include "framework/tables/blueprint_info_data.h"
#include "framework/userdata/handle_user_data_services.h"

#include <memory>
#include <string>
#include <string_view>

namespace framework {

// Asks the table service which archive is current.
class FetchBlueprintInfo {
public:
    using Dependencies = di::Deps<IHandleUserDataServices>;

    explicit FetchBlueprintInfo(std::shared_ptr<IHandleUserDataServices> handleUserDataServices)
        : handleUserDataServices(std::move(handleUserDataServices)) {}
    virtual ~FetchBlueprintInfo() = default;

    // The answer's data.blueprint; when the request fails or the answer holds no info, the failure is logged and
    // the saved info is returned instead. Starts and ends on the main thread; the request runs on a worker.
    virtual engine::Task<std::shared_ptr<BlueprintInfoData>> GetBlueprintInfo(std::string fetchUri);

    // data.blueprint of an answer body, member names in any letter case; throws when the body has no such info.
    static BlueprintInfoData ParseBlueprintInfo(std::string_view body);

private:
    std::shared_ptr<IHandleUserDataServices> handleUserDataServices;
};

} // namespace framework
