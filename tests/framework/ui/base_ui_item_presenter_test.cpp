#include "framework/ui/base_ui_item_presenter.h"
#include "tests/framework/ui/screen_fixture.h"

namespace framework::testing {
namespace {

class ModeItem : public TViewMono {
public:
    std::string label;
};

struct ModeItemModel {
    std::string name;
};

class ModeItemPresenter : public BaseUIItemPresenter<ModeItem, ModeItemModel> {
public:
    using BaseUIItemPresenter::BaseUIItemPresenter;
    void BindData(const ModeItemModel& model) override { View()->label = model.name; }
};

class ItemPresenterTest : public ScreenFixture {
protected:
    ItemPresenterTest() {
        templates->Register("ModeItem", [this](engine::GameObject& parent) -> engine::GameObject& {
            ++cellsBuilt;
            engine::GameObject& o = engine.createObject("ModeItem", &parent);
            if (withView) {
                o.addComponent<ModeItem>();
            }
            return o;
        });
    }
    std::shared_ptr<IDependencyContainer> container() { return app->Resolve<IDependencyContainer>(); }
    int cellsBuilt = 0;
    bool withView = true;
};

TEST_F(ItemPresenterTest, BuildsItsViewFromTheTemplateNamedAfterTheViewOnce) {
    auto item =
        run(ExtensionMethod::InstantiateUIPresenter<ModeItemPresenter>(*container(), show, ModeItemModel{"Chef"}));
    EXPECT_EQ(item->TemplatePath(), "ModeItem");
    EXPECT_EQ(item->View()->label, "Chef");
    EXPECT_EQ(item->View()->gameObject().parent(), &show);
    run(item->SetView(show)); // already has a view
    EXPECT_EQ(cellsBuilt, 1);
    item->SetActiveView(false);
    EXPECT_FALSE(item->View()->gameObject().activeSelf());
}

TEST_F(ItemPresenterTest, ReusesThePresenterVariableAndOnlyRebinds) {
    engine::GameObject& cell = engine.createObject("cell", &show);
    auto& view = cell.addComponent<ModeItem>();
    std::shared_ptr<ModeItemPresenter> presenter;
    ExtensionMethod::InstantiateUIPresenter(*container(), presenter, &view, ModeItemModel{"A"});
    auto first = presenter;
    ExtensionMethod::InstantiateUIPresenter(*container(), presenter, &view, ModeItemModel{"B"});
    EXPECT_EQ(presenter, first);
    EXPECT_EQ(view.label, "B");
}

TEST_F(ItemPresenterTest, TemplateWithoutTheViewFailsAndLeavesNoStrayObject) {
    withView = false;
    auto presenter = app->Instantiate<ModeItemPresenter>();
    EXPECT_THROW(run(presenter->SetView(show)), std::logic_error);
    EXPECT_EQ(presenter->View(), nullptr);
    engine.step();
    EXPECT_EQ(show.findChild("ModeItem"), nullptr);
}

} // namespace
} // namespace framework::testing
