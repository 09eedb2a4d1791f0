#include "engine/assets/asset_store.h"
#include "engine/prefs/memory_preference_store.h"
#include "engine/resources/resources.h"
#include "engine/ui/immediate_gui.h"
#include "framework/app/fps.h"
#include "framework/assets/game_assets.h"
#include "framework/di/keelwork.h"
#include "framework/ui/game_queue_action_services.h"
#include "framework/ui/load_image_helper.h"
#include "framework/ui/notification_popup.h"
#include "tests/framework/ui/screen_fixture.h"

namespace framework::testing {
namespace {

// The screen manager with the asset library, as the application scope composes it.
class ScreenAssetsTest : public ::testing::Test {
protected:
    ScreenAssetsTest() {
        root.addComponent<engine::RectTransform>();
        root.addComponent<RootUICanvas>();
        templates->Register("HomeView", [this](engine::GameObject& parent) -> engine::GameObject& {
            engine::GameObject& o = engine.createObject("HomeView", &parent);
            o.addComponent<engine::RectTransform>().stretchToParent();
            // Both transition times are zero, so opening the view does not wait for an animation.
            UIScreenTransition::AddTo(o, 0.0, 0.0);
            o.addComponent<HomeView>();
            return o;
        });
        runtime->engine = &engine;
        // Reads the scope when it is called, not here, where it is still empty. It must not be
        // called before CreateRoot below has returned.
        runtime->currentContainer = [this] { return app->Resolve<IDependencyContainer>(); };
        app = di::Scope::CreateRoot([this](di::ContainerBuilder& b) {
            registerKernel(b);
            b.RegisterInstance<ILogService>(log);
            b.RegisterInstance<IViewTemplates>(templates);
            b.RegisterInstance<UIRuntime>(runtime);
            b.RegisterInstance<IAudioService>(audio);
            b.RegisterInstance(store).AsSelf();
            b.Register<GameAssets>(di::Lifetime::Singleton).AsImplementedInterfaces();
            RegisterScreenManager(b);
        });
        manager = app->Resolve<IScreenManager>();
    }
    ~ScreenAssetsTest() override {
        engine.scenes().shutdown();
        app->Dispose();
    }
    // Steps the engine up to 100 times, as the load moves on with the frames, then returns the
    // result or rethrows what the coroutine threw.
    template <typename T>
    T run(engine::Task<T> task) {
        for (int i = 0; i < 100 && !task.isCompleted(); ++i) {
            engine.step();
        }
        EXPECT_TRUE(task.isCompleted());
        return task.get();
    }

