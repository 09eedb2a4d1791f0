#pragma once

// The shaders a game knows by name, each with the most detailed level it may draw (its maximum level of detail;
// -1, the default, leaves it to the global setting). The window draws every surface the same way; the level is
// read by scripts that switch looks by it. Reached with ShaderLibrary::of(engine).
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Engine;

class Shader {
public:
    explicit Shader(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    int maximumLOD = -1;

private:
    std::string name_;
};

class ShaderLibrary {
public:
    explicit ShaderLibrary(Engine&) {}
    ShaderLibrary(const ShaderLibrary&) = delete;
    ShaderLibrary& operator=(const ShaderLibrary&) = delete;

    static ShaderLibrary& of(Engine& engine);

    // The shader of the name, made when missing.
    Shader& add(const std::string& name);
    // The shader of the name, or null when none was added.
    Shader* find(std::string_view name) const;

private:
    std::map<std::string, std::unique_ptr<Shader>, std::less<>> shaders_;
};

} // namespace engine
