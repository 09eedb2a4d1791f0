/*
 * Checks that a screen-shown signal reaches the handlers registered for that presenter's class and
 * no others. Handlers enter the container under one interface, the service is resolved and
 * initialised, and signals are then fired on the same scope's bus. A journal shared by the
 * handlers records who ran and in what order.
 */
#include "framework/scope_helpers.h"
#include "framework/ui/base_screen_presenter.h"
#include "framework/ui/base_view.h"
#include "template/services/screen_show/pelmora_screen_show_services.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace apptemplate {
namespace {

// Two view and presenter pairs with no behaviour; the tests need them only as two distinct
// presenter types.
class ShopView : public framework::BaseView {};
class ShopPresenter : public framework::BaseScreenPresenter<ShopView> {
public:
    using BaseScreenPresenter::BaseScreenPresenter;
    SCREEN_INFO("ShopView")
    engine::Task<void> BindData() override { co_return; }
};
class BagView : public framework::BaseView {};
class BagPresenter : public framework::BaseScreenPresenter<BagView> {
public:
    using BaseScreenPresenter::BaseScreenPresenter;
    SCREEN_INFO("BagView")
    engine::Task<void> BindData() override { co_return; }
};

// Notes its own name in a shared journal when its presenter class is shown.
template <typename P>
class Noting : public PelmoraBaseScreenShow {
public:
    Noting(std::string name, std::shared_ptr<std::vector<std::string>> journal)
        : PelmoraBaseScreenShow(nullptr), name_(std::move(name)), journal_(std::move(journal)) {}
    // The type that decides which shown presenters this handler answers to.
    std::type_index ScreenPresenter() const override { return typeid(P); }
    void OnProcessScreenShow() override { journal_->push_back(name_); }

private:
    std::string name_;
    // Shared with the test and the other handlers, so one list shows the order across them.
    std::shared_ptr<std::vector<std::string>> journal_;
};

TEST(PelmoraScreenShowServices, EachShownPresenterRunsOnlyItsOwnHandlersInOrder) {
    auto journal = std::make_shared<std::vector<std::string>>();
    auto scope = framework::di::Scope::CreateRoot([&](framework::di::ContainerBuilder& b) {
        framework::testing::registerKernel(b);
        // The bag handler sits between the two shop handlers, so the test shows both that it is
        // skipped and that the shop handlers keep their order of registration.
        b.RegisterInstance<IPelmoraScreenShow>(std::make_shared<Noting<ShopPresenter>>("shop 1", journal));
        b.RegisterInstance<IPelmoraScreenShow>(std::make_shared<Noting<BagPresenter>>("bag", journal));
        b.RegisterInstance<IPelmoraScreenShow>(std::make_shared<Noting<ShopPresenter>>("shop 2", journal));
        RegisterPelmoraScreenShowServices(b);
    });
    // Has to come before the first Fire, so that the service is listening when the signals arrive.
    scope->Resolve<PelmoraScreenShowServices>()->Initialize();
    auto bus = scope->Resolve<framework::SignalBus>();
    auto shop = std::make_shared<ShopPresenter>(bus, nullptr);
    auto bag = std::make_shared<BagPresenter>(bus, nullptr);

    bus->Fire(framework::ScreenShowSignal{shop});
    EXPECT_EQ(*journal, (std::vector<std::string>{"shop 1", "shop 2"}));
    bus->Fire(framework::ScreenShowSignal{bag});
    // Only the last entry is checked, since the two shop entries are still in the journal.
    EXPECT_EQ(journal->back(), "bag");
    journal->clear();
    // A signal without a presenter must run no handler and must not fail.
    bus->Fire(framework::ScreenShowSignal{nullptr});
    EXPECT_TRUE(journal->empty());
}

TEST(PelmoraScreenShowServices, AShownPresenterWithoutHandlersDoesNothing) {
    auto scope = framework::di::Scope::CreateRoot([&](framework::di::ContainerBuilder& b) {
        framework::testing::registerKernel(b);
        // No handler is registered here, so the service must also resolve with an empty set of
        // them.
        RegisterPelmoraScreenShowServices(b);
    });
    scope->Resolve<PelmoraScreenShowServices>()->Initialize();
    auto bus = scope->Resolve<framework::SignalBus>();
    EXPECT_NO_THROW(bus->Fire(framework::ScreenShowSignal{std::make_shared<ShopPresenter>(bus, nullptr)}));
}

} // namespace
} // namespace apptemplate
