/*
 * Checks how pointer input finds its target and which events follow, along with button state, draw
 * order and UI automation. Most tests lay out boxes and attach a Probe to some of them, and all
 * probes of a test write to one shared log. Pointer actions are queued on the UiSystem and handled
 * in order by the next engine step, after which the log is compared as a whole, so the order of
 * events across objects is checked too. Others ask the UiSystem directly for a raycast or the draw
 * list.
 */
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/pointer_events.h"
#include "tests/engine/ui/ui_fixture.h"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace engine {
namespace {

// Logs every pointer event it gets as "label:event".
class Probe : public Component,
              public IPointerDownHandler,
              public IPointerUpHandler,
              public IPointerClickHandler,
              public IPointerEnterHandler,
              public IPointerExitHandler,
              public IBeginDragHandler,
              public IDragHandler,
              public IEndDragHandler {
public:
    // The log is held by reference and belongs to the test, so several probes can record into the
    // same sequence.
    Probe(std::vector<std::string>& log, std::string label) : log_(log), label_(std::move(label)) {}
    void onPointerDown(const PointerEventData&) override { add("down"); }
    void onPointerUp(const PointerEventData&) override { add("up"); }
    // Logs before it throws, so the log shows that the click arrived even when the handler fails.
    void onPointerClick(const PointerEventData&) override {
        add("click");
        if (throwOnClick) {
            throw std::runtime_error("click failed");
        }
    }
    void onPointerEnter(const PointerEventData&) override { add("enter"); }
    void onPointerExit(const PointerEventData&) override { add("exit"); }
    void onBeginDrag(const PointerEventData&) override { add("begin"); }
    // Records only the vertical part of the movement, cut to a whole number: a purely sideways
    // drag reads "drag0".
    void onDrag(const PointerEventData& e) override { add("drag" + std::to_string(static_cast<int>(e.delta.y))); }
    void onEndDrag(const PointerEventData&) override { add("end"); }
    bool throwOnClick = false;

private:
    void add(const std::string& what) { log_.push_back(label_ + ":" + what); }
    std::vector<std::string>& log_;
    std::string label_;
};

class PointerEvents : public ::testing::Test, public enginetest::UiFixture {
protected:
    Probe& probe(GameObject& o, const std::string& label) { return o.addComponent<Probe>(log, label); }
    void tap(Vector2 at) {
        ui.pointerInput().down(0, at);
        ui.pointerInput().up(0, at);
        engine.step();
    }
    // Hands over the log and leaves it empty, so each check sees only the events since the last
    // one.
    std::vector<std::string> taken() { return std::exchange(log, {}); }
    std::vector<std::string> log;
};

TEST_F(PointerEvents, LaterSiblingIsOnTopAndTakesThePress) {
    GameObject& under = box("under", canvasObject, {0, 0}, {100, 100});
    GameObject& over = box("over", canvasObject, {50, 50}, {100, 100});
    probe(under, "under");
    probe(over, "over");
    // Both boxes cover this point: one spans 0 to 100, the other 50 to 150.
    tap({75, 75});
    EXPECT_EQ(taken(), (std::vector<std::string>{"over:enter", "over:down", "over:up", "over:click"}));
    // Only the lower box is here. The other was still hovered after the release, so its exit comes
    // first, before the new enter.
    tap({25, 25});
    EXPECT_EQ(taken(), (std::vector<std::string>{"over:exit", "under:enter", "under:down", "under:up", "under:click"}));
}

TEST_F(PointerEvents, HigherSortOrderCanvasWinsOverHierarchy) {
    GameObject& otherCanvas = engine.createObject("Front");
    otherCanvas.addComponent<RectTransform>();
    otherCanvas.addComponent<Canvas>().sortOrder = 5;
    GameObject& front = box("front", otherCanvas, {0, 0}, {100, 100});
    GameObject& back = box("back", canvasObject, {0, 0}, {100, 100});
    probe(front, "front");
    probe(back, "back");
    EXPECT_EQ(ui.raycast({50, 50}), &front);
    // The sort order is read at each raycast, so the change counts without a step or a rebuild.
    canvas->sortOrder = 10;
    EXPECT_EQ(ui.raycast({50, 50}), &back);
}

TEST_F(PointerEvents, RaycastSkipsWhatDoesNotBlock) {
    GameObject& target = box("target", canvasObject, {0, 0}, {100, 100});
    GameObject& cover = box("cover", canvasObject, {0, 0}, {100, 100});
    // Each case makes the cover let the ray through and then restores it. The actions capture
    // local objects, which is why they are std::function and not plain function pointers.
    struct Case {
        const char* what;
        std::function<void()> apply;
        std::function<void()> undo;
    };
    auto& image = *cover.getComponent<Image>();
    // The groups are removed with destroyImmediate because the next round casts a ray without an
    // engine step in between.
    const Case cases[] = {
        {"not a raycast target", [&] { image.raycastTarget = false; }, [&] { image.raycastTarget = true; }},
        {"group does not block", [&] { cover.addComponent<CanvasGroup>().blocksRaycasts = false; },
         [&] { engine.destroyImmediate(*cover.getComponent<CanvasGroup>()); }},
        {"parent group does not block", [&] { canvasObject.addComponent<CanvasGroup>().blocksRaycasts = false; },
         [&] { engine.destroyImmediate(*canvasObject.getComponent<CanvasGroup>()); }},
        {"inactive", [&] { cover.setActive(false); }, [&] { cover.setActive(true); }},
        {"graphic disabled", [&] { image.setEnabled(false); }, [&] { image.setEnabled(true); }},
    };
    for (const auto& c : cases) {
        // Must hit the cover again, which also proves that the case before was undone completely.
        ASSERT_EQ(ui.raycast({50, 50}), &cover) << c.what;
        c.apply();
        GameObject* hit = ui.raycast({50, 50});
        // A group on the canvas object applies to both boxes, so there is no target left to fall
        // through to. The other cases affect the cover alone.
        if (std::string(c.what) == "parent group does not block") {
            EXPECT_EQ(hit, nullptr) << c.what;
        } else {
            EXPECT_EQ(hit, &target) << c.what;
        }
        c.undo();
    }
}

TEST_F(PointerEvents, HandlerOnAParentReceivesEventsOfAChildGraphic) {
    GameObject& button = box("button", canvasObject, {0, 0}, {100, 100});
    // The label is the graphic on top and takes the hit, but it has no handler, so the events go
    // up to its parent.
    box("label", button, {0, 0}, {100, 100});
    probe(button, "button");
    tap({50, 50});
    EXPECT_EQ(taken(), (std::vector<std::string>{"button:enter", "button:down", "button:up", "button:click"}));
}

TEST_F(PointerEvents, ReleaseElsewhereGivesUpButNoClick) {
    GameObject& a = box("a", canvasObject, {0, 0}, {100, 100});
    // This box has no probe, so entering it leaves nothing in the log.
    box("b", canvasObject, {200, 0}, {100, 100});
    probe(a, "a");
    ui.pointerInput().down(0, {50, 50});
    engine.step();
    // The release far away first drags the pressed object there.
    ui.pointerInput().up(0, {250, 50});
    // The pointer moved 200 across and 0 down, hence "drag0". The pressed object still gets the
    // release and the end of the drag, but no click, since the pointer is no longer over it.
    engine.step();
    EXPECT_EQ(taken(),
              (std::vector<std::string>{"a:enter", "a:down", "a:exit", "a:begin", "a:drag0", "a:up", "a:end"}));
}

TEST_F(PointerEvents, MovingPastTheThresholdDragsAndSuppressesTheClick) {
    GameObject& a = box("a", canvasObject, {0, 0}, {500, 500});
    probe(a, "a");
    ui.pointerInput().down(0, {100, 100});
    ui.pointerInput().move(0, {100, 105}); // under the threshold
    engine.step();
    EXPECT_EQ(taken(), (std::vector<std::string>{"a:enter", "a:down"}));
    // The first drag reports the distance from the press point, 120 - 100 = 20, so the 5 moved
    // under the threshold are included. The second reports 130 - 120 = 10.
    ui.pointerInput().move(0, {100, 120});
    ui.pointerInput().move(0, {100, 130});
    // Released over the same object it was pressed on, yet there is no click, because a drag had
    // begun.
    ui.pointerInput().up(0, {100, 130});
    engine.step();
    EXPECT_EQ(taken(), (std::vector<std::string>{"a:begin", "a:drag20", "a:drag10", "a:up", "a:end"}));
}

TEST_F(PointerEvents, PointersAreTrackedSeparately) {
    GameObject& a = box("a", canvasObject, {0, 0}, {100, 100});
    GameObject& b = box("b", canvasObject, {200, 0}, {100, 100});
    probe(a, "a");
    probe(b, "b");
    ui.pointerInput().down(1, {50, 50});
    // The second pointer's press neither ends the hover of the first nor cancels its press, so the
    // first still clicks.
    ui.pointerInput().down(2, {250, 50});
    ui.pointerInput().up(1, {50, 50});
    engine.step();
    EXPECT_EQ(taken(), (std::vector<std::string>{"a:enter", "a:down", "b:enter", "b:down", "a:up", "a:click"}));
}

TEST_F(PointerEvents, ThrowingHandlerIsLoggedAndLaterEventsStillArrive) {
    GameObject& a = box("a", canvasObject, {0, 0}, {100, 100});
    probe(a, "a").throwOnClick = true;
    ui.pointerInput().down(0, {50, 50});
    ui.pointerInput().up(0, {50, 50});
    // Queued behind the click that throws and handled in the same step, so it shows that one
    // failing handler does not lose the rest of the queue. The pointer has not left, so there is
    // no second enter.
    ui.pointerInput().down(0, {50, 50});
    EXPECT_NO_THROW(engine.step());
    EXPECT_EQ(taken(), (std::vector<std::string>{"a:enter", "a:down", "a:up", "a:click", "a:down"}));
}

TEST_F(PointerEvents, ButtonClicksOnlyWhenInteractable) {
    GameObject& o = box("button", canvasObject, {0, 0}, {100, 100});
    auto& button = o.addComponent<Button>();
    int clicks = 0;
    auto c = button.onClick.subscribe([&] { ++clicks; });
    tap({50, 50});
    EXPECT_EQ(clicks, 1);
    button.interactable = false;
    tap({50, 50});
    // The button's own flag is restored first, so the last tap is refused because of the canvas
    // group alone.
    button.interactable = true;
    canvasObject.addComponent<CanvasGroup>().interactable = false;
    tap({50, 50});
    EXPECT_EQ(clicks, 1);
}

TEST_F(PointerEvents, ButtonIsPressedBetweenDownAndUp) {
    GameObject& o = box("button", canvasObject, {0, 0}, {100, 100});
    auto& button = o.addComponent<Button>();
    ui.pointerInput().down(0, {50, 50});
    // The press is handled in a step of its own, so the pressed state can be seen before the
    // release is queued.
    engine.step();
    EXPECT_TRUE(button.isPressed());
    ui.pointerInput().up(0, {50, 50});
    engine.step();
    EXPECT_FALSE(button.isPressed());
}

TEST_F(PointerEvents, DrawListIsBottomFirstWithGroupAlpha) {
    GameObject& otherCanvas = engine.createObject("Front");
    otherCanvas.addComponent<RectTransform>();
    otherCanvas.addComponent<Canvas>().sortOrder = 1;
    // Created before the other boxes but drawn last, because its canvas has the higher sort order.
    GameObject& top = box("top", otherCanvas, {0, 0}, {10, 10});
    GameObject& a = box("a", canvasObject, {0, 0}, {10, 10});
    GameObject& a1 = box("a1", a, {1, 1}, {5, 5});
    // The group's alpha applies to its own object and its children: the box goes from 1 to 0.5,
    // and the child's own 0.5 becomes 0.5 * 0.5 = 0.25.
    a.addComponent<CanvasGroup>().alpha = 0.5f;
    a1.getComponent<Image>()->color = Color{1, 0, 0, 0.5f};
    // A second graphic on the same object makes an item of its own, drawn after the image, which
    // brings the list to four.
    a1.addComponent<Text>().text = "hi";
    const auto items = ui.drawList();
    ASSERT_EQ(items.size(), 4u);
    EXPECT_EQ(&items[0].graphic->gameObject(), &a);
    EXPECT_FLOAT_EQ(items[0].color.a, 0.5f);
    EXPECT_EQ(&items[1].graphic->gameObject(), &a1);
    EXPECT_FLOAT_EQ(items[1].color.a, 0.25f);
    EXPECT_EQ(items[1].rect, (Rect{1, 1, 5, 5}));
    EXPECT_NE(dynamic_cast<const Text*>(items[2].graphic), nullptr);
    EXPECT_EQ(&items[3].graphic->gameObject(), &top);
}

TEST_F(PointerEvents, AutomationFindsByPathOrNameAndRefusesCoveredWidgets) {
    GameObject& panel = box("Panel", canvasObject, {0, 0}, {400, 400}, false);
    GameObject& play = box("Play", panel, {0, 0}, {100, 100});
    auto& button = play.addComponent<Button>();
    int clicks = 0;
    auto c = button.onClick.subscribe([&] { ++clicks; });
    EXPECT_EQ(automation.find("Canvas/Panel/Play"), &play);
    EXPECT_EQ(automation.find("Play"), &play);
    // The click has taken effect by the time the call returns, so the count can be read without a
    // step.
    EXPECT_TRUE(automation.click("Canvas/Panel/Play"));
    EXPECT_EQ(clicks, 1);
    // Lies over the button as a later sibling of its panel. Automation must refuse what a real
    // pointer could not reach, and it reports a missing widget by returning false as well.
    box("Cover", canvasObject, {0, 0}, {400, 400});
    EXPECT_FALSE(automation.click("Play"));
    EXPECT_FALSE(automation.click("Missing"));
    EXPECT_EQ(clicks, 1);
}

} // namespace
} // namespace engine
