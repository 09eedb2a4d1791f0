#pragma once

#include <any>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>

namespace framework::di {

// Dependencies that are passed by value (texts, numbers, enumerations); every other dependency is a shared object.
template <typename T>
inline constexpr bool isValueDependency =
    std::is_arithmetic_v<T> || std::is_enum_v<T> || std::is_same_v<T, std::string>;

template <typename T>
using InjectedType = std::conditional_t<isValueDependency<T>, T, std::shared_ptr<T>>;

// An extra argument to Instantiate. It fills a constructor parameter when its value is an instance of the
// parameter's type; an empty value never matches. Objects match their own class and every public base.
class Parameter {
public:
    Parameter() = default;

    template <typename T>
    static Parameter of(std::shared_ptr<T> object) {
        Parameter p;
        if (object) {
            p.object_ = std::const_pointer_cast<void>(std::static_pointer_cast<const void>(object));
            p.thrower_ = [](void* raw) { throw static_cast<T*>(raw); };
        }
        return p;
    }

    template <typename T>
    requires isValueDependency<std::remove_cvref_t<T>>
    static Parameter of(T value) {
        Parameter p;
        p.value_ = std::remove_cvref_t<T>(std::move(value));
        return p;
    }

    static Parameter of(const char* text) { return text ? of(std::string(text)) : Parameter{}; }

    // The value as a constructor argument of declared type T, when it matches.
    template <typename T>
    std::optional<InjectedType<T>> match() const {
        if constexpr (isValueDependency<T>) {
            if (const T* v = std::any_cast<T>(&value_)) {
                return *v;
            }
            return std::nullopt;
        } else {
            if (!object_) {
                return std::nullopt;
            }
            // A thrown pointer is caught by any of its public bases: the language's own "is an instance of".
            try {
                thrower_(object_.get());
            } catch (T* base) {
                return std::shared_ptr<T>(object_, base);
            } catch (...) {
            }
            return std::nullopt;
        }
    }

    bool empty() const { return !object_ && !value_.has_value(); }

private:
    std::shared_ptr<void> object_;
    void (*thrower_)(void*) = nullptr;
    std::any value_;
};

} // namespace framework::di
