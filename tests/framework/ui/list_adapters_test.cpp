/*
 * Exercises the single-template and the mixed-template list adapters against a scrolling list
 * inside a test engine, checking which presenter serves which item as the list scrolls, resets or
 * is dragged. Presenters append their calls to a journal owned by the fixture, so a test can
 * compare the exact order of readying, binding and disposing. A typical test builds an adapter,
 * gives it templates, runs its asynchronous init to completion, steps one more frame and then
 * reads the journal and the cells. The journal pointer and the presenter counter are file-wide,
 * and the fixture resets both for each test.
 */
#include "framework/ui/base_ui_item_presenter.h"
#include "framework/ui/basic_list_adapter.h"
#include "framework/ui/multiple_templates_list_adapter.h"
#include "framework/ui/view_templates.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/framework/scope_helpers.h"
#include "tests/framework/test_scope.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace framework::testing {
namespace {

class RowView : public engine::CloneableComponent<RowView, TViewMono> {
public:
    std::string label;
};

struct RowModel {
    std::string name;
};

// Points at the current fixture's lines and is null between tests. Presenters write through it
// unchecked, so they may only be called while a fixture is alive.
std::vector<std::string>* journal = nullptr;
int presentersMade = 0;

// Writes every call, tagged with the presenter's own number, into the test's journal.
template <typename TModel>
class Recording : public BaseUIItemPresenter<RowView, TModel> {
public:
    // The counter is raised before it is read, so the first presenter of a test is number 1 and
    // presentersMade equals the newest id.
    explicit Recording(std::shared_ptr<IViewTemplates> t)
        : BaseUIItemPresenter<RowView, TModel>(std::move(t)), id(++presentersMade) {}
    void OnViewReady() override { note("ready"); }
    void Dispose() override { note("dispose"); }
    // The label and the journal entry are written before the hook runs, so onBind acts while the
    // adapter is still in the middle of this binding.
    void BindData(const TModel& model) override {
        this->View()->label = model.name;
        note("bind " + model.name);
        if (onBind) {
            onBind();
        }
    }
    void note(const std::string& what) { journal->push_back(std::to_string(id) + " " + what); }
    int id;
    std::function<void()> onBind;
};
using RowPresenter = Recording<RowModel>;

struct Models {
    static std::vector<RowModel> named(int count, const std::string& prefix = "m") {
        std::vector<RowModel> models;
        for (int i = 0; i < count; ++i) {
            models.push_back({prefix + std::to_string(i)});
        }
        return models;
    }
};

// A 300x250 list in a scene with its own scope; row templates are 100 high, with the view on an inactive child.
class ListAdapters : public ::testing::Test, public enginetest::UiFixture {
protected:
    ListAdapters() {
        journal = &lines;
        presentersMade = 0;
        engine.createObject("SceneScope").addComponent<TestScope>([](di::ContainerBuilder& b) {
            registerKernel(b);
            b.RegisterInstance<IViewTemplates>(std::make_shared<ViewTemplateRegistry>());
        });
    }
    ~ListAdapters() override { journal = nullptr; }

