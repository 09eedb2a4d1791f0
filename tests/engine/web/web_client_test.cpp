/*
 * Runs the blocking and the asynchronous web client against a local HTTP server that each test
 * starts afresh. The fixture registers handlers for echoes, status codes, large bodies, redirects
 * and a response held back by a gate; tests then check the returned status, body and error, and
 * for downloads the files left on disk. The gate must be opened before the server is stopped,
 * because stopping waits for handlers still running.
 */
#include "engine/prefs/data_folder.h"
#include "engine/web/async_web_client.h"
#include "engine/web/test_server.h"
#include "engine/web/web_client.h"

#include <condition_variable>
#include <fstream>
#include <future>
#include <gtest/gtest.h>
#include <sstream>

namespace engine {
namespace {

// Binary mode keeps the bytes unchanged for exact comparison. A file that cannot be opened reads
// as an empty string.
std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::vector<std::string> folderNames(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        names.push_back(entry.path().filename().string());
    }
    // Directory iteration has no guaranteed order, so the names are sorted to compare as a list.
    std::sort(names.begin(), names.end());
    return names;
}

// Holds handlers back until the test opens it, so slow responses need no sleeping.
class Gate {
public:
    void wait() {
        std::unique_lock lock(mutex_);
        // The predicate covers a gate opened before the wait began as well as spurious wakeups.
        // The ten-second limit lets the handler go on even if nobody opens the gate.
        opened_.wait_for(lock, std::chrono::seconds(10), [this] { return open_; });
    }
    void open() {
        {
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        // Notifying after the lock is released spares the woken threads from blocking on it again.
        // The gate never closes, so later waiters pass straight through.
        opened_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable opened_;
    bool open_ = false;
};

// Comes to 108,890 bytes, far above the 1000-byte caps used below. Its running numbers make a lost
// or swapped piece show up in a comparison.
const std::string bigBody = [] {
    std::string s;
    for (int i = 0; i < 20000; ++i) {
        s += std::to_string(i) + ",";
    }
    return s;
}();

class WebClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& s = server.server;
        s.Get("/hello", [](const httplib::Request& req, httplib::Response& res) {
            // Without the header the value is empty and the body is "hello " with its trailing
            // space, which the redirect and async tests expect.
            res.set_content("hello " + req.get_header_value("X-Token"), "text/plain");
        });
        s.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
        });
        s.Put("/method", [](const httplib::Request& req, httplib::Response& res) {
            res.set_header("X-Access-Token", "t1");
            res.set_content("PUT|" + req.body, "text/plain");
        });
        s.Delete("/method", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content("DELETE|" + req.body, "text/plain");
        });
        s.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1]);
            res.set_content("status page", "text/plain");
        });
        s.Get("/big", [](const httplib::Request&, httplib::Response& res) { res.set_content(bigBody, "text/plain"); });
        // A chunked response declares no length up front, so a client can find it too large only
        // while receiving it.
        s.Get("/chunked", [](const httplib::Request&, httplib::Response& res) {
            res.set_chunked_content_provider("text/plain", [](std::size_t, httplib::DataSink& sink) {
                for (std::size_t at = 0; at < bigBody.size(); at += 4096) {
                    // The last piece is shorter: 26 full ones cover 106,496 bytes and leave 2,394.
                    sink.write(bigBody.data() + at, std::min<std::size_t>(4096, bigBody.size() - at));
                }
                sink.done();
                return true;
            });
        });
        s.Get("/to-file",
              [](const httplib::Request&, httplib::Response& res) { res.set_redirect("file:///etc/passwd"); });
        s.Get("/to-hello", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
        s.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            gate.wait();
            res.set_content("late", "text/plain");
        });
        // Started last, when the handlers are all registered.
        server.start();
    }
    void TearDown() override {
        // Has to come before the stop, which joins the server thread and would otherwise wait for
        // a /slow handler until the gate's own limit runs out.
        gate.open();
        server.stop();
    }

    // Declared before the server so that it is destroyed after it; a running handler may still be
    // using the gate.
    Gate gate;
    testing::TestServer server;
    WebClient client;
    TemporaryFolder folder;
};

TEST_F(WebClientTest, GetSendsHeadersAndReturnsStatusAndBody) {
    const auto response = client.get(server.url("/hello"), {{"X-Token", "abc"}});
    EXPECT_TRUE(response.succeeded()) << response.error;
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, "hello abc");
}

TEST_F(WebClientTest, PostSendsItsBodyAndHeaders) {
    using namespace std::string_literals;
    // The s suffix keeps the embedded zero byte, where a plain literal converted to a string would
    // end at it.
    const std::string body = "{\"a\":1}\n\0binary"s;
    const auto response = client.post(server.url("/echo"), body, {{"Content-Type", "application/json"}});
    EXPECT_TRUE(response.succeeded()) << response.error;
    EXPECT_EQ(response.body, "application/json|" + body);
}

