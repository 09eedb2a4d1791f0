/*
 * Tests loading pictures from the web at three levels: the helper that shares requests and caches
 * results, the downloader that keeps files in a folder, and the load into an on-screen image with
 * a loading icon. The helper tests hold back each download's callback and invoke it by hand, so
 * the state before and after completion can be checked without a network. The downloader test uses
 * a local server and pumps a main queue until the answer arrives. Size parsing is checked
 * separately on hand-built picture headers.
 */
#include "engine/core/engine.h"
#include "engine/log/log.h"
#include "engine/prefs/data_folder.h"
#include "engine/scene/game_object.h"
#include "engine/web/test_server.h"
#include "framework/main_queue.h"
#include "framework/pool/object_pool_manager.h"
#include "framework/ui/image_header_size.h"
#include "framework/ui/load_image_helper.h"

#include <atomic>
#include <gtest/gtest.h>
#include <vector>

namespace framework {
namespace {

class NoSprites : public ISpriteAssets {
public:
    engine::Task<std::optional<std::string>> LoadSprite(const std::string&) override { co_return std::nullopt; }
};

// Keeps errors and exceptions as plain text in one list, in the order they came, and drops the
// rest, so a test can compare the full error output.
class RecordingLog : public ILogService {
public:
    std::vector<std::string> errors;
    void Log(std::string_view, LogLevel) override {}
    void LogWithColor(std::string_view, std::optional<engine::Color>) override {}
    void Warning(std::string_view) override {}
    void Error(std::string_view text) override { errors.emplace_back(text); }
    void Exception(const std::exception& e) override { errors.emplace_back(e.what()); }
    void Exception(const std::exception& e, std::string_view) override { errors.emplace_back(e.what()); }
};

// Downloads that the test completes by hand, standing in for the main loop's later call.
class ManualWebImages : public IWebImages {
public:
    // Each address waits here with its callback; a test finishes a download by calling the second
    // member with a texture or an error text.
    std::vector<std::pair<std::string, Done>> requests;
    std::vector<std::string> registered;
    void Download(const std::string& url, Done done) override { requests.emplace_back(url, std::move(done)); }
    void RegisterSprite(const WebTexture& texture) override { registered.push_back(texture.key); }
};

struct Fixture {
    std::shared_ptr<RecordingLog> log = std::make_shared<RecordingLog>();
    std::shared_ptr<ManualWebImages> web = std::make_shared<ManualWebImages>();
    LoadImageHelper helper{std::make_shared<NoSprites>(), log, web};
};

const std::string kUrl = "https://cdn.example/a b/../chef.png?x=1";

TEST(LoadImageHelperWeb, ConcurrentLoadsShareOneRequestAndTheResultIsCached) {
    Fixture f;
    auto first = f.helper.LoadSpriteFromUrl(kUrl);
    // Asks for a texture rather than a sprite, yet joins the request already under way for the
    // same address.
    auto second = f.helper.LoadTextureFromUrl(kUrl);
    ASSERT_EQ(f.web->requests.size(), 1u);
    EXPECT_FALSE(first.isCompleted());
    EXPECT_TRUE(f.helper.HasDownloadOperation(kUrl));

    f.web->requests[0].second(WebTexture{WebImageKey(kUrl), "/cache/file", {4.0f, 2.0f}}, {});
    ASSERT_TRUE(first.isCompleted());
    ASSERT_TRUE(second.isCompleted());
    EXPECT_EQ(first.get(), WebImageKey(kUrl));
    const auto texture = second.get();
    ASSERT_TRUE(texture.has_value());
    EXPECT_EQ(texture->size, engine::Vector2(4.0f, 2.0f));
    EXPECT_EQ(f.helper.CachedSprite(kUrl), WebImageKey(kUrl));
    EXPECT_TRUE(f.helper.CachedTexture(kUrl).has_value());
    EXPECT_FALSE(f.helper.HasDownloadOperation(kUrl));
    EXPECT_FALSE(f.web->registered.empty());
    EXPECT_TRUE(f.log->errors.empty());

    auto again = f.helper.LoadSpriteFromUrl(kUrl);
    ASSERT_TRUE(again.isCompleted());
    EXPECT_EQ(again.get(), WebImageKey(kUrl));
    EXPECT_EQ(f.web->requests.size(), 1u);
}

TEST(LoadImageHelperWeb, AFailedAddressLogsTwiceAndIsNeverRequestedAgain) {
    Fixture f;
    auto first = f.helper.LoadSpriteFromUrl(kUrl);
    ASSERT_EQ(f.web->requests.size(), 1u);
    f.web->requests[0].second(std::nullopt, "HTTP 404");
    ASSERT_TRUE(first.isCompleted());
    EXPECT_FALSE(first.get().has_value());
    const std::vector<std::string> expected = {"HTTP 404", "LoadTextureFromUrl " + kUrl + " - Null texture"};
    EXPECT_EQ(f.log->errors, expected);
    // The mark stays set after a failure, unlike after a success, and the later load sends no new
    // request.
    EXPECT_TRUE(f.helper.HasDownloadOperation(kUrl));
    EXPECT_FALSE(f.helper.CachedSprite(kUrl).has_value());

    auto again = f.helper.LoadSpriteFromUrl(kUrl);
    ASSERT_TRUE(again.isCompleted());
    EXPECT_FALSE(again.get().has_value());
    EXPECT_EQ(f.web->requests.size(), 1u);
    EXPECT_EQ(f.log->errors.size(), 4u);
}

TEST(LoadImageHelperWeb, CachingASpriteNeedsAnAddressAndATexture) {
    Fixture f;
    const WebTexture texture{"key", "/file", {1.0f, 1.0f}};
    // An empty address or a missing texture is ignored: nothing is cached and no sprite is
    // registered.
    f.helper.CacheSpriteWhenDownloadTextextComplete("", texture);
    f.helper.CacheSpriteWhenDownloadTextextComplete(kUrl, std::nullopt);
    EXPECT_FALSE(f.helper.CachedSprite("").has_value());
    EXPECT_FALSE(f.helper.CachedSprite(kUrl).has_value());
    EXPECT_TRUE(f.web->registered.empty());
    f.helper.CacheSpriteWhenDownloadTextextComplete(kUrl, texture);
    f.helper.CacheSpriteWhenDownloadTextextComplete(kUrl, WebTexture{"other", "/file", {1.0f, 1.0f}});
    EXPECT_EQ(f.helper.CachedSprite(kUrl), "key"); // the first sprite of an address stays
}

// The log and web arguments are left out here; the load then completes at once with no value
// instead of waiting.
TEST(LoadImageHelperWeb, WithoutWebImagesTheWebFormsYieldNothing) {
    LoadImageHelper helper(std::make_shared<NoSprites>());
    auto task = helper.LoadSpriteFromUrl(kUrl);
    ASSERT_TRUE(task.isCompleted());
    EXPECT_FALSE(task.get().has_value());
}

// The literals contain zero bytes, so their lengths are passed explicitly; without them the
// strings would end at the first zero. Width and height follow as four bytes each, highest byte
// first: 640 becomes 00 00 02 80.
std::string pngHeader(std::uint32_t width, std::uint32_t height) {
    std::string bytes("\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR", 16);
    for (std::uint32_t value : {width, height}) {
        for (int shift = 24; shift >= 0; shift -= 8) {
            bytes.push_back(static_cast<char>((value >> shift) & 0xFF));
        }
    }
    return bytes + std::string("\x08\x06\0\0\0", 5);
}

// Height comes before width here, in two bytes each: 300 by 200 is written as 00 C8 01 2C.
std::string jpegHeader(std::uint16_t width, std::uint16_t height) {
    std::string bytes("\xFF\xD8\xFF\xE0\x00\x04\x4A\x46\xFF\xC0\x00\x0B\x08", 13);
    bytes.push_back(static_cast<char>(height >> 8));
    bytes.push_back(static_cast<char>(height & 0xFF));
    bytes.push_back(static_cast<char>(width >> 8));
    bytes.push_back(static_cast<char>(width & 0xFF));
    return bytes + std::string("\x01\x01\x11\x00", 4);
}

TEST(ImageHeaderSize, ReadsPngAndJpegSizesAndRejectsTheRest) {
    struct Case {
        std::string name;
        std::string bytes;
        std::optional<engine::Vector2> size;
    };
    // The cuts fall inside the size fields: 20 bytes of the PNG end right after its width, and 14
    // bytes of the JPEG leave one byte of its height.
    const std::vector<Case> cases = {
        {"png", pngHeader(640, 480), engine::Vector2(640.0f, 480.0f)},
        {"jpeg after an app segment", jpegHeader(300, 200), engine::Vector2(300.0f, 200.0f)},
        {"truncated png", pngHeader(640, 480).substr(0, 20), std::nullopt},
        {"truncated jpeg", jpegHeader(300, 200).substr(0, 14), std::nullopt},
        {"zero width", pngHeader(0, 480), std::nullopt},
        {"text", "<html>not found</html>", std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadImageHeaderSize(c.bytes), c.size) << c.name;
    }
}

using testing::MainQueue;

struct Downloaded {
    bool done = false;
    std::optional<WebTexture> texture;
    std::string error;
};

// The callback writes to a local by reference, so it has to run before this returns, which
// runUntil waits for by working through the main queue. If it gives up, the check fails and the
// empty result is returned.
Downloaded download(EngineWebImages& web, MainQueue& main, const std::string& url) {
    Downloaded result;
    web.Download(url, [&](std::optional<WebTexture> texture, std::string error) {
        result = {true, std::move(texture), std::move(error)};
    });
    EXPECT_TRUE(main.runUntil([&] { return result.done; })) << url;
    return result;
}

TEST(EngineWebImages, DownloadsOnceIntoTheCacheFolderUnderAHashedName) {
    engine::testing::TestServer server;
    // Atomic because the server handles requests on its own threads while the test reads the
    // count.
    std::atomic<int> hits = 0;
    server.server.Get("/img/chef.png", [&](const httplib::Request&, httplib::Response& response) {
        ++hits;
        response.set_content(pngHeader(3, 2), "image/png");
    });
    server.server.Get("/missing.png",
                      [](const httplib::Request&, httplib::Response& response) { response.status = 404; });
    server.start();
    engine::TemporaryFolder data;
    const auto cache = data.path() / "images";
    MainQueue main;
    engine::AsyncWebClient client;
    std::vector<std::string> added;
    // Each call gives a new instance over the same folder and queue, standing for another run of
    // the program.
    auto makeWeb = [&] {
        return EngineWebImages(
            client, cache, [&](std::function<void()> job) { main.post(std::move(job)); },
            [&](const std::string& key, engine::Vector2) { added.push_back(key); });
    };
    const std::string url = server.url("/img/chef.png");

    auto web = makeWeb();
    auto got = download(web, main, url);
    ASSERT_TRUE(got.texture.has_value()) << got.error;
    EXPECT_EQ(got.texture->size, engine::Vector2(3.0f, 2.0f));
    EXPECT_EQ(got.texture->key, WebImageKey(url));
    EXPECT_EQ(got.texture->file, cache / WebImageKey(url));
    EXPECT_TRUE(std::filesystem::is_regular_file(got.texture->file));
    // The key serves as a file name, so it may hold no path separators or other address
    // punctuation.
    EXPECT_EQ(WebImageKey(url).find_first_of("/:.?"), std::string::npos);

    // Shares no earlier result with the first instance except the folder, so the picture and its
    // size come from the stored file and the server still counts one hit.
    auto nextRun = makeWeb();
    auto cached = download(nextRun, main, url);
    ASSERT_TRUE(cached.texture.has_value());
    EXPECT_EQ(cached.texture->size, engine::Vector2(3.0f, 2.0f));
    EXPECT_EQ(hits.load(), 1);

    // A 404 answer and an address that isn't a web one both end in an error text, with no file
    // left under their key.
    for (const std::string& bad : {server.url("/missing.png"), std::string("file:///etc/passwd")}) {
        auto failed = download(web, main, bad);
        EXPECT_FALSE(failed.texture.has_value()) << bad;
        EXPECT_FALSE(failed.error.empty()) << bad;
        EXPECT_FALSE(std::filesystem::exists(cache / WebImageKey(bad))) << bad;
    }
}

// An image on screen, the pooled loading icon among the assets, downloads completed by hand.
class LoadImageIntoImage : public ::testing::Test {
protected:
    // The starting alpha of 0.8 differs from the default 1, so the tests can tell whether a fade
    // returns to the image's own value.
    LoadImageIntoImage() {
        store->addTemplate("LoadingIcon", [](engine::GameObject& root) { root.addComponent<engine::Image>(); });
        helper.SetObjectPool(pool);
        image.color.a = 0.8f;
    }
    // Looks for an active child, so an icon that is still attached but deactivated counts as gone.
    // Gives null when there is none.
    engine::GameObject* spawnedIcon() const {
        auto& children = image.gameObject();
        for (std::size_t i = 0; i < children.childCount(); ++i) {
            auto& child = children.child(i);
            if (child.activeSelf()) {
                return &child;
            }
        }
        return nullptr;
    }

