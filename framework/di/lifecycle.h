#pragma once

// The framework's lifecycle interfaces, driven per scope by ContainerAdapter.
namespace framework {

class IInitializable {
public:
    virtual ~IInitializable() = default;
    virtual void Initialize() = 0;
};

class ITickable {
public:
    virtual ~ITickable() = default;
    virtual void Tick() = 0;
};

class ILateTickable {
public:
    virtual ~ILateTickable() = default;
    virtual void LateTick() = 0;
};

class IFixedTickable {
public:
    virtual ~IFixedTickable() = default;
    virtual void FixedTick() = 0;
};

class ILateDisposable {
public:
    virtual ~ILateDisposable() = default;
    virtual void LateDispose() = 0;
};

} // namespace framework

// The container's own entry points. A scope calls them on its own registrations (and on its per-scope
// instances of scoped registrations inherited from its ancestors).
namespace framework::di {

// Runs while the scope is being built.
class IBuildInitializable {
public:
    virtual ~IBuildInitializable() = default;
    virtual void Initialize() = 0;
};

// Runs once, on the first frame after the scope is built.
class IStartable {
public:
    virtual ~IStartable() = default;
    virtual void Start() = 0;
};

class ITickable {
public:
    virtual ~ITickable() = default;
    virtual void Tick() = 0;
};

class ILateTickable {
public:
    virtual ~ILateTickable() = default;
    virtual void LateTick() = 0;
};

class IFixedTickable {
public:
    virtual ~IFixedTickable() = default;
    virtual void FixedTick() = 0;
};

class IPostTickable {
public:
    virtual ~IPostTickable() = default;
    virtual void PostTick() = 0;
};

// Runs when the scope is destroyed.
class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

} // namespace framework::di
