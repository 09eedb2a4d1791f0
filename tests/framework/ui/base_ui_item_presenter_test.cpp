/*
 * Builds item presenters and checks where their views come from: a registered template, an
 * existing view, a world position or a copy of an object. The fixture registers a "ModeItem"
 * template that counts its builds and can leave out the view component. Tests create a presenter
 * through the container or directly, give it a view, bind a model and then look at the resulting
 * objects. A presenter that already has a view keeps it.
 */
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
    // Uses the view without a check, so a view must be set before a model is bound.
    void BindData(const ModeItemModel& model) override { View()->label = model.name; }
};

class ItemPresenterTest : public ScreenFixture {
protected:
    ItemPresenterTest() {
        // The key has to equal the view's class name, because the presenter derives its template
        // path from that type.
        templates->Register("ModeItem", [this](engine::GameObject& parent) -> engine::GameObject& {
            ++cellsBuilt;
            engine::GameObject& o = engine.createObject("ModeItem", &parent);
            // Leaving the component out imitates a template that lacks its view, for the failure
            // test.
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

// The variable is passed by reference: the first call fills it, and the second finds it set and
// just binds the new model to the same presenter.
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
    // Destruction takes effect as the engine advances, so the half-built object is looked for
    // after a step.
    engine.step();
    EXPECT_EQ(show.findChild("ModeItem"), nullptr);
}

TEST_F(ItemPresenterTest, AViewAtAWorldPositionHasNoParentAndATemplateCopyGoesUnderItsParent) {
    auto item = container()->Instantiate<ModeItemPresenter>();
    // Without a parent the template is still built under a temporary holder, from which the view
    // must be detached before the holder is destroyed.
    run(item->SetView(engine, engine::Vector3{1, 2, 3}));
    ASSERT_NE(item->View(), nullptr);
    EXPECT_EQ(item->View()->gameObject().parent(), nullptr);
    EXPECT_EQ(item->View()->transform().position(), (engine::Vector3{1, 2, 3}));
    engine.step(); // the short-lived holder goes; the view stays
    EXPECT_NE(item->View(), nullptr);

    // The copy needs a component that can be cloned, which this base provides for the derived
    // type.
    struct Copyable : engine::CloneableComponent<Copyable, TViewMono> {};
    struct CopyPresenter : BaseUIItemPresenter<Copyable> {
        using BaseUIItemPresenter::BaseUIItemPresenter;
    };
    engine::GameObject& original = engine.createObject("Original");
    original.addComponent<Copyable>();
    CopyPresenter copy(templates);
    copy.SetView(original, show);
    ASSERT_NE(copy.View(), nullptr);
    EXPECT_EQ(copy.View()->gameObject().parent(), &show);
    // The presenter must own a copy under show, not take over the object it was given.
    EXPECT_NE(&copy.View()->gameObject(), &original);
    engine::GameObject* first = &copy.View()->gameObject();
    copy.SetView(original, show); // a view is set: nothing more is made
    EXPECT_EQ(&copy.View()->gameObject(), first);
}

// The calls go through the interface, so code that knows just the view and model types can fill a
// cell.
TEST_F(ItemPresenterTest, TheTwoParameterInterfaceDrivesTheCell) {
    auto item = container()->Instantiate<ModeItemPresenter>();
    IUIItemPresenter<ModeItem, ModeItemModel>& cell = *item;
    run(cell.SetView(show));
    cell.BindData(ModeItemModel{"Dog"});
    EXPECT_EQ(item->View()->label, "Dog");
    std::vector<std::shared_ptr<ModeItemPresenter>> list;
    ExtensionMethod::Add(list, container()->Instantiate<ModeItemPresenter>(), show, ModeItemModel{"Rat"});
    EXPECT_EQ(list.size(), 1u); // the registry's views exist at once, so it is appended in the call
    EXPECT_EQ(list[0]->View()->label, "Rat");
}

} // namespace
} // namespace framework::testing
