/*
 * A single-instance component that brings up the Firebase bridge when it wakes and answers whether
 * the remote configuration has been fetched.
 */
#pragma once

#include "sdk/core/singleton.h"
#include "sdk/firebase/fire_base_bridge.h"

#include <cstdint>
#include <string>

namespace sdk {

// A demonstration facade over analytics whose logging calls do nothing; nothing in the game creates it.
class FireBaseManagerDemo : public Singleton<FireBaseManagerDemo> {
public:
    static constexpr std::string_view kFullName = "QOLT.FireBaseManagerDemo";
    static constexpr std::string_view kShortName = "FireBaseManagerDemo";

    bool IsFetchDone() const { return FireBaseBridge::Instant().isFetchDOne(); }
    void LogButtonGame(const std::string&) {}
    void LogSceneGame(const std::string&) {}
    void LogEvent(const std::string&) {}
    // The value's type picks the overload: 5.0 takes this one, a plain 5 the 32-bit one.
    void LogEvent(const std::string&, const std::string&, double) {}
    void LogEvent(const std::string&, const std::string&, std::int64_t) {}
    void LogEvent(const std::string&, const std::string&, std::int32_t) {}
    void LogEvent(const std::string&, const std::string&, const std::string&) {}

protected:
    void awake() override {
        // Only the instance that wins the slot touches the bridge; a duplicate is already marked
        // for destruction. The call is made for its side effect, creating the bridge when there is
        // none.
        if (claimSlot()) {
            FireBaseBridge::Instant();
        }
    }
};

} // namespace sdk
