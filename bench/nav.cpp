// A frame of 100 navigation agents in a 40 x 40 m room with tables in the way, all steering round each other,
// through the scene's components as the game runs them. Each agent walks to one of four corners and, on arrival,
// to the next, so the crowd keeps crossing itself. The second case is the same crowd without avoidance.
#include "engine/core/engine.h"
#include "engine/navigation/nav_mesh_agent.h"
#include "engine/navigation/nav_mesh_geometry.h"
#include "engine/navigation/nav_mesh_system.h"
#include "engine/scene/game_object.h"

#include <array>
#include <benchmark/benchmark.h>
#include <vector>

namespace {

using namespace engine;

constexpr int kAgents = 100;
constexpr std::array<Vector3, 4> kCorners{
    {{-16.0f, 0.0f, -16.0f}, {16.0f, 0.0f, -16.0f}, {16.0f, 0.0f, 16.0f}, {-16.0f, 0.0f, 16.0f}}};

void addGeometry(Engine& engine, Vector3 position, Vector3 size, const char* area) {
    GameObject& o = engine.createObject("geometry");
    o.transform().setPosition(position);
    auto& geometry = o.addComponent<NavMeshGeometry>();
    geometry.setBox({0.0f, 0.0f, 0.0f}, size);
    geometry.setArea(area);
}

void AgentsFrame(benchmark::State& state, ObstacleAvoidanceType avoidance) {
    Engine engine;
    addGeometry(engine, {0.0f, -0.05f, 0.0f}, {40.0f, 0.1f, 40.0f}, "Walkable");
    for (int i = 0; i < 9; ++i) {
        addGeometry(engine,
                    {-10.0f + 10.0f * static_cast<float>(i % 3), 0.4f, -10.0f + 10.0f * static_cast<float>(i / 3)},
                    {2.0f, 0.8f, 2.0f}, "Not Walkable");
    }
    NavMeshSystem::of(engine).build();
    std::vector<NavMeshAgent*> agents;
    std::vector<int> target(kAgents);
    for (int i = 0; i < kAgents; ++i) {
        GameObject& o = engine.createObject("agent");
        o.transform().setPosition({-18.0f + 0.36f * static_cast<float>(i), 0.0f, (i % 2) ? -18.0f : 18.0f});
        auto& agent = o.addComponent<NavMeshAgent>();
        agent.setSpeed(3.5f);
        agent.setRadius(0.3f);
        agent.setObstacleAvoidanceType(avoidance);
        agents.push_back(&agent);
        target[static_cast<std::size_t>(i)] = i % 4;
    }
    engine.step();
    for (int i = 0; i < kAgents; ++i) {
        agents[static_cast<std::size_t>(i)]->setDestination(kCorners[static_cast<std::size_t>(i % 4)]);
    }
    for (auto _ : state) {
        for (std::size_t i = 0; i < agents.size(); ++i) {
            NavMeshAgent& agent = *agents[i];
            if (!agent.pathPending() && agent.remainingDistance() <= 1.0f) {
                target[i] = (target[i] + 1) % 4;
                agent.setDestination(kCorners[static_cast<std::size_t>(target[i])]);
            }
        }
        engine.step();
    }
    state.counters["agents"] = kAgents;
}

void HundredAgentsWithAvoidance(benchmark::State& state) {
    AgentsFrame(state, ObstacleAvoidanceType::HighQualityObstacleAvoidance);
}
BENCHMARK(HundredAgentsWithAvoidance)->Unit(benchmark::kMicrosecond);

void HundredAgentsWithoutAvoidance(benchmark::State& state) {
    AgentsFrame(state, ObstacleAvoidanceType::NoObstacleAvoidance);
}
BENCHMARK(HundredAgentsWithoutAvoidance)->Unit(benchmark::kMicrosecond);

} // namespace
