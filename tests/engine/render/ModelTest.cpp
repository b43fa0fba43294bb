// Models from glTF files shown under scene objects: the node tree with its names, placement in
// our axes (left stays left), materials, vertex colours, shared loading, and what a missing or
// broken file does. The fixtures are written by tests/data/make-model-fixtures.

#include "engine/render/Model.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextureImages.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Resources.h"
#include "tests/support/ConsoleCapture.h"
#include "tests/support/TestEngine.h"

namespace engine {
namespace {

// The object is inactive while the component is added, so that Awake does not run before the path
// is set. Switching it on then loads the model, which means the children can be looked up as soon
// as this returns.
GameObject& ShowModel(const std::string& path, const std::string& name = "Holder") {
    GameObject& object = GameObject::Create(name);
    object.SetActive(false);
    object.AddComponent<Model>().model = path;
    object.SetActive(true);  // Awake builds the children
    return object;
}

// Looks a part up by its slash-separated path below root. A reference cannot stand for a missing
// part, so the failed expectation names the path and the throw then ends the test, before anything
// uses a null object.
GameObject& Part(const GameObject& root, std::string_view path) {
    GameObject* found = root.Find(path);
    EXPECT_NE(found, nullptr) << "no object '" << path << "' under the model";
    if (found == nullptr) {
        throw std::runtime_error("missing part");
    }
    return *found;
}

// Throws for a missing filter as well as for a filter without a mesh, so callers can use the
// result unchecked. The reference is to the filter's own mesh, not a copy, which lets the sharing
// test compare addresses.
const Mesh& MeshOf(const GameObject& object) {
    MeshFilter* filter = object.GetComponent<MeshFilter>();
    if (filter == nullptr || filter->GetMesh() == nullptr) {
        throw std::runtime_error("no mesh on " + object.GetName());
    }
    return *filter->GetMesh();
}

// The object must have a MeshRenderer; the pointer is used without a check.
const Material& MaterialOf(const GameObject& object) {
    return object.GetComponent<MeshRenderer>()->material;
}

// Compares each axis by itself within 1e-4, enough to absorb the rounding of rotations and nested
// transforms.
void ExpectNear(glm::vec3 actual, glm::vec3 expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-4f) << what;
}

// Exactly one error-free load and one root are needed first, since the paths below all start at
// that root. A node with several primitives keeps the first on its own object and gets a child for
// the next, named after the node with a number: Rover, then Rover_1.
TEST(Model, BuildsOneChildPerNodeWithItsNameAndMesh) {
    testing::TestEngine engine;
    testing::ConsoleCapture console;
    GameObject& holder = ShowModel("Models/Test/Rover");
    EXPECT_EQ(console.Count(LogKind::Error), 0) << "a sound model loads without complaint";
    ASSERT_EQ(holder.GetTransform().ChildCount(), 1u) << "one root node";
    const GameObject& rover = Part(holder, "Rover");
    for (const char* path : {"Rover/Wheel_FL", "Rover/Turret", "Rover/Turret/Barrel",
                             "Rover/Prop_FL", "Rover/Rover_1"}) {
        const GameObject& part = Part(holder, path);
        EXPECT_GT(MeshOf(part).TriangleCount(), 0u) << path << " shows its mesh";
        EXPECT_NE(part.GetComponent<MeshRenderer>(), nullptr) << path;
    }
    EXPECT_EQ(MeshOf(rover).TriangleCount(), 12u) << "the body box, its first primitive";
    EXPECT_EQ(MeshOf(Part(holder, "Rover/Rover_1")).TriangleCount(), 12u)
        << "the canopy, the body's second primitive on a child of its own";
    EXPECT_EQ(Part(holder, "Rover/Turret").GetTransform().ChildCount(), 1u)
        << "a child node listed before its parent in the file still lands under it";
}

TEST(Model, LeftStaysLeftAndFrontStaysFront) {
    testing::TestEngine engine;
    GameObject& holder = ShowModel("Models/Test/Rover");
    // Turn the holder around: the model's own left must follow the holder's axes.
    holder.GetTransform().SetEulerAngles({0, 180, 0});
    const Transform& frame = holder.GetTransform();
    // Going back into the holder's frame cancels its half turn. In world axes the same wheel would
    // lie at x = 0.8 and z = -0.9, so a part that ignored its holder would fail the signs below.
    const glm::vec3 wheel =
        frame.InverseTransformPoint(Part(holder, "Rover/Wheel_FL").GetTransform().GetPosition());
    EXPECT_LT(wheel.x, 0.0f) << "the front-left wheel sits to the left (our -x)";
    EXPECT_GT(wheel.z, 0.0f) << "and to the front (+z)";
    ExpectNear(wheel, {-0.8f, -0.2f, 0.9f}, "wheel in the holder's frame");

    const Transform& turret = Part(holder, "Rover/Turret").GetTransform();
    ExpectNear(frame.InverseTransformDirection(turret.Forward()), {-1, 0, 0},
               "the turret, turned a quarter to the model's left, looks left");
    const glm::vec3 barrel = frame.InverseTransformPoint(
        Part(holder, "Rover/Turret/Barrel").GetTransform().GetPosition());
    ExpectNear(barrel, {-0.6f, 0.45f, -0.5f}, "the barrel sticks out along the turret's front");

    const Transform& prop = Part(holder, "Rover/Prop_FL").GetTransform();
    // This node gives its placement as one matrix, so position, scale and turn must each be
    // recovered from it. The position is local to Rover, the direction further down is taken in
    // the holder's frame.
    ExpectNear(prop.GetLocalPosition(), {-0.5f, 1.0f, 0.75f}, "a matrix node's place, mirrored");
    ExpectNear(prop.GetLocalScale(), {2, 2, 2}, "and its scale");
    ExpectNear(frame.InverseTransformDirection(prop.Forward()), {-1, 0, 0},
               "and its turn to the model's left");

    // Our triangles are clockwise from the front: (b - a) x (c - a) points out of the face.
    const Mesh& body = MeshOf(Part(holder, "Rover"));
    const auto& v = body.Vertices();
    const auto& n = body.Normals();
    const auto& i = body.Indices();
    int outward = 0;
    for (std::size_t t = 0; t < i.size(); t += 3) {
        // The cross product of two edges gives the face direction from the index order alone, and
        // its dot product with the stored normal is positive only if both point to the same side.
        // Swapping two indices of a triangle flips the sign, so mirrored positions without
        // reversed winding would be counted as inward.
        const glm::vec3 face = glm::cross(v[i[t + 1]] - v[i[t]], v[i[t + 2]] - v[i[t]]);
        outward += glm::dot(face, n[i[t]]) > 0.0f ? 1 : 0;
        // This works because the box surrounds its own origin: a corner at positive x on the face
        // with normal +x gives a positive product. A mesh placed off its origin could not be
        // tested like this.
        EXPECT_GT(glm::dot(v[i[t]], n[i[t]]), 0.0f) << "normals point away from the box centre";
    }
    EXPECT_EQ(outward, 12) << "every triangle faces the way its normals do";
}

TEST(Model, MaterialsCarryColourBlendingAndTexture) {
    testing::TestEngine engine;
    GameObject& holder = ShowModel("Models/Test/Rover");
    const Material& paint = MaterialOf(Part(holder, "Rover"));
    EXPECT_EQ(paint.color, glm::vec4(0.8f, 0.1f, 0.1f, 1.0f));
    EXPECT_FALSE(paint.transparent);
    EXPECT_TRUE(paint.texture.empty());
    const Material& glass = MaterialOf(Part(holder, "Rover/Rover_1"));
    EXPECT_TRUE(glass.transparent) << "alphaMode BLEND is drawn blended";
    EXPECT_FLOAT_EQ(glass.color.w, 0.5f);
    const Material& camo = MaterialOf(Part(holder, "Rover/Turret"));
    // Only the presence of a name is checked, not its spelling, because the name is simply the key
    // for the lookup in TextureImages that follows.
    ASSERT_FALSE(camo.texture.empty()) << "the embedded texture is named";
    const TextureImage* image = TextureImages::Find(camo.texture);
    ASSERT_NE(image, nullptr) << camo.texture << " is decoded for the renderer";
    EXPECT_EQ(image->width, 2);
    EXPECT_EQ(image->height, 2);
    // Two by two texels of four bytes make 16. Rows run from the top, so byte 0 is the red of the
    // top-left texel and byte 4 the red of the one to its right.
    ASSERT_EQ(image->rgba.size(), 16u);
    EXPECT_EQ(image->rgba[0], 255) << "top-left pixel white";
    EXPECT_EQ(image->rgba[4], 0) << "top-right pixel black";
    const Mesh& turret = MeshOf(Part(holder, "Rover/Turret"));
    EXPECT_EQ(turret.Uvs()[0], glm::vec2(0, 0)) << "glTF's v=1 (image bottom) is our v=0";

    GameObject& barrier = ShowModel("Models/Test/Barrier", "Barrier");
    const Material& hazard = MaterialOf(Part(barrier, "Barrier"));
    // The key is the resources path without the file extension, unlike the embedded picture above,
    // which has no path of its own.
    EXPECT_EQ(hazard.texture, "Models/Test/Stripes") << "a PNG beside a .gltf keeps its own path";
    ASSERT_NE(TextureImages::Find(hazard.texture), nullptr);
    EXPECT_EQ(TextureImages::Find(hazard.texture)->width, 2);
}

TEST(Model, VertexColoursComeAlongOnlyWhereTheFileHasThem) {
    testing::TestEngine engine;
    GameObject& holder = ShowModel("Models/Test/Rover");
    const Mesh& wheel = MeshOf(Part(holder, "Rover/Wheel_FL"));
    // One colour per vertex is required before the loop, as an empty list would pass it without
    // comparing anything.
    ASSERT_EQ(wheel.Colors().size(), wheel.Vertices().size());
    for (const glm::vec4& c : wheel.Colors()) {
        ASSERT_EQ(c, glm::vec4(0, 1, 0, 1)) << "every wheel vertex is green";
    }
    EXPECT_TRUE(MeshOf(Part(holder, "Rover")).Colors().empty()) << "no COLOR_0: plain white";
    EXPECT_TRUE(wheel.IsValid());
}

// Sharing is tested by address: equal pointers mean that the same Mesh object is in use, while the
// objects holding it stay separate for each copy.
TEST(Model, CopiesShareOneReadingOfTheFile) {
    testing::TestEngine engine;
    GameObject* prefab = engine->GetResources().Load<GameObject>("Prefabs/ModelRover");
    ASSERT_NE(prefab, nullptr);
    // The loaded prefab is a template whose Awake has not built anything; the children appear on
    // its instances.
    EXPECT_EQ(prefab->GetTransform().ChildCount(), 0u) << "a sleeping template builds nothing";
    GameObject& first = Instantiate(*prefab);
    GameObject& second = Instantiate(*prefab);
    const Mesh* wheel = &MeshOf(Part(first, "Rover/Wheel_FL"));
    EXPECT_EQ(&MeshOf(Part(second, "Rover/Wheel_FL")), wheel) << "the meshes are shared";
    EXPECT_NE(&Part(first, "Rover/Wheel_FL"), &Part(second, "Rover/Wheel_FL"));
    EXPECT_EQ(Part(first, "Rover/Wheel_FL").GetLayer(), 3) << "parts take the holder's layer";
    // Many more holders of the same path must not replace the mesh already handed out, so the next
    // one still gets the first address.
    for (int i = 0; i < 48; ++i) {
        ShowModel("Models/Test/Rover");
    }
    EXPECT_EQ(&MeshOf(Part(ShowModel("Models/Test/Rover"), "Rover/Wheel_FL")), wheel);

    // A copy of a built object keeps its one set of children and finds the meshes again.
    GameObject& third = Instantiate(first);
    EXPECT_EQ(third.GetTransform().ChildCount(), 1u) << "not built a second time";
    EXPECT_EQ(&MeshOf(Part(third, "Rover/Wheel_FL")), wheel);
    EXPECT_EQ(&MeshOf(Part(third, "Rover/Rover_1")), &MeshOf(Part(first, "Rover/Rover_1")));
}

// One case for the two parameterised suites below: the path given to Model, and a piece of text
// that the single error line must contain besides that path.
struct BadFile {
    const char* path;
    const char* says;
};

// GoogleTest finds this overload by argument type and uses it to print the parameter, so a failing
// case shows its path instead of raw bytes.
void PrintTo(const BadFile& file, std::ostream* out) {
    *out << file.path;
}

class ModelBadFile : public ::testing::TestWithParam<BadFile> {};

// The same path is shown twice because the failure has to be remembered: the second holder still
// gets its box but adds no second line.
TEST_P(ModelBadFile, ShowsAMagentaBoxAfterOneErrorLine) {
    testing::TestEngine engine;
    testing::ConsoleCapture console;
    GameObject& first = ShowModel(GetParam().path);
    GameObject& second = ShowModel(GetParam().path);
    // Ends the test here unless there is exactly one line, since the messages below read
    // Lines()[0].
    ASSERT_EQ(console.Count(LogKind::Error), 1) << "said once, not for every copy";
    EXPECT_TRUE(console.Contains(GetParam().path)) << console.Lines()[0].text;
    EXPECT_TRUE(console.Contains(GetParam().says)) << console.Lines()[0].text;
    for (GameObject* holder : {&first, &second}) {
        const GameObject& box = Part(*holder, "MissingModel");
        EXPECT_EQ(box.GetComponent<MeshFilter>()->primitive, PrimitiveType::Box);
        EXPECT_EQ(MaterialOf(box).color, glm::vec4(1, 0, 1, 1));
        EXPECT_EQ(MeshOf(box).BoundsMax() - MeshOf(box).BoundsMin(), glm::vec3(1.0f)) << "1 m";
    }
    engine.Frames(2);  // play goes on
}

// Three ways to fail before any node exists: no file, a file that does not parse, and a path with
// a parent step, which is turned down as a path.
INSTANTIATE_TEST_SUITE_P(Files, ModelBadFile,
                         ::testing::Values(BadFile{"Models/Test/Absent", "missing"},
                                           BadFile{"Models/Test/Broken", "cannot be read"},
                                           BadFile{"Models/../Prefabs/Linked",
                                                   "not a resources path"}));

class ModelLostTexture : public ::testing::TestWithParam<BadFile> {};

// Here the model itself loads and only its picture fails, so the node Crate keeps its name and
// mesh and just the material changes; no MissingModel box takes its place.
TEST_P(ModelLostTexture, ShowsMagentaAfterOneErrorLine) {
    testing::TestEngine engine;
    testing::ConsoleCapture console;
    GameObject& holder = ShowModel(GetParam().path);
    ShowModel(GetParam().path);
    ASSERT_EQ(console.Count(LogKind::Error), 1);
    EXPECT_TRUE(console.Contains(GetParam().path)) << console.Lines()[0].text;
    EXPECT_TRUE(console.Contains(GetParam().says)) << console.Lines()[0].text;
    const Material& lost = MaterialOf(Part(holder, "Crate"));
    EXPECT_TRUE(lost.texture.empty());
    EXPECT_EQ(lost.color, glm::vec4(1, 0, 1, 1)) << "the gap is plain to see";
    EXPECT_GT(MeshOf(Part(holder, "Crate")).TriangleCount(), 0u) << "the mesh is still shown";
}

// The expected text is the name of the picture, so the error must tell which texture was lost as
// well as which model asked for it.
INSTANTIATE_TEST_SUITE_P(Files, ModelLostTexture,
                         ::testing::Values(BadFile{"Models/Test/LostTexture", "Absent.png"},
                                           BadFile{"Models/Test/EscapingTexture", "Checker.png"}));

}  // namespace
}  // namespace engine
