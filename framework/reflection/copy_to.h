#pragma once

#include <boost/describe.hpp>
#include <boost/mp11/algorithm.hpp>
#include <stdexcept>

namespace framework::ReflectionExtensions {

// Copies every described member of T, of any access and of its bases, from one object into the other.
// Shallow: shared objects end up shared, not cloned.
template <typename T>
void CopyTo(const T& from, T& to) {
    using namespace boost::describe;
    boost::mp11::mp_for_each<describe_members<T, mod_any_access | mod_inherited>>(
        [&](auto member) { to.*member.pointer = from.*member.pointer; });
}

template <typename T>
void CopyTo(const T* from, T& to) {
    if (!from) {
        throw std::invalid_argument("Value cannot be null. (Parameter 'from')");
    }
    CopyTo(*from, to);
}

} // namespace framework::ReflectionExtensions
