/*
 * Tests the state kept by render components without drawing anything: blend shape weights, shared
 * materials, visibility, line points and the playing time of effects. Objects are made through an
 * engine, and only the effect test advances its frames, since the other results follow at once
 * from the setters.
 */
#include "engine/core/engine.h"
#include "engine/render/effect.h"
#include "engine/render/line_renderer.h"
#include "engine/render/renderer.h"
#include "engine/scene/game_object.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(RenderData, BlendShapeWeightsPerShapeAndOutOfRangeFails) {
    Engine engine;
    auto& face = engine.createObject("face").addComponent<SkinnedMeshRenderer>();
    face.setBlendShapeCount(5);
    for (int i = 0; i < face.blendShapeCount(); ++i) {
        // Only the last of the five shapes gets a weight, so an index that is off by one would
        // show up.
        face.setBlendShapeWeight(i, i == 4 ? 100.0f : 0.0f);
    }
    EXPECT_EQ(face.getBlendShapeWeight(4), 100.0f);
    EXPECT_EQ(face.getBlendShapeWeight(1), 0.0f);
    EXPECT_THROW(face.setBlendShapeWeight(5, 1.0f), std::out_of_range);
    EXPECT_THROW(face.getBlendShapeWeight(-1), std::out_of_range);
}

TEST(RenderData, RenderersShareMaterialsAndFollowTheirEnabledFlag) {
    Engine engine;
    GameObject& shelf = engine.createObject("shelf");
    auto& mesh = shelf.addComponent<MeshRenderer>();
    auto shine = std::make_shared<Material>("Shine");
    mesh.setMaterials({shine});
    GameObject& copy = engine.instantiate(shelf);
    // Set after the copy was made, so the copy can only see the value if both renderers hold the
    // same material.
    shine->setFloat("_ShineLocation", 0.5f);
    EXPECT_EQ(copy.getComponent<MeshRenderer>()->material()->getFloat("_ShineLocation"), 0.5f);
    EXPECT_TRUE(mesh.isVisible());
    mesh.setEnabled(false);
    EXPECT_FALSE(mesh.isVisible());
    mesh.setEnabled(true);
    // Visibility needs both flags. The component is enabled again first, so that the inactive
    // object alone explains the result.
    shelf.setActive(false);
    EXPECT_FALSE(mesh.isVisible());
}

TEST(RenderData, LineRendererKeepsItsPoints) {
    Engine engine;
    auto& line = engine.createObject("guide").addComponent<LineRenderer>();
    line.setPositionCount(2);
    line.setPosition(1, {1, 2, 3});
    // Points that were added but not set yet lie at the origin.
    EXPECT_EQ(line.getPosition(0), Vector3(0.0f));
    EXPECT_EQ(line.getPosition(1), Vector3(1, 2, 3));
    EXPECT_THROW(line.setPosition(2, {}), std::out_of_range);
    line.setPositionCount(1);
    EXPECT_EQ(line.positionCount(), 1);
}

TEST(RenderData, EffectPlaysForItsDurationAndStopsWhenHidden) {
    Engine engine;
    GameObject& object = engine.createObject("VFX_Food_Glow");
    auto& effect = object.addComponent<ParticleEffect>();
    effect.duration = 0.5;
    EXPECT_TRUE(effect.isPlaying());
    // After 29 frames the half second is not over, and the 30th ends it, which fits a step of 1/60
    // second: 30 / 60 = 0.5.
    engine.runFrames(29);
    EXPECT_TRUE(effect.isPlaying());
    engine.step();
    EXPECT_FALSE(effect.isPlaying());
    effect.loop = true;
    effect.play();
    engine.runFrames(120);
    EXPECT_TRUE(effect.isPlaying());
    object.setActive(false);
    EXPECT_FALSE(effect.isPlaying());
    // The start on being added counts as the first play and the explicit call as the second;
    // looping adds none.
    EXPECT_EQ(effect.playCount(), 2);
}

} // namespace
} // namespace engine
