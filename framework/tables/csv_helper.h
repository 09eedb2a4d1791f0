#pragma once

#include "framework/tables/csv_reader.h"
#include "framework/tables/type_converter.h"

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

namespace framework {

// Shared cell look-ups over a CSV row.
namespace CsvHelper {

// The text of the named column. A failure (no such column, a short row) is written to the engine's error log as
// "GetField - " + name + ":" + the failure, and gives the empty text.
std::string GetField(const CsvRow& row, std::string_view name);

// The cell of the index converted to T; no such cell fails.
template <class T>
T GetField(const CsvRow& row, std::size_t index) {
    auto cell = row.Cell(index);
    if (!cell) {
        throw std::out_of_range("Field at index '" + std::to_string(index) + "' does not exist.");
    }
    return ConvertFromString<T>(*cell);
}

// The cell of the named column converted to T; no such column fails.
template <class T>
T GetField(const CsvRow& row, std::string_view name) {
    auto index = row.Header().IndexOf(name);
    if (!index) {
        throw std::out_of_range("Field with name '" + std::string(name) + "' does not exist.");
    }
    return GetField<T>(row, *index);
}

inline void RegisterTypeConverter(std::type_index type, std::shared_ptr<const ITypeConverter> converter) {
    TypeConverterCache::Instance().AddConverter(type, std::move(converter));
}

// The registered converter of T, or its built-in rule wrapped as a converter.
template <class T>
std::shared_ptr<const ITypeConverter> GetTypeConverter() {
    if (auto registered = TypeConverterCache::Instance().FindConverter(typeid(T))) {
        return registered;
    }
    return std::make_shared<BuiltInTypeConverter<T>>();
}

} // namespace CsvHelper

} // namespace framework
