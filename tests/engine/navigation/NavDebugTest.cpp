/*
 * Bakes a 400 m square terrain of sine waves, sends one agent about 300 m across it and prints the
 * bake time, polygon count and end position.
 */
#include <gtest/gtest.h>
#include <chrono>
#include <cmath>
#include <cstdio>
#include "engine/navigation/NavMeshData.h"
#include "tests/engine/navigation/NavigationTestScene.h"
namespace engine { namespace {
using testing::NavigationTestScene;
TEST(NavDebug, BigTerrain) {
  NavigationTestScene scene;
  // 401 samples 1 m apart cover x and z from -200 to 200; heights stay within 2 m of zero.
  NavigationTestScene::Terrain({-200, 0, -200}, 401, 401, 1.0f, [](float x) { return 2.0f * std::sin(x * 0.05f); });
  auto t0 = std::chrono::steady_clock::now();
  scene.Bake();
  auto ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  // A polygon count of -1 means the bake left no mesh.
  printf("bake %.0f ms polys %d\n", ms, scene.Navigation().Mesh() ? scene.Navigation().Mesh()->PolygonCount() : -1);
  NavMeshAgent& agent = NavigationTestScene::Agent({-150, 0, 0});
  agent.SetDestination({150, 0, 10});
  scene.Frames(1);
  bool ok = scene.RunUntil([&] { return NavigationTestScene::Arrived(agent); }, 120.0f);
  auto p = agent.GetTransform().GetPosition();
  printf("arrived %d at %.1f %.2f %.1f\n", ok, p.x, p.y, p.z);
}
}}