    // Has to be the first member: the scheduler scope, the root object and the asset store are all
    // made from it, and it must outlive them.
    engine::Engine engine;
    engine::Scheduler::Scope schedulerScope{engine.scheduler()};
    engine::GameObject& root = engine.createObject("RootUICanvas");
    std::shared_ptr<RecordingLog> log = std::make_shared<RecordingLog>();
    std::shared_ptr<ViewTemplateRegistry> templates = std::make_shared<ViewTemplateRegistry>();
    std::shared_ptr<RecordingAudio> audio = std::make_shared<RecordingAudio>();
    std::shared_ptr<UIRuntime> runtime = std::make_shared<UIRuntime>();
    std::shared_ptr<engine::AssetStore> store = std::make_shared<engine::AssetStore>(engine);
    std::shared_ptr<di::Scope> app;
    std::shared_ptr<IScreenManager> manager;
};

TEST_F(ScreenAssetsTest, AViewTemplateIsLoadedThroughTheAssetLibraryAndReleasedWithItsScene) {
    auto home = run(manager->OpenScreen<HomePresenter>(true, true));
    ASSERT_NE(home, nullptr);
    ASSERT_NE(home->View(), nullptr);
    EXPECT_TRUE(store->contains("HomeView"));
    // One open holds one reference to the template asset, which the unload below is expected to
    // give back.
    EXPECT_EQ(store->referenceCount("HomeView"), 1);
    auto assets = app->Resolve<IGameAssets>();
    // Loaded assets are released per scene, so the name must be that of the scene in which the
    // view was opened.
    auto unloading = assets->UnloadUnusedAssets(engine.scenes().activeScene().name());
    run(std::move(unloading));
    EXPECT_EQ(store->referenceCount("HomeView"), 0);
    EXPECT_NE(home->View(), nullptr); // the view itself lives on with its scene
}

TEST_F(ScreenAssetsTest, TheNotificationPopupOpensFromItsOwnTemplateNotTheGameNoticeKey) {
    // A decoy: an object without the popup's view component, under a similar key. If the popup
    // were built from it, the name check below would see "GameNotice". The fixture registers no
    // template for the popup, so the right one has to come from the framework itself.
    templates->Register("UIPopupNotice", [this](engine::GameObject& parent) -> engine::GameObject& {
        return engine.createObject("GameNotice", &parent); // the game's notice popup: another view class
    });
    auto model = std::make_shared<NotificationPopupModel>();
    // No actions are set on this model, so the Cancel press at the end also shows that the popup
    // closes without them.
    model->Title = "Are you sure?";
    model->Type = NotificationType::Option;
    auto popup = run(manager->OpenScreen<NotificationPopupPresenter>(model, true, true));
    ASSERT_NE(popup, nullptr);
    NotificationPopupUIView* view = popup->View();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->gameObject().name(), "NotificationPopupUIView");
    EXPECT_EQ(view->TxtTitle()->text, "Are you sure?");
    EXPECT_TRUE(view->NoticeObj()->activeSelf());
    EXPECT_FALSE(view->CloseObj()->activeSelf());
    ASSERT_NE(view->BtnCancel(), nullptr);
    view->BtnCancel()->press();
    // Read with no frame stepped after the press, so this popup has to reach the closed state
    // within the button's handler.
    EXPECT_EQ(popup->GetScreenStatus(), ScreenStatus::Closed);
}

// Starts the scope as the application does and asks it for the services one after another. There
// is no fixture to clean up, so the test disposes the scope itself at the end, while the engine
// still exists.
TEST(KeelworkScreenFlow, TheApplicationScopeHasTheActionQueueTheImageLoaderAndTheFrameOverlay) {
    engine::Engine engine;
    engine::Scheduler::Scope schedulerScope{engine.scheduler()};
    engine::GameObject& root = engine.createObject("Keelwork");
    auto app = di::Scope::CreateRoot([&](di::ContainerBuilder& b) {
        // Preferences live in memory, so a run neither reads nor leaves behind saved settings.
        b.RegisterInstance<engine::PreferenceStore>(std::make_shared<engine::MemoryPreferenceStore>());
        b.RegisterInstance(std::make_shared<engine::Resources>(engine::findResourcesRoot()));
        RegisterKeelwork(b, root.transform());
    });
    app->Start();
    auto queue = app->Resolve<GameQueueActionServices>();
    const auto initializables = app->ResolveAll<IInitializable>();
    // The list holds pointers to the interface, so the queue is converted before the search.
    // Finding it shows that the object resolved by its own type is the same one registered for
    // initialization, not a second copy.
    EXPECT_NE(std::find(initializables.begin(), initializables.end(), std::static_pointer_cast<IInitializable>(queue)),
              initializables.end());
    EXPECT_NE(app->Resolve<GameQueueActionContext>(), nullptr);
    EXPECT_NE(app->Resolve<IScreenManager>(), nullptr);

    auto store = app->Resolve<engine::AssetStore>();
    store->addSprite("Coin", {64, 64});
    auto images = app->Resolve<LoadImageHelper>();
    auto coin = images->LoadLocalSprite("Coin");
    auto missing = images->LoadLocalSprite("NoSuchSprite");
    // Both loads are started before the first step and move on together; the loop stops as soon as
    // both are done, or after 10 frames.
    for (int i = 0; i < 10 && !(coin.isCompleted() && missing.isCompleted()); ++i) {
        engine.step();
    }
    ASSERT_TRUE(coin.isCompleted());
    ASSERT_TRUE(missing.isCompleted());
    EXPECT_EQ(coin.get(), "Coin");
    // An unknown sprite does not throw; the loader answers with the name of a replacement image.
    EXPECT_EQ(missing.get(), "None_Texture");

    auto fps = app->Resolve<Fps>();
    engine.step();
    EXPECT_FALSE(fps->gameObject().activeSelf()); // hidden until something shows it
    EXPECT_TRUE(engine::ImmediateGui::collect(engine, {1000, 500}).labels().empty());
    fps->gameObject().setActive(true);
    // One frame passes between activation and drawing, so the overlay has had an update before its
    // label is collected.
    engine.step();
    const auto labels = engine::ImmediateGui::collect(engine, {1000, 500}).labels();
    ASSERT_EQ(labels.size(), 1u);
    EXPECT_EQ(labels[0].text, fps->Text());
    // The label spans the full width of the 1000 by 500 screen given to collect, and its height of
    // 10 equals the font size checked next.
    EXPECT_EQ(labels[0].rect, (engine::Rect{0, 0, 1000, 10}));
    EXPECT_FLOAT_EQ(labels[0].fontSize, 10.0f);
    EXPECT_EQ(labels[0].color, (engine::Color{1, 0, 0, 1}));
    app->Dispose();
}

} // namespace
} // namespace framework::testing
