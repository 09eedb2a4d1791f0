#pragma once

#include <httplib.h>
#include <string>
#include <thread>

namespace engine::testing {

// A cpp-httplib server on 127.0.0.1 and a free port, serving on its own thread while it lives.
class TestServer {
public:
    TestServer() { port_ = server.bind_to_any_port("127.0.0.1"); }
    ~TestServer() { stop(); }
    TestServer(const TestServer&) = delete;
    TestServer& operator=(const TestServer&) = delete;

    // Call after registering the handlers.
    void start() {
        thread_ = std::thread([this] { server.listen_after_bind(); });
        // stop() does nothing before the loop runs, so wait until it does.
        while (!server.is_running()) {
            std::this_thread::yield();
        }
    }

    void stop() {
        if (thread_.joinable()) {
            server.stop();
            thread_.join();
        }
    }

    std::string url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

    httplib::Server server;

private:
    int port_ = 0;
    std::thread thread_;
};

} // namespace engine::testing
