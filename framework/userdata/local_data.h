#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace framework {

// Every saved-data class: a constructor without arguments gives all members their defaults.
class ILocalData {
public:
    virtual ~ILocalData() = default;
    // First-run defaults of an object just created because no document existed.
    virtual void Init() = 0;
    virtual void OnDataLoaded() = 0;
};

// A saved-data class that is loaded but left out of the loader's copy step.
class IIgnoreCreateFromReflection {
public:
    virtual ~IIgnoreCreateFromReflection() = default;
};

// What storage needs to know of one saved-data class. Each class declares
// `const framework::LocalDataType& LocalDataTypeOf(Class*);` beside itself and defines it in its .cpp with
// FRAMEWORK_LOCAL_DATA_TYPE (framework/userdata/local_data_type.h), which keeps the JSON library out of headers.
struct LocalDataType {
    std::string_view name; // the class's short name
    std::function<std::shared_ptr<ILocalData>()> create;
    std::function<std::string(const ILocalData&)> serialize;
    // Fills the object from a document; throws json::JsonShapeError when the text is not JSON of the class's shape.
    std::function<void(std::string_view, ILocalData&)> populate;
    // The member-wise copy of one object of the class into another.
    std::function<void(const ILocalData&, ILocalData&)> copy;
};

template <typename T>
const LocalDataType& LocalDataTypeFor() {
    return LocalDataTypeOf(static_cast<T*>(nullptr));
}

} // namespace framework
