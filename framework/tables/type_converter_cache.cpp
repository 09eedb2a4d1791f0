/*
 * Keeps the registered converters in a map guarded by a shared mutex, next to an atomic flag that
 * tells whether the map has entries. Lookups test the flag first and lock only when it is set.
 */
#include "framework/tables/type_converter_cache.h"

#include <locale>
#include <mutex>
#include <stdexcept>

namespace framework {

TypeConverterCache& TypeConverterCache::Instance() {
    static TypeConverterCache cache;
    return cache;
}

TypeConverterCache::TypeConverterCache() {
    std::locale::global(std::locale::classic());
}

void TypeConverterCache::AddConverter(std::type_index type, std::shared_ptr<const ITypeConverter> typeConverter) {
    // Null is refused because FindConverter uses it to say that no converter is registered.
    if (!typeConverter) {
        throw std::invalid_argument("typeConverter");
    }
    std::unique_lock lock(mutex_);
    typeConverters_[type] = std::move(typeConverter);
    // Set while the lock is held, so that the flag cannot fall out of step with the map when
    // another thread removes a converter.
    hasConverters_.store(true, std::memory_order_release);
}

void TypeConverterCache::RemoveConverter(std::type_index type) {
    std::unique_lock lock(mutex_);
    typeConverters_.erase(type);
    hasConverters_.store(!typeConverters_.empty(), std::memory_order_release);
}

std::shared_ptr<const ITypeConverter> TypeConverterCache::FindConverter(std::type_index type) const {
    if (!hasConverters_.load(std::memory_order_acquire)) {
        return nullptr;
    }
    std::shared_lock lock(mutex_);
    auto found = typeConverters_.find(type);
    // The shared_ptr is copied under the lock, so the caller's converter stays alive even if it is
    // removed meanwhile.
    return found == typeConverters_.end() ? nullptr : found->second;
}

} // namespace framework
