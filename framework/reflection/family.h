#pragma once

#include "framework/di/container.h"
#include "framework/di/type_id.h"

#include <boost/mp11/algorithm.hpp>
#include <type_traits>

// Families of classes (table readers, saved-data classes, game states) are compile-time type lists, each in one
// header that is the single place a member is added; these operations walk and filter them.
namespace framework::ReflectionExtensions {

namespace detail {

template <typename Base>
struct IsConcreteDerived {
    template <typename T>
    using fn = std::bool_constant<!std::is_abstract_v<T> && std::is_base_of_v<Base, T>>;
};

template <typename List>
using AsMpList = boost::mp11::mp_rename<List, boost::mp11::mp_list>;

} // namespace detail

// The members of the family that are concrete and derive from Base (Base itself when it is concrete), in order.
template <typename Base, typename Family>
using GetDerivedTypes =
    boost::mp11::mp_rename<boost::mp11::mp_filter_q<detail::IsConcreteDerived<Base>, detail::AsMpList<Family>>,
                           di::TypeList>;

template <typename Base, typename Family>
using GetSingleDerivedType = boost::mp11::mp_front<detail::AsMpList<GetDerivedTypes<Base, Family>>>;

template <typename Base, typename Family>
constexpr void RequireSingleDerivedType() {
    constexpr auto count = GetDerivedTypes<Base, Family>::size;
    static_assert(count != 0, "No derived type found for the base");
    static_assert(count <= 1, "Multiple derived types found for the base");
}

// Calls f with a std::type_identity of every member of the list, in order.
template <typename List, typename F>
void ForEachType(F&& f) {
    boost::mp11::mp_for_each<boost::mp11::mp_transform<std::type_identity, detail::AsMpList<List>>>(f);
}

// Registers, as Base, the first member of the family derived from Base that is not Base itself, or Base.
template <typename Base, typename Family>
void RegisterFromDerivedType(di::ContainerBuilder& builder, di::Lifetime lifetime) {
    using Others = boost::mp11::mp_remove<detail::AsMpList<GetDerivedTypes<Base, Family>>, Base>;
    if constexpr (boost::mp11::mp_empty<Others>::value) {
        builder.Register<Base>(lifetime).template As<Base>();
    } else {
        builder.Register<boost::mp11::mp_front<Others>>(lifetime).template As<Base>();
    }
}

} // namespace framework::ReflectionExtensions

namespace framework::ContainerUtils {
using ReflectionExtensions::RegisterFromDerivedType;
} // namespace framework::ContainerUtils

// The same discovery in the forms the user-data loader names. A family plays the part of a code module here:
// it is the one list the members of a module are found in, so "the base's own module" is the family given.
namespace framework::ReflectionUtils {

namespace detail {
template <typename Base>
struct IsConcreteDerivedClass {
    // Classes as against value types: the polymorphic ones, which the framework handles by reference.
    template <typename T>
    using fn = std::bool_constant<!std::is_abstract_v<T> && std::is_base_of_v<Base, T> && std::is_polymorphic_v<T>>;
};
} // namespace detail

// Every member of the family that is a concrete class deriving from Base, in family order.
template <typename Base, typename Family>
using GetAllDerivedTypes = boost::mp11::mp_rename<
    boost::mp11::mp_filter_q<detail::IsConcreteDerivedClass<Base>, ReflectionExtensions::detail::AsMpList<Family>>,
    di::TypeList>;

// The concrete members of the base's own family that derive from it.
template <typename Base, typename Family>
using GetAllDriveType = ReflectionExtensions::GetDerivedTypes<Base, Family>;

// Every class of the family.
template <typename Family>
using GetTypesSafely = boost::mp11::mp_rename<ReflectionExtensions::detail::AsMpList<Family>, di::TypeList>;

} // namespace framework::ReflectionUtils