TEST_F(WebClientTest, PutAndDeleteSendTheirBodyAndTheFinalResponsesHeadersComeBack) {
    for (const auto& [method, name] : {std::pair{HttpMethod::Put, "PUT"}, std::pair{HttpMethod::Delete, "DELETE"}}) {
        WebRequest request;
        request.method = method;
        request.url = server.url("/method");
        request.body = "{}";
        const auto response = client.send(request);
        EXPECT_TRUE(response.succeeded()) << response.error;
        EXPECT_EQ(response.body, std::string(name) + "|{}");
    }
    WebRequest put;
    put.method = HttpMethod::Put;
    put.url = server.url("/method");
    const auto response = client.send(put);
    const auto token = std::find_if(response.headers.begin(), response.headers.end(),
                                    [](const HttpHeader& h) { return h.name == "X-Access-Token"; });
    ASSERT_NE(token, response.headers.end());
    EXPECT_EQ(token->value, "t1");
    // The redirect answer carries a Location header and the page it leads to does not, so finding
    // one would mean that headers of both responses were mixed.
    const auto redirected = client.get(server.url("/to-hello"));
    EXPECT_TRUE(std::none_of(redirected.headers.begin(), redirected.headers.end(), [](const HttpHeader& h) {
        return h.name == "Location";
    })) << "only the final response's headers";
}

TEST_F(WebClientTest, HttpErrorStatusesArriveAsResponsesNotTransferErrors) {
    // An answer from the server leaves error empty whatever its status; only succeeded() tells 204
    // from 404 and 500.
    for (int status : {204, 404, 500}) {
        const auto response = client.get(server.url("/status/" + std::to_string(status)));
        EXPECT_EQ(response.status, status);
        EXPECT_EQ(response.error, "");
        EXPECT_EQ(response.succeeded(), status == 204);
    }
}

TEST_F(WebClientTest, FollowsRedirectsButOnlyToHttp) {
    EXPECT_EQ(client.get(server.url("/to-hello")).body, "hello ");
    const auto response = client.get(server.url("/to-file"));
    EXPECT_FALSE(response.succeeded());
    EXPECT_NE(response.error, "");
    // The local file must not be read through the redirect, so no line from it may appear in the
    // body.
    EXPECT_EQ(response.body.find("root:"), std::string::npos);
}

TEST_F(WebClientTest, OtherSchemesAreRefusedBeforeAnyTransfer) {
    // Besides foreign schemes, the list has an address without a scheme, one without a host, and
    // httpx, which a mere prefix test for "http" would let through.
    const char* refused[] = {
        "ftp://127.0.0.1/x", "file:///etc/passwd", "gopher://127.0.0.1/", "", "127.0.0.1/hello", "javascript:alert(1)",
        "http://",           "httpx://127.0.0.1/"};
    for (const char* url : refused) {
        EXPECT_FALSE(WebClient::isAllowedUrl(url)) << url;
        const auto response = client.get(url);
        EXPECT_EQ(response.status, 0) << url;
        EXPECT_EQ(response.error, "only http and https addresses are allowed") << url;
        const auto download = client.download(url, folder.path() / "out");
        EXPECT_FALSE(download.succeeded()) << url;
    }
    // A refused download must not create its target or a partial file either.
    EXPECT_TRUE(folderNames(folder.path()).empty());
    // The scheme is matched without regard to case.
    EXPECT_TRUE(WebClient::isAllowedUrl("HTTPS://example.org/"));
}

TEST_F(WebClientTest, TimesOut) {
    WebRequest request;
    request.url = server.url("/slow");
    // Far shorter than the gate's ten seconds, so the client gives up first.
    request.timeout = std::chrono::milliseconds(200);
    const auto response = client.send(request);
    EXPECT_FALSE(response.succeeded());
    EXPECT_NE(response.error, "");
    EXPECT_EQ(response.body, "");
}

TEST_F(WebClientTest, ResponseLargerThanTheCapFails) {
    // One path announces its size and the other does not; the cap must hold for both, and a failed
    // response gives no partial body.
    for (const char* path : {"/big", "/chunked"}) {
        WebRequest request;
        request.url = server.url(path);
        request.maxBytes = 1000;
        const auto response = client.send(request);
        EXPECT_EQ(response.error, "response larger than 1000 bytes") << path;
        EXPECT_EQ(response.body, "") << path;
        // The cap is inclusive: a body of exactly that many bytes still passes.
        request.maxBytes = bigBody.size();
        EXPECT_EQ(client.send(request).body, bigBody) << path;
    }
}

