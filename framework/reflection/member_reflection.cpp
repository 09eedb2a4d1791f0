/*
 * Converts between a property's name and its storage field's name by the suffix, and finds one
 * member from the other. The lookups call the list functions a MemberInfo carries, so they search
 * the declaring class's own public members, not its bases.
 */
#include "framework/reflection/member_reflection.h"

namespace framework::ReflectionExtensions {

// Returns a copy, so the result outlives the temporary list the callers pass; the first match
// wins.
std::optional<MemberInfo> detail::FindByName(const MemberList& members, std::string_view name) {
    for (const auto& member : members) {
        if (member.Name == name) {
            return member;
        }
    }
    return std::nullopt;
}

bool IsBackingFieldName(std::string_view name) {
    // Strictly longer, so a bare "_" is no storage name and stripping never leaves an empty one.
    return name.size() > kBackingFieldSuffix.size() && name.ends_with(kBackingFieldSuffix);
}

std::string ToBackingFieldName(std::string_view propertyName) {
    if (IsBackingFieldName(propertyName)) {
        return std::string(propertyName);
    }
    return std::string(propertyName) + std::string(kBackingFieldSuffix);
}

std::string ToPropertyName(std::string_view backingFieldName) {
    if (!IsBackingFieldName(backingFieldName)) {
        return std::string(backingFieldName);
    }
    return std::string(backingFieldName.substr(0, backingFieldName.size() - kBackingFieldSuffix.size()));
}

std::optional<FieldInfo> ToBackingFieldInfo(const PropertyInfo& property) {
    if (!property.DeclaringFields) {
        return std::nullopt;
    }
    return detail::FindByName(property.DeclaringFields(), ToBackingFieldName(property.Name));
}

std::optional<PropertyInfo> ToPropertyInfo(const FieldInfo& backingField) {
    if (!backingField.DeclaringProperties) {
        return std::nullopt;
    }
    return detail::FindByName(backingField.DeclaringProperties(), ToPropertyName(backingField.Name));
}

} // namespace framework::ReflectionExtensions
