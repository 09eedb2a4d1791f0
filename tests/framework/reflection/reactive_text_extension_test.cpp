/*
 * Binds reactive properties to text components and checks what the label shows. Subscribing writes
 * the current value straight away, each later change overwrites it, and disconnecting ends the
 * link. The other tests cover how numbers and booleans are turned into text and what happens when
 * the text component is destroyed before its subscription.
 */
#include "engine/core/engine.h"
#include "engine/scene/game_object.h"
#include "framework/reflection/reactive_text_extension.h"

#include <gtest/gtest.h>
#include <string>

namespace framework {
namespace {

class ReactiveText : public ::testing::Test {
protected:
    engine::Engine engine;
    // The label is created from engine, so engine has to be declared first.
    engine::Text& label = engine.createObject("Label").addComponent<engine::Text>();
};

TEST_F(ReactiveText, TheTextShowsTheCurrentValueAtOnceThenEveryChangeUntilTheSubscriptionGoes) {
    engine::ReactiveProperty<std::string> name{std::string("Rat")};
    auto subscription = ReactiveTextExtension::SubscribeToText(name, label);
    EXPECT_EQ(label.text, "Rat");
    name = "Chef";
    EXPECT_EQ(label.text, "Chef");
    subscription.disconnect();
    name = "Dog";
    // Disconnecting stops further updates but does not clear the label, which keeps the last text
    // it received.
    EXPECT_EQ(label.text, "Chef");
}

TEST_F(ReactiveText, ValuesShowInTheirTextForm) {
    engine::ReactiveProperty<int> coins{-12};
    engine::ReactiveProperty<float> volume{0.1f};
    engine::ReactiveProperty<double> big{1.5e20};
    // Booleans are shown with a capital letter, unlike the "true" and "false" that C++ streams
    // print with boolalpha.
    engine::ReactiveProperty<bool> muted{true};
    engine::Text& other = engine.createObject("Other").addComponent<engine::Text>();
    engine::Text& third = engine.createObject("Third").addComponent<engine::Text>();
    engine::Text& fourth = engine.createObject("Fourth").addComponent<engine::Text>();
    auto a = ReactiveTextExtension::SubscribeToText(coins, label);
    auto b = ReactiveTextExtension::SubscribeToText(volume, other);
    auto c = ReactiveTextExtension::SubscribeToText(big, third);
    auto d = ReactiveTextExtension::SubscribeToText(muted, fourth);
    EXPECT_EQ(label.text, "-12");
    EXPECT_EQ(other.text, "0.1") << "the shortest form, not 0.100000001";
    EXPECT_EQ(third.text, "1.5e+20");
    EXPECT_EQ(fourth.text, "True");
    muted = false;
    EXPECT_EQ(fourth.text, "False");
}

TEST_F(ReactiveText, ADestroyedTextIsLeftAlone) {
    engine::ReactiveProperty<int> coins{1};
    // The subscription is kept alive on purpose, so the later change still reaches a subscriber
    // whose text is gone.
    auto subscription = ReactiveTextExtension::SubscribeToText(coins, label);
    engine.destroy(label.gameObject());
    engine.step();
    coins = 2; // must not write into the gone component
    // Getting this far is the result. The label reference no longer refers to a live component, so
    // its text cannot be checked.
    SUCCEED();
}

} // namespace
} // namespace framework
