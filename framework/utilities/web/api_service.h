#pragma once

#include "engine/tasks/task.h"
#include "framework/app/log_service.h"
#include "framework/di/lifecycle.h"
#include "framework/utilities/web/http_client.h"

#include <memory>
#include <string>

namespace framework::utilities {

struct IpData {
    std::string ip; // empty until a lookup answer fills it
};

// Where ApiService sends its requests. Empty by default: an unset address is never requested.
struct ApiServiceSettings {
    std::string ipUrl;  // a public-address lookup answering {"ip": ...}, asked with "format=json"
    std::string apiUrl; // a chat-completion service on the local machine, path "/api/chat"
    std::string model;
};

// Looks up the device's public address, then posts a chat request to a local service, logging each step.
// The address and the device's name are never logged.
class ApiService : public IInitializable {
public:
    ApiService(ILogService& logger, IHttpClient& client, ApiServiceSettings settings, std::string deviceName = {});

    // Starts the lookup and the chat request without waiting for them; does nothing while unconfigured.
    void Initialize() override;
    engine::Task<IpData> getIP();
    void postInfo();

    const std::string& getDeviceName() const { return deviceName_; }

private:
    engine::Task<void> run();

    ILogService& logger_;
    IHttpClient& client_;
    ApiServiceSettings settings_;
    std::string deviceName_;
    // Answers that arrive after the service is gone are dropped.
    std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);
};

} // namespace framework::utilities
