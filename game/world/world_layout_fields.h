#pragma once

// How a world file's component reads its fields: each read names the field, a wrong value throws
// WorldLayoutError with the object's path and the field, and a field nobody reads is an error too (a typo
// fails where it is made instead of leaving a default in place).
#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/physics/physics_types.h"
#include "engine/scene/game_object.h"

#include <boost/describe/enum.hpp>
#include <boost/describe/enum_from_string.hpp>
#include <boost/describe/enumerators.hpp>
#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace game {

// Resolves an object path of the file ("DiningRoom/Table1/Seat1") in the scene or template being built.
class LayoutResolver {
public:
    virtual ~LayoutResolver() = default;
    virtual engine::GameObject* find(std::string_view path) const = 0;
};

class LayoutFields {
public:
    // `self` is the object the fields belong to: paths beginning "./" start there ("." is the object itself).
    LayoutFields(const nlohmann::json& node, std::string document, std::string object, std::string prefix,
                 const LayoutResolver& resolver, engine::GameObject* self = nullptr);
    LayoutFields(const LayoutFields&) = delete;
    LayoutFields& operator=(const LayoutFields&) = delete;

    bool has(std::string_view name) const;
    float number(std::string_view name, float fallback);
    std::int32_t integer(std::string_view name, std::int32_t fallback);
    bool boolean(std::string_view name, bool fallback);
    std::string text(std::string_view name, std::string fallback = {});
    std::vector<std::string> texts(std::string_view name);
    engine::Vector3 vector3(std::string_view name, engine::Vector3 fallback);
    engine::Vector2 vector2(std::string_view name, engine::Vector2 fallback);
    engine::Color color(std::string_view name, engine::Color fallback);

    // An enumeration value by its exact name.
    template <typename E>
    E enumeration(std::string_view name, E fallback) {
        if (!has(name)) {
            return fallback;
        }
        const std::string value = text(name);
        E parsed{};
        if (!boost::describe::enum_from_string(value.c_str(), parsed)) {
            fail(name, "\"" + value + "\" is no " + enumName<E>() + " name");
        }
        return parsed;
    }
    // Bit flags: a list of names, or-ed together (an empty list is 0).
    template <typename E>
    E flags(std::string_view name, E fallback) {
        if (!has(name)) {
            return fallback;
        }
        std::int64_t bits = 0;
        for (const std::string& value : texts(name)) {
            E parsed{};
            if (!boost::describe::enum_from_string(value.c_str(), parsed)) {
                fail(name, "\"" + value + "\" is no " + enumName<E>() + " name");
            }
            bits |= static_cast<std::int64_t>(parsed);
        }
        return static_cast<E>(bits);
    }

    // An object of the scene by its path; a path that finds nothing is an error.
    engine::GameObject* object(std::string_view name);
    std::vector<engine::GameObject*> objects(std::string_view name);
    // A component of type T on the object at the path; missing either is an error.
    template <typename T>
    T* component(std::string_view name) {
        engine::GameObject* o = object(name);
        if (!o) {
            return nullptr;
        }
        T* found = o->getComponent<T>();
        if (!found) {
            fail(name, "\"" + o->name() + "\" has no component of the type this field needs");
        }
        return found;
    }
    template <typename T>
    std::vector<T*> components(std::string_view name) {
        std::vector<T*> out;
        const std::vector<engine::GameObject*> found = objects(name);
        for (std::size_t i = 0; i < found.size(); ++i) {
            T* c = found[i]->getComponent<T>();
            if (!c) {
                fail(std::string(name) + "[" + std::to_string(i) + "]",
                     "\"" + found[i]->name() + "\" has no component of the type this field needs");
            }
            out.push_back(c);
        }
        return out;
    }
    // A mask of physics layers by their names; an absent field keeps the fallback, a name that is no layer fails.
    engine::LayerMask layers(std::string_view name, engine::LayerMask fallback);
    // Objects kept across frames are held weakly (a prop or a seat can be destroyed under its user).
    std::vector<engine::Weak<engine::GameObject>> weakObjects(std::string_view name) {
        const std::vector<engine::GameObject*> found = objects(name);
        return {found.begin(), found.end()};
    }
    template <typename T>
    std::vector<engine::Weak<T>> weakComponents(std::string_view name) {
        const std::vector<T*> found = components<T>(name);
        return {found.begin(), found.end()};
    }

    // Each entry of a list of objects (such as the decorations of the rat house), read with its own fields.
    template <typename F>
    void each(std::string_view name, F&& read) {
        const std::size_t n = listSize(name);
        for (std::size_t i = 0; i < n; ++i) {
            LayoutFields entry = at(name, i);
            read(entry);
            entry.finish();
        }
    }

    // The field's own JSON node (marked read), or null when absent: for the reader's nested parts.
    const nlohmann::json* raw(std::string_view name) { return get(name); }
    const std::string& objectPath() const { return object_; }
    const std::string& prefix() const { return prefix_; }

    // Fails on a field that nobody read.
    void finish() const;
    [[noreturn]] void fail(std::string_view field, const std::string& problem) const;

private:
    template <typename E>
    static std::string enumName() {
        std::string names;
        boost::mp11::mp_for_each<boost::describe::describe_enumerators<E>>([&](auto d) {
            names += names.empty() ? "" : ", ";
            names += d.name;
        });
        return "name of (" + names + ")";
    }
    const nlohmann::json* get(std::string_view name);
    std::size_t listSize(std::string_view name);
    LayoutFields at(std::string_view name, std::size_t index);
    LayoutFields(const nlohmann::json& node, const LayoutFields& parent, std::string prefix);

    const nlohmann::json& node_;
    std::string document_;
    std::string object_;
    std::string prefix_;
    engine::GameObject* resolve(const std::string& path) const;

    const LayoutResolver& resolver_;
    engine::GameObject* self_ = nullptr;
    std::set<std::string, std::less<>> read_;
};

} // namespace game
