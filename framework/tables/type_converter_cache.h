#pragma once

#include <any>
#include <atomic>
#include <memory>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>

namespace framework {

// A converter an application registers for a type of its own choosing; it replaces the built-in rule for that type
// wherever the type appears, also as an element of a list, map or pair.
class ITypeConverter {
public:
    virtual ~ITypeConverter() = default;
    // Returns a value of the registered type, or an empty any for "nothing" (the member then takes its default).
    virtual std::any ConvertFromString(std::string_view text) const = 0;
    virtual std::string ConvertToString(const std::any& value) const = 0;
};

// The process's one set of registered converters. The built-in rules are compile-time and need no entry here, so
// lookups from the table workers only take a shared lock, and none at all while nothing is registered.
class TypeConverterCache {
public:
    // Created on first use; that first use also makes the classic "C" locale the process default, so number texts
    // written by any part of the process use "." as decimal point.
    static TypeConverterCache& Instance();

    // Stores or replaces the converter of the type. A null converter fails naming "typeConverter".
    void AddConverter(std::type_index type, std::shared_ptr<const ITypeConverter> typeConverter);
    void RemoveConverter(std::type_index type);
    // The registered converter of the type, or null when the built-in rule applies.
    std::shared_ptr<const ITypeConverter> FindConverter(std::type_index type) const;

private:
    TypeConverterCache();

    mutable std::shared_mutex mutex_;
    std::unordered_map<std::type_index, std::shared_ptr<const ITypeConverter>> typeConverters_;
    std::atomic<bool> hasConverters_{false};
};

} // namespace framework
