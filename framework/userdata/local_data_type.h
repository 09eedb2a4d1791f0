#pragma once

// Include only from the .cpp of a saved-data class: it brings in the JSON library.

#include "framework/reflection/copy_to.h"
#include "framework/reflection/json_mapper.h"
#include "framework/userdata/local_data.h"

namespace framework::detail {

template <typename T>
LocalDataType makeLocalDataType() {
    return LocalDataType{
        di::shortTypeName<T>(),
        [] { return std::make_shared<T>(); },
        [](const ILocalData& data) { return json::Serialize(static_cast<const T&>(data)); },
        [](std::string_view text, ILocalData& data) { json::Populate(text, static_cast<T&>(data)); },
        [](const ILocalData& from, ILocalData& to) {
            ReflectionExtensions::CopyTo(static_cast<const T&>(from), static_cast<T&>(to));
        },
    };
}

} // namespace framework::detail

// Defines LocalDataTypeOf(Class*) for a described saved-data class; use at namespace scope of the class.
#define FRAMEWORK_LOCAL_DATA_TYPE(Class)                                                                               \
    const ::framework::LocalDataType& LocalDataTypeOf(Class*) {                                                        \
        static const ::framework::LocalDataType type = ::framework::detail::makeLocalDataType<Class>();                \
        return type;                                                                                                   \
    }
