#pragma once

#include "framework/di/type_id.h"
#include "framework/userdata/local_data.h"

namespace apptemplate {

// A saved-data class that names the controller holding its live instance.
class IPelmoraLocalData {
public:
    virtual ~IPelmoraLocalData() = default;
    // The controller class, or nothing.
    virtual framework::di::TypeId ControllerType() const = 0;
};

// Marker of the template's controller classes: each is registered as a single instance.
class IPelmoraControllerData {
public:
    virtual ~IPelmoraControllerData() = default;
};

// Base of a saved-data class whose controller is TController.
template <typename TController>
class PelmoraLocalData : public framework::ILocalData, public IPelmoraLocalData {
public:
    framework::di::TypeId ControllerType() const override { return framework::di::typeOf<TController>(); }
    void Init() override {}
    void OnDataLoaded() override {}
};

} // namespace apptemplate