    engine::LogCapture logs;
    // Members are built from top to bottom and destroyed in reverse, so the engine has to stay
    // above what is made from it, and the log and web above the helper.
    engine::Engine engine;
    engine::Scheduler::Scope scope{engine.scheduler()};
    std::shared_ptr<engine::AssetStore> store = std::make_shared<engine::AssetStore>(engine);
    std::shared_ptr<ObjectPoolManager> pool = std::make_shared<ObjectPoolManager>(std::make_shared<GameAssets>(store));
    std::shared_ptr<RecordingLog> log = std::make_shared<RecordingLog>();
    std::shared_ptr<ManualWebImages> web = std::make_shared<ManualWebImages>();
    LoadImageHelper helper{std::make_shared<NoSprites>(), log, web};
    engine::Image& image = engine.createObject("picture").addComponent<engine::Image>();
};

TEST_F(LoadImageIntoImage, HidesTheImageUnderTheLoadingIconThenFadesThePictureIn) {
    engine::Image* iconImage = nullptr;
    auto task = helper.LoadSpriteFromUrl(image, kUrl, [&](engine::Image* icon) { iconImage = icon; });
    engine.runFrames(3);
    EXPECT_TRUE(image.preserveAspect);
    EXPECT_EQ(image.color.a, 0.0f);
    ASSERT_NE(spawnedIcon(), nullptr);
    EXPECT_EQ(iconImage, spawnedIcon()->getComponent<engine::Image>());

    ASSERT_EQ(web->requests.size(), 1u);
    web->requests[0].second(WebTexture{WebImageKey(kUrl), "/file", {8.0f, 8.0f}}, {});
    EXPECT_TRUE(task.isCompleted());
    EXPECT_EQ(image.spriteKey, WebImageKey(kUrl));
    EXPECT_FALSE(image.preserveAspect);
    EXPECT_EQ(spawnedIcon(), nullptr);
    // The sprite and aspect change at completion, but the alpha returns over the following frames,
    // here within one second.
    engine.runSeconds(1.0);
    EXPECT_FLOAT_EQ(image.color.a, 0.8f);

    auto& other = engine.createObject("other").addComponent<engine::Image>();
    auto cached = helper.LoadSpriteFromUrl(other, kUrl);
    EXPECT_TRUE(cached.isCompleted());
    EXPECT_EQ(other.spriteKey, WebImageKey(kUrl));
    // Checked before another frame runs: a cached picture skips the hiding and the fade.
    EXPECT_EQ(other.color.a, 1.0f);
}

TEST_F(LoadImageIntoImage, AFailedDownloadLeavesTheIconAndASecondCallDoesNothing) {
    auto task = helper.LoadSpriteFromUrl(image, kUrl);
    engine.runFrames(3);
    ASSERT_EQ(web->requests.size(), 1u);
    web->requests[0].second(std::nullopt, "HTTP 500");
    EXPECT_TRUE(task.isCompleted());
    EXPECT_NE(spawnedIcon(), nullptr);
    EXPECT_EQ(image.color.a, 0.0f);
    EXPECT_TRUE(image.spriteKey.empty());

    // A second image asks for the failed address: the call ends at once, leaving the image opaque
    // and without an icon.
    auto& other = engine.createObject("other").addComponent<engine::Image>();
    auto again = helper.LoadSpriteFromUrl(other, kUrl);
    EXPECT_TRUE(again.isCompleted());
    EXPECT_EQ(other.color.a, 1.0f);
    EXPECT_EQ(other.gameObject().childCount(), 0u);
    EXPECT_EQ(web->requests.size(), 1u);
}

} // namespace
} // namespace framework