    // Builds an inactive root of the given height with RowView one level down, so the view has to
    // be looked up through the row's children.
    engine::GameObject& rowTemplate(const std::string& name, float height) {
        engine::GameObject& row = engine.createObject(name);
        row.addComponent<engine::RectTransform>().sizeDelta = {300, height};
        engine::GameObject& content = engine.createObject("content", &row);
        content.addComponent<RowView>();
        content.setActive(false);
        row.setActive(false);
        return row;
    }
    // A column template of a horizontal list: its width is what it sets, its height is the list's.
    engine::GameObject& columnTemplate(const std::string& name, float width) {
        engine::GameObject& column = rowTemplate(name, 300);
        column.getComponent<engine::RectTransform>()->sizeDelta = {width, 300};
        return column;
    }
    engine::GameObject& listObject() { return box("list", canvasObject, {0, 0}, {300, 250}, false); }
    template <typename TAdapter>
    TAdapter& makeAdapter() {
        auto& adapter = listObject().addComponent<TAdapter>();
        // With 100 units a row, the 250 high viewport covers rows 0 to 2 at offset zero, the last
        // one only half.
        adapter.List().cellSize = 100;
        return adapter;
    }
    // A 250 wide, 300 high list scrolling on x, with 100 wide columns; its image takes drags.
    template <typename TAdapter>
    TAdapter& makeHorizontalAdapter() {
        auto& adapter = box("list", canvasObject, {0, 0}, {250, 300}).addComponent<TAdapter>();
        adapter.List().orientation = engine::ScrollOrientation::Horizontal;
        adapter.List().cellSize = 100;
        return adapter;
    }
    // Steps at most ten frames, so a task that doesn't finish fails the test instead of hanging
    // it. get() then rethrows an error the task ended with. The assertion leaves only this helper;
    // the calling test goes on after it.
    template <typename T>
    void run(engine::Task<T> task) {
        for (int i = 0; i < 10 && !task.isCompleted(); ++i) {
            engine.step();
        }
        ASSERT_TRUE(task.isCompleted());
        task.get();
    }
    // The index must be one on screen, since cellAt gives null for others and the result is used
    // unchecked.
    static std::string labelAt(engine::ScrollList& list, int index) {
        return list.cellAt(index)->template getComponentInChildren<RowView>(true)->label;
    }
    std::vector<std::string> lines;
    // Built after the inherited engine whose scheduler it takes, and destroyed before it.
    engine::Scheduler::Scope schedulerScope{engine.scheduler()};
};

using RowList = BasicListAdapter<RowModel, RowView, RowPresenter>;

// Three rows of 100 cover the 250 high viewport, so only items 0 to 2 of the twenty are bound.
// Each presenter is readied once before its first binding, and asking for an index that was not
// bound throws.
TEST_F(ListAdapters, InitWaitsForTheListThenBindsEachVisibleRowThroughItsOwnPresenter) {
    auto& adapter = makeAdapter<RowList>();
    adapter.itemPrefab = &rowTemplate("Row", 100);
    auto init = adapter.InitItemAdapter(Models::named(20));
    EXPECT_FALSE(init.isCompleted()); // the list has not had its first pass
    run(std::move(init));
    engine.step();
    EXPECT_EQ(lines,
              (std::vector<std::string>{"1 ready", "1 bind m0", "2 ready", "2 bind m1", "3 ready", "3 bind m2"}));
    EXPECT_EQ(labelAt(adapter.List(), 2), "m2");
    EXPECT_EQ(adapter.GetPresenterAtIndex(1)->id, 2);
    EXPECT_THROW(adapter.GetPresenterAtIndex(5), std::out_of_range);
}

// At offset 500 the viewport spans 500 to 750, which is rows 5 to 7. The freed cells are reused
// from the last one backwards, so presenter 3 gets m5 and presenter 1 gets m7, with no new ready
// call.
TEST_F(ListAdapters, ScrollingDisposesAndRebindsTheRowsPresenterAndIndexesOutnumberPresenters) {
    auto& adapter = makeAdapter<RowList>();
    adapter.itemPrefab = &rowTemplate("Row", 100);
    run(adapter.InitItemAdapter(Models::named(20)));
    engine.step();
    lines.clear();
    adapter.List().setScrollOffset(500); // rows 5 to 7 take the three cells, a fourth is made for 7
    engine.step();
    EXPECT_EQ(lines,
              (std::vector<std::string>{"3 dispose", "3 bind m5", "2 dispose", "2 bind m6", "1 dispose", "1 bind m7"}));
    const auto presenters = adapter.GetPresenters();
    // Entries for rows that scrolled away stay in the index, so six indexes point at three
    // presenters, and indexes 0 and 7 both lead to presenter 1.
    EXPECT_EQ(presenters.size(), 6u); // indexes 0-2 and 5-7
    std::set<RowPresenter*> distinct;
    for (const auto& p : presenters) {
        distinct.insert(p.get());
    }
    EXPECT_EQ(distinct.size(), 3u);
    EXPECT_EQ(adapter.GetPresenterAtIndex(0), adapter.GetPresenterAtIndex(7));
}

TEST_F(ListAdapters, InitAgainResetsTheListAndRowsKeepTheirPresenters) {
    auto& adapter = makeAdapter<RowList>();
    adapter.itemPrefab = &rowTemplate("Row", 100);
    run(adapter.InitItemAdapter(Models::named(20)));
    engine.step();
    lines.clear();
    run(adapter.InitItemAdapter(Models::named(2, "n")));
    engine.step();
    // Presenter 3 has no row under the two new models: it is neither disposed nor rebound, and no
    // fourth presenter is made.
    EXPECT_EQ(lines, (std::vector<std::string>{"1 dispose", "1 bind n0", "2 dispose", "2 bind n1"}));
    EXPECT_EQ(adapter.List().cellAt(2), nullptr);
    EXPECT_EQ(presentersMade, 3);
}

TEST_F(ListAdapters, ForceUpdateRebindsVisibleRowsAndRefusesDuringAPass) {
    auto& adapter = makeAdapter<RowList>();
    adapter.itemPrefab = &rowTemplate("Row", 100);
    run(adapter.InitItemAdapter(Models::named(20)));
    engine.step();
    lines.clear();
    adapter.ForceUpdateFullVisibleItems();
    EXPECT_EQ(lines,
              (std::vector<std::string>{"1 dispose", "1 bind m0", "2 dispose", "2 bind m1", "3 dispose", "3 bind m2"}));
    std::string error;
    // The hook catches the error itself, so it doesn't escape into the list's own pass and the
    // text can be compared afterwards.
    adapter.GetPresenterAtIndex(0)->onBind = [&] {
        try {
            adapter.ForceUpdateFullVisibleItems();
        } catch (const engine::ScrollListError& e) {
            error = e.what();
        }
    };
    adapter.Models.add({"extra"}); // a new count rebinds every visible row in the next pass
    engine.step();
    EXPECT_EQ(error, "You shouldn't call ForceUpdateVisibleItems during a ComputeVisibilityForCurrentPosition, "
                     "UpdateViewsHolder or CreateViewsHolder");
}

TEST_F(ListAdapters, BindingOutsideTheModelsIsIgnored) {
    auto& adapter = makeAdapter<RowList>();
    adapter.itemPrefab = &rowTemplate("Row", 100);
    run(adapter.InitItemAdapter(Models::named(2)));
    engine.step();
    lines.clear();
    const MyListItemViewsHolder row = adapter.CreateViewsHolder(0);
    // Valid indexes are 0 and 1; these are one below, one past the end and far past it. Creating
    // the holder by hand writes nothing to the journal either, since lines was cleared before
    // that.
    for (int index : {-1, 2, 50}) {
        adapter.UpdateViewsHolder({row.root, index});
    }
    EXPECT_TRUE(lines.empty());
}

TEST_F(ListAdapters, GridCellsEachGetAPresenter) {
    auto& adapter = makeAdapter<BasicGridAdapter<RowModel, RowView, RowPresenter>>();
    adapter.List().columns = 2;
    adapter.itemPrefab = &rowTemplate("Cell", 100);
    run(adapter.InitItemAdapter(Models::named(5)));
    engine.step();
    EXPECT_EQ(presentersMade, 5); // three rows: 2 + 2 + 1 cells
    EXPECT_EQ(labelAt(adapter.List(), 3), "m3");
    // Item 3 is the second cell of the second row, and each cell is 300 / 2 wide, so it starts at
    // x 150.
    EXPECT_EQ(adapter.List().cellAt(3)->getComponent<engine::RectTransform>()->localRect().x, 150);
}

TEST_F(ListAdapters, AHorizontalListBindsItsVisibleColumnsAndRecyclesOnePresenterPerViewWhileDraggedOnX) {
    auto& adapter = makeHorizontalAdapter<RowList>();
    adapter.itemPrefab = &columnTemplate("Column", 100);
    run(adapter.InitItemAdapter(Models::named(20)));
    engine.step();
    EXPECT_EQ(lines,
              (std::vector<std::string>{"1 ready", "1 bind m0", "2 ready", "2 bind m1", "3 ready", "3 bind m2"}));
    EXPECT_EQ(adapter.List().cellAt(2)->getComponent<engine::RectTransform>()->localRect(),
              (engine::Rect{200, 0, 100, 300}));
    lines.clear();
    ui.pointerInput().down(0, {230, 150});
    ui.pointerInput().move(0, {30, 150}); // 200 to the left: items 2 to 4 in view
    ui.pointerInput().up(0, {30, 150});
    engine.step();
    EXPECT_FLOAT_EQ(adapter.List().scrollOffset(), 200);
    // Item 2 stays in view, so presenter 3 isn't touched; only the presenters of items 0 and 1
    // move on, to items 4 and 3.
    EXPECT_EQ(lines, (std::vector<std::string>{"2 dispose", "2 bind m3", "1 dispose", "1 bind m4"}));
    EXPECT_EQ(labelAt(adapter.List(), 4), "m4");
    EXPECT_EQ(adapter.List().cellAt(4)->getComponent<engine::RectTransform>()->localRect().x, 200);
    EXPECT_EQ(presentersMade, 3);
}

TEST_F(ListAdapters, AHorizontalGridFillsEachColumnBeforeTheNext) {
    auto& adapter = makeHorizontalAdapter<BasicGridAdapter<RowModel, RowView, RowPresenter>>();
    // On a horizontal list this counts the cells stacked in one column, each 300 / 2 = 150 high,
    // so item 3 sits second in column 1, at x 100 and y 150.
    adapter.List().columns = 2;
    adapter.itemPrefab = &columnTemplate("Cell", 100);
    run(adapter.InitItemAdapter(Models::named(7)));
    engine.step();
    EXPECT_EQ(presentersMade, 6); // three columns of two cover 250 units
    EXPECT_EQ(labelAt(adapter.List(), 3), "m3");
    EXPECT_EQ(adapter.List().cellAt(3)->getComponent<engine::RectTransform>()->localRect(),
              (engine::Rect{100, 150, 100, 150}));
}

// Models of the mixed list: the template and the presenter class each names.
class FirstPresenter : public Recording<RowModel> {
public:
    using Recording::Recording;
};
// Differs from FirstPresenter in type alone, which is enough to keep their rows apart when rows
// are reused.
class SecondPresenter : public Recording<RowModel> {
public:
    using Recording::Recording;
};
// Deriving from RowModel lets a mixed item go to the same BindData as a plain one.
class MixedModel : public RowModel, public MultipleTemplatesModel {
public:
    MixedModel(std::string n, std::string t, const PresenterTypeInfo& p) : RowModel{std::move(n)}, t_(t), p_(p) {}
    std::string TemplateName() const override { return t_; }
    const PresenterTypeInfo& PresenterType() const override { return p_; }

private:
    std::string t_;
    // A reference, so the type info must outlive each model that names it.
    const PresenterTypeInfo& p_;
};
using MixedList = MultipleTemplatesListAdapter<MixedModel, RowView, Recording<RowModel>>;

class MixedLists : public ListAdapters {
protected:
    MixedList& makeMixed() {
        auto& adapter = makeAdapter<MixedList>();
        adapter.Parameters.itemTemplates = {&rowTemplate("Tall", 150), &rowTemplate("Short", 50),
                                            &rowTemplate("Other", 50)};
        return adapter;
    }
    static std::shared_ptr<MixedModel> model(std::string name, std::string templateName, bool second = false) {
        return std::make_shared<MixedModel>(std::move(name), std::move(templateName),
                                            second ? PresenterTypeOf<SecondPresenter>()
                                                   : PresenterTypeOf<FirstPresenter>());
    }
};

// The heights 150, 50, 50 and 150 put the rows at 0, 150, 200 and 250. Unlike the single-template
// adapter, this one binds a presenter before it readies it.
TEST_F(MixedLists, RowsTakeTheirTemplatesHeightAndPresentersBelongToItems) {
    auto& adapter = makeMixed();
    run(adapter.InitItemAdapter({model("a", "Tall"), model("b", "Short"), model("c", "Short"), model("d", "Tall")}));
    engine.step();
    EXPECT_EQ(adapter.Parameters.ItemSizes.at("Tall"), 150);
    EXPECT_EQ(adapter.List().cellAt(2)->getComponent<engine::RectTransform>()->localRect(),
              (engine::Rect{0, 200, 300, 50}));
    EXPECT_EQ(adapter.List().cellAt(2)->name(), "Short");
    ASSERT_EQ(adapter.Presenters().size(), 3u); // d starts at 250, the viewport's bottom edge
    EXPECT_EQ(lines, (std::vector<std::string>{"1 bind a", "1 ready", "2 bind b", "2 ready", "3 bind c", "3 ready"}));
}

TEST_F(MixedLists, AHorizontalListTakesItsTemplatesWidths) {
    auto& adapter = makeHorizontalAdapter<MixedList>();
    adapter.Parameters.itemTemplates = {&columnTemplate("Wide", 150), &columnTemplate("Narrow", 50)};
    run(adapter.InitItemAdapter({model("a", "Wide"), model("b", "Narrow"), model("c", "Narrow"), model("d", "Wide")}));
    engine.step();
    // For a horizontal list the recorded size is the template's width, not its height of 300; the
    // four items add up to 400.
    EXPECT_EQ(adapter.Parameters.ItemSizes, (std::map<std::string, float>{{"Narrow", 50}, {"Wide", 150}}));
    ASSERT_NE(adapter.List().cellAt(2), nullptr);
    EXPECT_EQ(adapter.List().cellAt(2)->getComponent<engine::RectTransform>()->localRect(),
              (engine::Rect{200, 0, 50, 300}));
    EXPECT_EQ(adapter.List().cellAt(2)->name(), "Narrow");
    EXPECT_FLOAT_EQ(adapter.List().contentSize(), 400);
    ASSERT_EQ(adapter.Presenters().size(), 3u); // d starts at 250, the viewport's right edge
    EXPECT_EQ(labelAt(adapter.List(), 1), "b");
}

TEST_F(MixedLists, RowsOfOnePresenterClassAreSharedAcrossTemplatesAndReadyOncePerView) {
    auto& adapter = makeMixed();
    adapter.Parameters.templateControlsDefaultItemSize = false; // every row 100 high
    // Items b and e name the second class, the others the first. The scroll frees exactly one row
    // of each class, so the class alone decides which row d and e get.
    std::vector<std::shared_ptr<MixedModel>> models{model("a", "Tall"), model("b", "Tall", true), model("c", "Short"),
                                                    model("d", "Other"), model("e", "Short", true)};
    run(adapter.InitItemAdapter(models));
    engine.step();
    adapter.List().setScrollOffset(250); // items 2 to 4 in view; 0 and 1 freed
    engine.step();
    // d (first class, template "Other") takes a's row; e (second class) takes b's row.
    EXPECT_EQ(adapter.List().cellAt(3)->name(), "Tall");
    EXPECT_EQ(adapter.List().cellAt(4)->name(), "Tall");
    EXPECT_EQ(labelAt(adapter.List(), 4), "e");
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::string& l) { return l.ends_with("ready"); }),
              3); // three row views, each readied once
    lines.clear();
    adapter.List().setScrollOffset(0);
    engine.step();
    EXPECT_EQ(lines.front(), "1 dispose"); // item 0's presenter gets whichever row shows it
}

