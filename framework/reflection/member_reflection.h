#pragma once

#include "framework/tables/type_name.h"

#include <boost/describe.hpp>
#include <boost/mp11/algorithm.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

// Member lists over the classes' Boost.Describe descriptions. C++ has no run-time field or property lookup, so:
//  - a field is a described data member; the member filter is a mask of Boost.Describe modifiers (access, and
//    boost::describe::mod_static for static members), any access by default;
//  - a property is a described accessor, a const member function without parameters that returns a value;
//  - the hidden storage of a property is the data member named after it with our storage suffix "_" (accessor
//    `Level()`, storage `Level_`), the counterpart of the compiler-made backing field of an automatic property.
// Only described members are seen: a class lists its bases in its description for theirs to be found.
namespace framework::ReflectionExtensions {

struct MemberInfo;
using MemberList = std::vector<MemberInfo>;

// One described member: its name, the full name of the class that declares it, and its modifiers.
struct MemberInfo {
    std::string_view Name;
    std::string_view DeclaringType;
    unsigned Modifiers = 0;
    // The public fields and properties of the declaring class itself, for the storage lookups below.
    MemberList (*DeclaringFields)() = nullptr;
    MemberList (*DeclaringProperties)() = nullptr;

    bool operator==(const MemberInfo& other) const {
        return Name == other.Name && DeclaringType == other.DeclaringType && Modifiers == other.Modifiers;
    }
};
using FieldInfo = MemberInfo;
using PropertyInfo = MemberInfo;

inline constexpr unsigned kAnyAccess = boost::describe::mod_any_access;

namespace detail {

template <class F>
struct IsAccessor : std::false_type {};
template <class R, class C>
struct IsAccessor<R (C::*)() const> : std::bool_constant<!std::is_void_v<R>> {};
template <class R, class C>
struct IsAccessor<R (C::*)() const noexcept> : std::bool_constant<!std::is_void_v<R>> {};

template <class T>
MemberList DeclaredPublicFields();
template <class T>
MemberList DeclaredPublicProperties();

template <class T, class D>
MemberInfo InfoOf(D descriptor) {
    return {descriptor.name, FullTypeName<T>(), descriptor.modifiers, &DeclaredPublicFields<T>,
            &DeclaredPublicProperties<T>};
}

// The class's own described data members that pass the filter, in declaration order.
template <class T, unsigned Filter>
void OwnFields(MemberList& out) {
    using namespace boost::describe;
    if constexpr (has_describe_members<T>::value) {
        constexpr unsigned access = Filter & mod_any_access;
        boost::mp11::mp_for_each<describe_members<T, access | (Filter & mod_static)>>(
            [&](auto d) { out.push_back(InfoOf<T>(d)); });
    }
}

// The class's own described accessors that pass the filter, in declaration order.
template <class T, unsigned Filter>
void OwnProperties(MemberList& out) {
    using namespace boost::describe;
    if constexpr (has_describe_members<T>::value) {
        boost::mp11::mp_for_each<describe_members<T, (Filter & mod_any_access) | mod_function>>([&](auto d) {
            if constexpr (IsAccessor<std::remove_cv_t<decltype(d.pointer)>>::value) {
                out.push_back(InfoOf<T>(d));
            }
        });
    }
}

enum class MemberKind { Field, Property };

template <class T, MemberKind Kind, unsigned Filter>
void Own(MemberList& out) {
    if constexpr (Kind == MemberKind::Field) {
        OwnFields<T, Filter>(out);
    } else {
        OwnProperties<T, Filter>(out);
    }
}

template <class T, MemberKind Kind, unsigned Filter>
void BasesFirst(MemberList& out) {
    using namespace boost::describe;
    if constexpr (has_describe_bases<T>::value) {
        boost::mp11::mp_for_each<describe_bases<T, mod_any_access>>(
            [&](auto base) { BasesFirst<typename decltype(base)::type, Kind, Filter>(out); });
    }
    Own<T, Kind, Filter>(out);
}

template <class T, MemberKind Kind, unsigned Filter>
void OwnFirst(MemberList& out) {
    using namespace boost::describe;
    Own<T, Kind, Filter>(out);
    if constexpr (has_describe_bases<T>::value) {
        boost::mp11::mp_for_each<describe_bases<T, mod_any_access>>(
            [&](auto base) { OwnFirst<typename decltype(base)::type, Kind, Filter>(out); });
    }
}

template <class T>
MemberList DeclaredPublicFields() {
    MemberList out;
    OwnFields<T, boost::describe::mod_public>(out);
    return out;
}

template <class T>
MemberList DeclaredPublicProperties() {
    MemberList out;
    OwnProperties<T, boost::describe::mod_public>(out);
    return out;
}

std::optional<MemberInfo> FindByName(const MemberList& members, std::string_view name);

} // namespace detail

// The fields of the base classes first (recursively, the root first), then the class's own; each group in
// declaration order.
template <class T, unsigned Filter = kAnyAccess>
MemberList GetAllFields() {
    MemberList out;
    detail::BasesFirst<T, detail::MemberKind::Field, Filter>(out);
    return out;
}

// The same for properties.
template <class T, unsigned Filter = kAnyAccess>
MemberList GetAllProperties() {
    MemberList out;
    detail::BasesFirst<T, detail::MemberKind::Property, Filter>(out);
    return out;
}

// The storage suffix of a property's field (see above).
inline constexpr std::string_view kBackingFieldSuffix = "_";

bool IsBackingFieldName(std::string_view name);
inline bool IsBackingField(const FieldInfo& field) {
    return IsBackingFieldName(field.Name);
}
// A name already in storage form comes back unchanged.
std::string ToBackingFieldName(std::string_view propertyName);
// A name not in storage form comes back unchanged.
std::string ToPropertyName(std::string_view backingFieldName);

// The public field of the property's declaring class named as its storage, or nothing.
std::optional<FieldInfo> ToBackingFieldInfo(const PropertyInfo& property);
// The public property of the field's declaring class named after the storage field, or nothing.
std::optional<PropertyInfo> ToPropertyInfo(const FieldInfo& backingField);

} // namespace framework::ReflectionExtensions

namespace framework::ReflectionUtils {

// The class's own fields first, then those of its bases, recursively.
template <class T, unsigned Filter = ReflectionExtensions::kAnyAccess>
ReflectionExtensions::MemberList GetRecursiveFields() {
    ReflectionExtensions::MemberList out;
    ReflectionExtensions::detail::OwnFirst<T, ReflectionExtensions::detail::MemberKind::Field, Filter>(out);
    return out;
}

} // namespace framework::ReflectionUtils