TEST_F(WebClientTest, DownloadWritesTheFileAndReportsProgress) {
    // The cache folder does not exist yet, so the download has to create it.
    const auto target = folder.path() / "cache" / "Blueprints_v1.zip";
    std::vector<std::uint64_t> received;
    DownloadOptions options;
    options.onProgress = [&](std::uint64_t now, std::uint64_t total) {
        received.push_back(now);
        // A total of 0 is accepted for a size that is not known yet.
        EXPECT_TRUE(total == 0 || total == bigBody.size());
    };
    const auto result = client.download(server.url("/big"), target, options);
    ASSERT_TRUE(result.succeeded()) << result.error;
    EXPECT_EQ(result.status, 200);
    EXPECT_EQ(result.bytes, bigBody.size());
    EXPECT_EQ(readText(target), bigBody);
    ASSERT_FALSE(received.empty());
    EXPECT_TRUE(std::is_sorted(received.begin(), received.end()));
    EXPECT_EQ(received.back(), bigBody.size());
    // Only the finished file may remain, with no temporary one beside it.
    EXPECT_EQ(folderNames(target.parent_path()), std::vector<std::string>{"Blueprints_v1.zip"});
}

TEST_F(WebClientTest, FailedDownloadLeavesThePreviousFile) {
    const auto target = folder.path() / "archive.zip";
    struct Case {
        std::string url;
        std::optional<std::uint64_t> cap;
        std::chrono::milliseconds timeout{10000};
    };
    const std::vector<Case> cases = {
        {server.url("/status/404"), std::nullopt},
        {server.url("/big"), 1000},
        {server.url("/chunked"), 1000},
        {server.url("/to-file"), std::nullopt},
        {server.url("/slow"), std::nullopt, std::chrono::milliseconds(100)},
    };
    for (const auto& c : cases) {
        // Written anew in each round, so one case cannot spoil the next. Each failure, whether by
        // status, size, redirect or timeout, must leave these bytes and no extra file.
        std::ofstream(target) << "old archive";
        DownloadOptions options;
        options.maxBytes = c.cap;
        options.timeout = c.timeout;
        const auto result = client.download(c.url, target, options);
        EXPECT_FALSE(result.succeeded()) << c.url;
        EXPECT_NE(result.error, "") << c.url;
        EXPECT_EQ(readText(target), "old archive") << c.url;
        EXPECT_EQ(folderNames(folder.path()), std::vector<std::string>{"archive.zip"}) << c.url;
    }
    EXPECT_EQ(client.download(server.url("/status/404"), target).error, "HTTP status 404");
}

TEST_F(WebClientTest, AsyncResultsArriveThroughTheCallbackOnTheWorker) {
    AsyncWebClient async;
    std::promise<std::pair<WebResponse, std::thread::id>> sent;
    WebRequest request;
    request.url = server.url("/hello");
    // The callbacks refer to local promises, so both futures are awaited before the test ends.
    // Passing the thread id along shows that the callback did not run on the calling thread.
    async.send(request, [&](WebResponse r) { sent.set_value({std::move(r), std::this_thread::get_id()}); });
    std::promise<DownloadResult> downloaded;
    async.download(server.url("/big"), folder.path() / "f", {}, [&](DownloadResult r) { downloaded.set_value(r); });

    const auto [response, thread] = sent.get_future().get();
    EXPECT_EQ(response.body, "hello ");
    EXPECT_NE(thread, std::this_thread::get_id());
    EXPECT_TRUE(downloaded.get_future().get().succeeded());
    EXPECT_EQ(readText(folder.path() / "f"), bigBody);
}

TEST_F(WebClientTest, DestroyingTheAsyncClientCancelsRunningAndWaitingRequests) {
    // Declared outside the inner block because the callbacks still write here while the client is
    // being destroyed.
    std::vector<std::string> errors;
    std::mutex mutex;
    std::promise<void> firstStarted;
    server.server.set_pre_routing_handler([&](const httplib::Request& req, httplib::Response&) {
        if (req.path == "/slow") {
            // A promise can be set only once, which holds because the test sends a single /slow
            // request.
            firstStarted.set_value();
        }
        // Hands the request on to the normal handlers.
        return httplib::Server::HandlerResponse::Unhandled;
    });
    {
        AsyncWebClient async;
        for (const char* path : {"/slow", "/hello"}) {
            WebRequest request;
            request.url = server.url(path);
            async.send(request, [&](WebResponse r) {
                std::lock_guard lock(mutex);
                errors.push_back(r.error);
            });
        }
        // Without this wait the client could be destroyed before /slow had started, and cancelling
        // a running request would go untested.
        firstStarted.get_future().wait();
    }
    // The destructor returns only after both callbacks have run, so the list is complete and can
    // be read without the lock.
    EXPECT_EQ(errors, (std::vector<std::string>{"cancelled", "cancelled"}));
}

} // namespace
} // namespace engine