TEST_F(MixedLists, AFirstBindingFarDownKeepsThePresenterAtItsIndex) {
    auto& adapter = makeMixed();
    std::vector<std::shared_ptr<MixedModel>> models;
    for (int i = 0; i < 30; ++i) {
        models.push_back(model("m" + std::to_string(i), "Short"));
    }
    // Gives the list its first pass while it is still enabled, which init waits for.
    engine.step();
    adapter.List().setEnabled(false); // passes by hand from here, to scroll before the first binding
    run(adapter.InitItemAdapter(models));
    ASSERT_TRUE(adapter.Presenters().empty());
    adapter.List().setScrollOffset(1000); // items 20 to 24 in view
    adapter.List().refresh();
    // The collection reaches up to the highest bound index, 24, with null for items that have had
    // no binding.
    ASSERT_EQ(adapter.Presenters().size(), 25u);
    EXPECT_EQ(adapter.Presenters()[0], nullptr);
    EXPECT_EQ(adapter.Presenters()[20]->View()->label, "m20");
    adapter.List().setScrollOffset(0);
    adapter.List().refresh();
    EXPECT_EQ(labelAt(adapter.List(), 0), "m0");
    ASSERT_NE(adapter.Presenters()[0], nullptr);
    // Presenters belong to items here, so item 0 gets its own rather than taking over that of item
    // 20.
    EXPECT_NE(adapter.Presenters()[0], adapter.Presenters()[20]);
}

// The adapter is declared for SecondPresenter but the model names FirstPresenter, a sibling class.
// The mismatch shows only at binding; creating the row goes through.
TEST_F(MixedLists, APresenterClassOfTheWrongKindFailsTheBinding) {
    using Narrow = MultipleTemplatesListAdapter<MixedModel, RowView, SecondPresenter>;
    auto& adapter = makeAdapter<Narrow>();
    adapter.Parameters.itemTemplates = {&rowTemplate("Short", 50)};
    adapter.List().setEnabled(false); // bind by hand
    adapter.List().refresh();
    adapter.Models.resetItems({model("a", "Short")});
    const MyListItemViewsHolder row = adapter.CreateViewsHolder(0);
    EXPECT_THROW(adapter.UpdateViewsHolder(row), std::bad_cast);
}

} // namespace
} // namespace framework::testing
