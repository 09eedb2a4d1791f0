#pragma once

#include "framework/di/container.h"
#include "framework/tables/blueprint_list.h"

#include <functional>
#include <type_traits>
#include <vector>

namespace framework {

// A family of table readers as the registration needs it: registering each member, and finding them again in
// the built scope, in the family's order.
struct BlueprintFamily {
    std::function<void(di::ContainerBuilder&)> registerReaders;
    std::function<std::vector<BlueprintReaderEntry>(di::Scope&)> readersOf;
};

template <class List>
BlueprintFamily BlueprintFamilyOf() {
    BlueprintFamily family;
    family.registerReaders = [](di::ContainerBuilder& builder) {
        List::ForEachType([&]<class Table>() {
            static_assert(std::is_base_of_v<IGenericBlueprintReader, Table> && !std::is_abstract_v<Table>,
                          "a table family lists concrete table readers");
            builder.Register<Table>(di::Lifetime::Singleton)
                .AsImplementedInterfaces()
                .template As<IGenericBlueprintReader>()
                .AsSelf();
        });
    };
    family.readersOf = [](di::Scope& scope) {
        std::vector<BlueprintReaderEntry> entries;
        List::ForEachType([&]<class Table>() { entries.push_back(MakeBlueprintReaderEntry(*scope.Resolve<Table>())); });
        return entries;
    };
    return family;
}

// The table pipeline in the application scope: its services, the configuration, every reader of the family and
// the pipeline's signals. The configuration needs engine::Resources and PersistentDataFolder in the scope.
void RegisterBlueprints(di::ContainerBuilder& builder, const BlueprintFamily& blueprints = {});

} // namespace framework
