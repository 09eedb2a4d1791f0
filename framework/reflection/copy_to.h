#pragma once

#include "engine/events/reactive.h"

#include <boost/describe.hpp>
#include <boost/mp11/algorithm.hpp>
#include <stdexcept>

namespace framework::ReflectionExtensions {

namespace detail {

template <typename M>
void copyMember(const M& from, M& to) {
    to = from;
}

// A reactive value takes the other's value, so whoever watches it keeps watching the live object.
template <typename V>
void copyMember(const engine::ReactiveProperty<V>& from, engine::ReactiveProperty<V>& to) {
    to.setValue(from.value());
}

} // namespace detail

// Copies every described member of T, of any access and of its bases, from one object into the other.
// Shallow: shared objects end up shared, not cloned.
template <typename T>
void CopyTo(const T& from, T& to) {
    using namespace boost::describe;
    boost::mp11::mp_for_each<describe_members<T, mod_any_access | mod_inherited>>(
        [&](auto member) { detail::copyMember(from.*member.pointer, to.*member.pointer); });
}

template <typename T>
void CopyTo(const T* from, T& to) {
    if (!from) {
        throw std::invalid_argument("Value cannot be null. (Parameter 'from')");
    }
    CopyTo(*from, to);
}

} // namespace framework::ReflectionExtensions
