// The outline's data side, the same headless and windowed: which meshes it draws around and how
// thick its band is on a given screen.

#include "engine/render/Outline.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "tests/support/TestEngine.h"

namespace engine {
namespace {

// Without a mesh the part still has its filter and renderer, so the empty case differs from the
// others in nothing but the mesh.
GameObject& Part(const char* name, GameObject& parent, bool withMesh = true) {
    GameObject& part = GameObject::Create(name);
    part.GetTransform().SetParent(&parent.GetTransform(), false);
    auto& filter = part.AddComponent<MeshFilter>();
    if (withMesh) {
        filter.SetMesh(PrimitiveMeshes::Box(glm::vec3(1.0f)));
    }
    part.AddComponent<MeshRenderer>();
    return part;
}

// Keeps the order in which CollectParts delivers, so comparisons against these lists check order
// as well as membership: a parent comes before its child.
std::vector<const GameObject*> Parts(const Outline& outline) {
    std::vector<MeshRenderer*> parts;
    outline.CollectParts(parts);
    std::vector<const GameObject*> objects;
    for (const MeshRenderer* part : parts) {
        objects.push_back(&part->GetGameObject());
    }
    return objects;
}

TEST(Outline, GoesAroundTheMeshesDrawnNowUnderItsObject) {
    testing::TestEngine engine;
    GameObject& vehicle = GameObject::Create("Vehicle");
    auto& outline = vehicle.AddComponent<Outline>();
    GameObject& body = GameObject::Create("Body");
    body.GetTransform().SetParent(&vehicle.GetTransform(), false);
    GameObject& near = Part("LOD0", body);
    // The turret hangs below LOD0 rather than beside it, so it must drop out when that level is
    // switched off although its own state never changes.
    GameObject& turret = Part("Turret", near);
    GameObject& far = Part("LOD1", body);
    far.SetActive(false);
    GameObject& switchedOff = Part("Hidden", vehicle);
    // Only the renderer is disabled here while the object stays active, a different case from
    // LOD1, whose whole object is inactive.
    switchedOff.GetComponent<MeshRenderer>()->SetEnabled(false);
    Part("Empty", vehicle, false);

    EXPECT_EQ(Parts(outline), (std::vector<const GameObject*>{&near, &turret}))
        << "the shown level with its child mesh; hidden, switched-off and meshless parts not";
    // The level of detail changes: the outline follows it at once.
    near.SetActive(false);
    far.SetActive(true);
    EXPECT_EQ(Parts(outline), (std::vector<const GameObject*>{&far}));
}

// The band is width times view height over 1080, with a floor of one pixel. A width of 3 gives 3 *
// 2340 / 1080 = 6.5 on a tall view, and 0.5 on 720 lines would give 0.33 and is raised to 1. The
// component needs no engine or object for this.
TEST(Outline, BandIsInPixelsOfA1080LineViewScaledToTheView) {
    struct Case {
        float width;
        float viewHeight;
        float pixels;
    };
    for (const Case c : {Case{3, 1080, 3}, Case{3, 720, 2}, Case{3, 2340, 6.5f}, Case{4, 540, 2},
                         Case{0.5f, 720, 1}}) {
        SCOPED_TRACE(c.viewHeight);
        Outline outline;
        outline.width = c.width;
        EXPECT_FLOAT_EQ(outline.PixelWidth(c.viewHeight), c.pixels) << "never thinner than a pixel";
    }
}

}  // namespace
}  // namespace engine
