#pragma once

#include "framework/di/dependency_container.h"
#include "framework/reflection/family.h"
#include "framework/userdata/local_data.h"
#include "template/userdata/pelmora_local_data.h"

#include <boost/describe.hpp>
#include <boost/mp11.hpp>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

namespace apptemplate {

// One saved-data class as the start-up loader sees it.
struct LocalDataEntry {
    const framework::LocalDataType* type = nullptr;
    // Loaded but left out of the copy into the live objects.
    bool ignoreCreate = false;
    // The scope's live instance of the class, given the loaded object (which names its controller, if any).
    std::function<std::shared_ptr<framework::ILocalData>(framework::IDependencyContainer&,
                                                         const framework::ILocalData&)>
        liveInstance;
};

// Every saved-data class of the application, in family order.
struct LocalDataCatalogue {
    std::vector<LocalDataEntry> entries;
};

namespace detail {

template <typename T>
concept HasController = requires {
    typename T::Controller;
};

// The controller's first member whose type holds exactly T.
template <typename C, typename T>
std::shared_ptr<framework::ILocalData> controllerField(C& controller) {
    std::shared_ptr<T> found;
    boost::mp11::mp_for_each<boost::describe::describe_members<C, boost::describe::mod_any_access>>([&](auto member) {
        using M = std::remove_cvref_t<decltype(controller.*member.pointer)>;
        if constexpr (std::is_same_v<M, std::shared_ptr<T>>) {
            if (!found) {
                found = controller.*member.pointer;
            }
        }
    });
    if (!found) {
        throw std::logic_error(std::string("No field of type ") + std::string(framework::di::shortTypeName<T>()) +
                               " in " + std::string(framework::di::shortTypeName<C>()));
    }
    return found;
}

template <typename T>
LocalDataEntry entryFor() {
    LocalDataEntry entry;
    entry.type = &framework::LocalDataTypeFor<T>();
    entry.ignoreCreate = std::is_base_of_v<framework::IIgnoreCreateFromReflection, T>;
    entry.liveInstance = [](framework::IDependencyContainer& container,
                            const framework::ILocalData& loaded) -> std::shared_ptr<framework::ILocalData> {
        if constexpr (HasController<T>) {
            const auto* pelmora = dynamic_cast<const IPelmoraLocalData*>(&loaded);
            if (pelmora && pelmora->ControllerType()) {
                auto controller = container.Resolve<typename T::Controller>();
                return controllerField<typename T::Controller, T>(*controller);
            }
        }
        return container.Resolve<T>();
    };
    return entry;
}

} // namespace detail

template <typename Family>
LocalDataCatalogue MakeLocalDataCatalogue() {
    LocalDataCatalogue catalogue;
    framework::ReflectionExtensions::ForEachType<
        framework::ReflectionExtensions::GetDerivedTypes<framework::ILocalData, Family>>(
        [&](auto type) { catalogue.entries.push_back(detail::entryFor<typename decltype(type)::type>()); });
    return catalogue;
}

} // namespace apptemplate
