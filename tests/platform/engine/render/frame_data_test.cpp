/*
 * Checks the path from a world of components to the lists a frame is drawn from, and the helpers
 * that trim and order those lists. Tests of CollectFrame build objects in a TestWorld, gather a
 * FrameData through a CameraView and look at its opaque, transparent, over-interface and light
 * entries. Culling, shadow reach and sorting are fed hand-made items instead, so they need no
 * world. Materials, fog, camera projection and frame pacing are checked on their own with numbers
 * that can be worked out by hand.
 */
#include <gtest/gtest.h>

#include "platform/engine/render/render.h"
#include "platform/engine/ui/camera.h"
#include "support/mesh_checks.h"
#include "support/test_world.h"

using namespace bb;

namespace {

// Returns the renderer and not the object, so a test can switch one thing off in the same
// expression that makes the mesh. The z of the position often serves as the mesh's identity later,
// read back from the model matrix.
MeshRenderer* MakeMesh(TestWorld& tw, const char* name, Vector3 pos, Color c = Color::white()) {
  GameObject* go = tw.Make(name);
  go->transform()->SetPosition(pos);
  return go->AddComponent<MeshRenderer>(PrimitiveType::Box, c);
}

}  // namespace

TEST(CollectFrame, DrawsOnlyActiveEnabledVisibleRenderers) {
  TestWorld tw;
  MakeMesh(tw, "shown", {0, 0, 5});
  MakeMesh(tw, "inactive", {1, 0, 5})->gameObject()->SetActive(false);
  MakeMesh(tw, "disabled", {2, 0, 5})->SetEnabled(false);
  MakeMesh(tw, "hidden", {3, 0, 5})->visible = false;
  // Zero alpha belongs in neither list: it is not opaque, and blending it would change nothing.
  MakeMesh(tw, "clear", {4, 0, 5}, Color{1, 1, 1, 0});
  GameObject* parent = tw.Make("parent");
  GameObject* child = GameObject::Create("child", parent->transform());
  child->AddComponent<MeshRenderer>();
  parent->SetActive(false);  // a hidden subtree hides its meshes
  GameObject* doomed = MakeMesh(tw, "doomed", {5, 0, 5})->gameObject();
  Destroy(doomed);
  tw.StepFrames(1);

  FrameData f = CollectFrame(tw.world(), CameraView{});
  // The size is asserted and not just expected, because reading element 0 of an empty vector is
  // undefined.
  ASSERT_EQ(f.opaque.size(), 1u);
  // Row 2, column 3 of the model matrix is its z translation, so 5 matches the depth given to
  // "shown".
  EXPECT_FLOAT_EQ(f.opaque[0].model.at(2, 3), 5.0f);
  EXPECT_TRUE(f.transparent.empty());
}

TEST(CollectFrame, ModelMatrixCarriesTheTransformsScaleAndParent) {
  TestWorld tw;
  GameObject* parent = tw.Make("parent");
  parent->transform()->SetPosition({10, 0, 0});
  parent->transform()->SetLocalScale({2, 2, 2});
  GameObject* wall = GameObject::Create("wall", parent->transform());
  wall->transform()->SetLocalPosition({0, 1, 0});
  wall->transform()->SetLocalScale({4, 1, 0.5f});
  wall->AddComponent<MeshRenderer>(PrimitiveType::Box, Color::red());

  FrameData f = CollectFrame(tw.world(), CameraView{});
  ASSERT_EQ(f.opaque.size(), 1u);
  const DrawItem& d = f.opaque[0];
  // The box spans -0.5 to 0.5 on its axes. The corner's x goes 0.5 * 4 = 2, doubled by the parent
  // to 4, plus 10 is 14; y goes (0.5 + 1) * 2 = 3; z goes 0.5 * 0.5 * 2 = 0.5. A child offset left
  // unscaled by the parent would give y 2 instead.
  Vector3 corner = d.model.MultiplyPoint({0.5f, 0.5f, 0.5f});
  EXPECT_NEAR(corner.x, 10 + 4.0f, 1e-4f);
  EXPECT_NEAR(corner.y, 2 + 1.0f, 1e-4f);
  EXPECT_NEAR(corner.z, 0.5f, 1e-4f);
  EXPECT_EQ(d.color, Color::red());
}

TEST(CollectFrame, TransparentMeshesComeFarthestFirst) {
  TestWorld tw;
  // Made in the order near, far, mid, so neither creation order nor its reverse passes for sorted.
  // Blending needs the farther surface drawn first, since the nearer one mixes with what is
  // already there.
  MakeMesh(tw, "near", {0, 0, 2}, Color{1, 0, 0, 0.5f});
  MakeMesh(tw, "far", {0, 0, 20}, Color{0, 1, 0, 0.5f});
  MakeMesh(tw, "mid", {0, 0, 8}, Color{0, 0, 1, 0.5f});
  FrameData f = CollectFrame(tw.world(), CameraView{});
  ASSERT_EQ(f.transparent.size(), 3u);
  EXPECT_FLOAT_EQ(f.transparent[0].model.at(2, 3), 20);
  EXPECT_FLOAT_EQ(f.transparent[1].model.at(2, 3), 8);
  EXPECT_FLOAT_EQ(f.transparent[2].model.at(2, 3), 2);
}

TEST(CollectFrame, LightingComesFromTheFirstEnabledComponentsOrDefaults) {
  TestWorld tw;
  // Gathered while the world holds no light and no settings, so all of it comes from defaults.
  FrameData none = CollectFrame(tw.world(), CameraView{});
  EXPECT_TRUE(none.lighting.fog);  // the defaults of RenderSettings
  EXPECT_NEAR(none.lighting.lightDirection.magnitude(), 1.0f, 1e-5f);

  GameObject* off = tw.Make("offLight");
  // Made before the sun, so a search that took the first light without asking whether it is
  // enabled would pick this one.
  off->AddComponent<Light>()->intensity = 9;
  off->GetComponent<Light>()->SetEnabled(false);
  GameObject* sun = tw.Make("sun");
  Light* l = sun->AddComponent<Light>();
  l->color = {1, 0.5f, 0.25f, 1};
  l->intensity = 2;
  l->useTransform = true;
  // A pitch of 90 degrees turns the forward axis onto -Y, which gives the direction of -1 in y
  // expected below.
  sun->transform()->SetEulerAngles({90, 0, 0});  // pointing straight down
  RenderSettings* rs = tw.Make("settings")->AddComponent<RenderSettings>();
  rs->skyColor = {0.1f, 0.2f, 0.3f, 1};
  rs->fogDensity = 0;

  FrameData f = CollectFrame(tw.world(), CameraView{});
  EXPECT_NEAR(f.lighting.lightDirection.y, -1.0f, 1e-4f);
  // The intensity is already multiplied into the colour: 1 * 2 = 2 for red and 0.5 * 2 = 1 for
  // green. Values above 1 are kept, not clamped.
  EXPECT_FLOAT_EQ(f.lighting.lightColor.r, 2.0f);
  EXPECT_FLOAT_EQ(f.lighting.lightColor.g, 1.0f);
  EXPECT_EQ(f.lighting.skyColor, (Color{0.1f, 0.2f, 0.3f, 1}));
  EXPECT_FALSE(f.lighting.fog);  // zero density means no fog

  l->useTransform = false;
  l->direction = Vector3::zero();  // unusable: falls back to straight down rather than NaN
  EXPECT_EQ(CollectFrame(tw.world(), CameraView{}).lighting.lightDirection, Vector3::down());
}

TEST(Material, KnownNamesAndUnknownFallsBackWithOneWarning) {
  TestWorld tw;
  EXPECT_TRUE(LookupMaterial("").lit);
  EXPECT_FALSE(LookupMaterial("Unlit").lit);
  EXPECT_GT(LookupMaterial("Metal").specular, 0);
  MaterialParams odd = LookupMaterial("Chrome-ish");
  EXPECT_TRUE(odd.lit);
  EXPECT_EQ(odd.specular, 0);
  EXPECT_TRUE(tw.Logged("Unknown material \"Chrome-ish\", drawing it as Default"));
  // Emptying the captured log means that only a second warning could make the last check fail.
  Debug::ClearCaptured();
  LookupMaterial("Chrome-ish");
  EXPECT_FALSE(tw.Logged("Unknown material \"Chrome-ish\", drawing it as Default"));
}

TEST(Fog, FadesWithDistanceAndIgnoresNegativeInput) {
  // Distance 0 and density 0 both give a factor of 1, which stands for an unfogged colour; smaller
  // values mean more fog.
  EXPECT_FLOAT_EQ(FogFactor(0.05f, 0), 1.0f);
  EXPECT_FLOAT_EQ(FogFactor(0, 1000), 1.0f);
  EXPECT_GT(FogFactor(0.05f, 10), FogFactor(0.05f, 30));
  // Density times distance is 0.05 * 20 = 1, so the expected factor is exp(-1), about 0.368.
  EXPECT_NEAR(FogFactor(0.05f, 20), std::exp(-1.0f), 1e-6f);
  // A negative density put straight into the exponential would give a factor far above 1; it has
  // to count as no fog.
  EXPECT_FLOAT_EQ(FogFactor(-1, 50), 1.0f);
}

TEST(CameraView, ProjectsPointsIntoTheViewport) {
  CameraView cam;
  cam.position = {0, 1, 0};
  cam.fieldOfView = 90;
  // A point straight ahead at eye height lands in the middle of the viewport, whose x and y run
  // from 0 to 1. The z returned is the distance ahead in world units, not a normalised depth.
  Vector3 centre = cam.WorldToViewportPoint({0, 1, 10}, 1.0f);
  EXPECT_NEAR(centre.x, 0.5f, 1e-5f);
  EXPECT_NEAR(centre.y, 0.5f, 1e-5f);
  EXPECT_NEAR(centre.z, 10, 1e-5f);
  // At 90 degrees, a point as far up as it is ahead sits on the top edge.
  EXPECT_NEAR(cam.WorldToViewportPoint({0, 11, 10}, 1.0f).y, 1.0f, 1e-5f);
  // The field of view is vertical, so the aspect of 2 widens the view: 10 ahead it reaches 20 to
  // either side. A point 10 to the right is halfway to the edge, 0.5 + 0.5 * 10 / 20 = 0.75.
  EXPECT_NEAR(cam.WorldToViewportPoint({10, 1, 10}, 2.0f).x, 0.75f, 1e-5f);

  // The projection matrix agrees with the helper.
  Matrix4x4 vp = cam.ProjectionMatrix(2.0f) * cam.ViewMatrix();
  Vector3 p{3, 2, 7};
  // The elements lie column after column, so row r of column c is m[c * 4 + r]. The sums below
  // take rows 0, 1 and 3; depth, row 2, is not compared.
  const float* m = vp.m;
  float cx = m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12];
  float cy = m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13];
  float cw = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
  Vector3 v = cam.WorldToViewportPoint(p, 2.0f);
  // Dividing by w gives -1 to 1 across the view, and halving and adding 0.5 turns that into
  // viewport units. Here 7 ahead the view reaches 14 sideways and 7 upwards, so x is 0.5 + 0.5 * 3
  // / 14, about 0.607, and y, 1 above the eye, about 0.571.
  EXPECT_NEAR(cx / cw * 0.5f + 0.5f, v.x, 1e-5f);
  EXPECT_NEAR(cy / cw * 0.5f + 0.5f, v.y, 1e-5f);
}

TEST(FramePacer, WaitsOutTheRestOfTheFrame) {
  FramePacer p(60);
  // The arguments are the frame's start and the present time in seconds. At 60 frames a second a
  // frame lasts about 16.7 ms, so with 5 ms spent about 11.7 ms remain.
  EXPECT_NEAR(p.WaitSeconds(1.0, 1.005), 1.0 / 60 - 0.005, 1e-9);
  EXPECT_EQ(p.WaitSeconds(1.0, 1.05), 0);  // a slow frame never waits
  // A target of 0 means no limit: there is no wait even when no time has passed, and no division
  // by zero.
  p.SetTargetFrameRate(0);
  EXPECT_EQ(p.WaitSeconds(1.0, 1.0), 0);
}

TEST(CameraView, FollowsTheMainCameraElseTheFallbackTransform) {
  TestWorld tw;
  GameObject* eye = tw.Make("eye");
  eye->transform()->SetPosition({1, 2, 3});
  // No camera exists yet, so the view has to take the position of the transform passed in.
  EXPECT_EQ(CameraView::Main(eye->transform()).position, (Vector3{1, 2, 3}));

  GameObject* camGo = tw.Make("Main Camera");
  camGo->tag = "MainCamera";
  camGo->transform()->SetPosition({0, 5, -10});
  Camera* cam = camGo->AddComponent<Camera>();
  cam->fieldOfView = 40;  // a zoom changes what is drawn
  cam->farClipPlane = 80;
  tw.StepFrames(1);
  // The same fallback is passed again, still at {1, 2, 3}, so a position of {0, 5, -10} can only
  // come from the camera.
  CameraView v = CameraView::Main(eye->transform());
  EXPECT_EQ(v.position, (Vector3{0, 5, -10}));
  EXPECT_FLOAT_EQ(v.fieldOfView, 40);
  EXPECT_FLOAT_EQ(v.farClipPlane, 80);
}

// The view can leave out what a map elsewhere shows (markers), by the caller's rule.
TEST(CollectFrame, LeavesOutMeshesTheCallerHides) {
  TestWorld tw;
  MakeMesh(tw, "wall", {0, 0, 5});
  MakeMesh(tw, "marker", {1, 0, 5})->gameObject()->tag = "MiniMapPoint";
  CameraView cam;
  EXPECT_EQ(CollectFrame(tw.world(), cam).opaque.size(), 2u);
  // The rule answers true for an object to leave out, not for one to keep.
  auto markers = [](const GameObject& go) { return go.CompareTag("MiniMapPoint"); };
  FrameData f = CollectFrame(tw.world(), cam, markers);
  ASSERT_EQ(f.opaque.size(), 1u);
  EXPECT_FLOAT_EQ(f.opaque[0].model.MultiplyPoint(Vector3::zero()).x, 0.0f) << "the wall stays";
}

// A widget's 3-D picture stays out of the world's lists, whatever its alpha: it is drawn with its widget.
TEST(CollectFrame, MeshesOfAWidgetAreKeptApartFromTheWorld) {
  TestWorld tw;
  GameObject* panel = tw.Make("panel");
  MakeMesh(tw, "world", {0, 0, 5});
  MeshRenderer* gun = MakeMesh(tw, "gun", {0, 0, 1});
  // Setting overWidget is what moves a mesh into the overInterface list. The glass below has alpha
  // 0.5, which would otherwise put it among the transparent ones.
  gun->overWidget = panel;
  MeshRenderer* glass = MakeMesh(tw, "glass", {0, 0, 1}, Color{1, 1, 1, 0.5f});
  glass->overWidget = panel;
  FrameData f = CollectFrame(tw.world(), CameraView{});
  ASSERT_EQ(f.opaque.size(), 1u);
  EXPECT_FLOAT_EQ(f.opaque[0].model.at(2, 3), 5.0f);
  EXPECT_TRUE(f.transparent.empty());
  ASSERT_EQ(f.overInterface.size(), 2u);
  EXPECT_EQ(f.overInterface[0].overWidget, panel);
  EXPECT_EQ(f.overInterface[1].overWidget, panel);
}

// A model with coarser versions is drawn from the one its distance calls for, that distance read
// through the lens (a zoom brings it nearer) and over the model's scale; a widget's picture stays
// at full detail, and the shadow map's stand-in rides along whichever version is drawn.
TEST(CollectFrame, AModelIsDrawnFromTheVersionItsDistanceCallsFor) {
  const MeshHandle middle = bb::MakeMesh(BuildEllipsoid({1, 1, 1}, 8, 6), "middle");
  const MeshHandle far = bb::MakeMesh(BuildEllipsoid({1, 1, 1}, 4, 3), "far");
  // The inner list pairs a coarser version with the distance from which it takes over: full below
  // 8, middle from 8, far from 18. The last entry is the mesh that casts the shadow in place of
  // this one.
  const MeshHandle full = bb::MakeMesh(BuildEllipsoid({1, 1, 1}, 16, 12), "full", {{{middle, 8}, {far, 18}}, far});
  struct Case {
    float distance, fieldOfView, scale;
    // Plain pointers, valid because the three handles above live until the end of the test.
    const Mesh* drawn;
  } cases[] = {
      {3, 60, 1, full.get()},    {7.9f, 60, 1, full.get()}, {8.1f, 60, 1, middle.get()},
      {17, 60, 1, middle.get()}, {30, 60, 1, far.get()},    {30, 15, 1, full.get()},  // a scope's zoom
      {12, 60, 2, full.get()},   {12, 60, 0.5f, far.get()},                           // a giant, a small one
  };
  // The distance is divided by the scale: 12 / 2 = 6 stays below 8 and keeps the full mesh, while
  // 12 / 0.5 = 24 passes 18 and takes the coarsest. The scope's 15 degrees must bring 30 down
  // below 8. Cases at 7.9 and 8.1 hold the switch itself in place.
  for (const Case& c : cases) {
    // A new world for each case keeps the earlier models out of the frame, so exactly one item is
    // expected.
    TestWorld tw;
    GameObject* go = tw.Make("model");
    go->transform()->SetPosition({0, 0, c.distance});
    go->transform()->SetLocalScale(Vector3::one() * c.scale);
    go->AddComponent<MeshRenderer>(full);
    CameraView cam;
    cam.fieldOfView = c.fieldOfView;
    FrameData f = CollectFrame(tw.world(), cam);
    ASSERT_EQ(f.opaque.size(), 1u);
    EXPECT_EQ(f.opaque[0].mesh, c.drawn) << c.distance << " m, " << c.fieldOfView << " degrees, scale " << c.scale;
    EXPECT_EQ(f.opaque[0].shadowMesh, far.get());
  }
  TestWorld tw;
  GameObject* panel = tw.Make("panel");
  MeshRenderer* picture = tw.Make("picture")->AddComponent<MeshRenderer>(full);
  // At 40 the picture is well past the last switch at 18, so keeping the full mesh shows that the
  // distance rule was skipped for it.
  picture->transform()->SetPosition({0, 0, 40});
  picture->overWidget = panel;
  GameObject* plain = tw.Make("plain");
  plain->transform()->SetPosition({0, 0, 40});
  plain->AddComponent<MeshRenderer>(middle);
  FrameData f = CollectFrame(tw.world(), CameraView{});
  ASSERT_EQ(f.overInterface.size(), 1u);
  EXPECT_EQ(f.overInterface[0].mesh, full.get());
  ASSERT_EQ(f.opaque.size(), 1u);
  EXPECT_EQ(f.opaque[0].mesh, middle.get()) << "a mesh without versions is itself at any distance";
  EXPECT_EQ(f.opaque[0].shadowMesh, nullptr);
  // Versions listed out of order still switch by their distances.
  const MeshHandle shuffled =
      bb::MakeMesh(BuildEllipsoid({1, 1, 1}, 16, 12), "shuffled", {{{far, 18}, {middle, 8}}, far});
  // 30 passes both distances, 12 passes only the 8, and 5 passes neither and gives the mesh
  // itself. Taking the first listed entry that was passed would be right here only by luck of the
  // order.
  EXPECT_EQ(shuffled->AtDistance(30), far.get());
  EXPECT_EQ(shuffled->AtDistance(12), middle.get());
  EXPECT_EQ(shuffled->AtDistance(5), shuffled.get());
}

// Round primitives have coarser versions of their own, closed and the same size: a unit sphere,
// capsule or cylinder is itself near, coarser farther, and always casts its coarsest; a box none.
TEST(CollectFrame, RoundPrimitivesAreDrawnFromCoarserVersionsFarOff) {
  for (PrimitiveType type : {PrimitiveType::Sphere, PrimitiveType::Capsule, PrimitiveType::Cylinder}) {
    const MeshData full = BuildPrimitiveMesh(type);
    // Filled in one loop and used after that loop's worlds are gone, so the coarse versions must
    // outlive the world that drew them.
    const Mesh* shown[3] = {};
    const float distances[3] = {10, 30, 60};
    const Mesh* shadow = nullptr;
    for (int i = 0; i < 3; ++i) {
      TestWorld tw;
      tw.Make("p")->AddComponent<MeshRenderer>(type)->transform()->SetPosition({0, 0, distances[i]});
      FrameData f = CollectFrame(tw.world(), CameraView{});
      ASSERT_EQ(f.opaque.size(), 1u);
      shown[i] = f.opaque[0].mesh;
      ASSERT_NE(f.opaque[0].shadowMesh, nullptr) << static_cast<int>(type);
      // The first round has no earlier shadow mesh to compare with; later rounds must get the very
      // same pointer.
      if (i > 0) {
        EXPECT_EQ(f.opaque[0].shadowMesh, shadow) << "one stand-in";
      }
      shadow = f.opaque[0].shadowMesh;
    }
    // A null mesh in a draw item means that the built-in shape named by its primitive type is
    // drawn.
    EXPECT_EQ(shown[0], nullptr) << "the full primitive up close";
    ASSERT_NE(shown[1], nullptr);
    EXPECT_EQ(shown[2], shadow) << "far off the stand-in is what the view draws too";
    // Three indices make a triangle. The middle version may have at most half the triangles of the
    // full shape, or switching to it would save too little.
    EXPECT_LE(shown[1]->triangleCount() * 2, static_cast<int>(full.indices.size() / 3));
    EXPECT_LT(shown[2]->triangleCount(), shown[1]->triangleCount());
    // Wrapped in a Mesh only to get the bounds of the full shape, against which the coarse ones
    // are compared.
    const MeshHandle bounds = bb::MakeMesh(full);
    const Vector3 lo = bounds->boundsMin(), hi = bounds->boundsMax();
    DrawItem primitive;
    primitive.primitive = type;
    Vector3 centre;
    float unitRadius = 0, radius = 0;
    // With no mesh set the sphere comes from the primitive type; the copies below set a mesh, so
    // theirs comes from the coarse version. Equal radii mean that a switch of version does not
    // change what is culled.
    BoundingSphere(primitive, centre, unitRadius);
    for (const Mesh* m : {shown[1], shown[2]}) {
      EXPECT_TRUE(bb::testing::IsClosedWithNormals(m->data())) << static_cast<int>(type);
      DrawItem coarse = primitive;
      coarse.mesh = m;
      BoundingSphere(coarse, centre, radius);
      EXPECT_NEAR(radius, unitRadius, 1e-3f) << "culled and fitted into the shadow map as tightly";
      EXPECT_LT((m->boundsMin() - lo).magnitude(), 1e-3f) << static_cast<int>(type);
      EXPECT_LT((m->boundsMax() - hi).magnitude(), 1e-3f) << static_cast<int>(type);
    }
  }
  TestWorld tw;
  tw.Make("box")->AddComponent<MeshRenderer>(PrimitiveType::Box)->transform()->SetPosition({0, 0, 60});
  FrameData f = CollectFrame(tw.world(), CameraView{});
  ASSERT_EQ(f.opaque.size(), 1u);
  EXPECT_EQ(f.opaque[0].mesh, nullptr);
  EXPECT_EQ(f.opaque[0].shadowMesh, nullptr);
}

TEST(CullToView, KeepsWhatReachesIntoTheViewAndDropsTheRest) {
  CameraView cam;  // at the origin looking +Z, 60 degrees high
  auto at = [](Vector3 p, float scale = 1, PrimitiveType type = PrimitiveType::Box) {
    DrawItem d;
    d.primitive = type;
    d.model = Matrix4x4::TRS(p, Quaternion::identity(), Vector3::one() * scale);
    return d;
  };
  // Ten units ahead the view reaches 10 * tan(30) = 5.8 up and, at 16:9, about 10.3 sideways, so
  // offsets of 30 lie well outside. The box of scale 8 at z -3 spans 4 either way and so reaches z
  // 1, in front of the eye. The plane's centre at x 12 is outside as well, so a test of centres
  // alone would drop both.
  std::vector<DrawItem> items = {
      at({0, 0, 10}),                            // ahead
      at({0, 0, -10}),                           // behind
      at({30, 0, 10}),                           // far to the right
      at({-30, 0, 10}),                          // far to the left
      at({0, 30, 10}),                           // above
      at({0, 0, 900}),                           // past the far plane
      at({0, 0, -3}, 8),                         // behind, but big enough to reach round the eye
      at({12, 0, 10}, 1, PrimitiveType::Plane),  // its corner reaches in from the side
  };
  CullToView(items, cam, 16.0f / 9.0f);
  ASSERT_EQ(items.size(), 3u);
  // The list is trimmed in place and the survivors keep their order, which is how they are told
  // apart here.
  EXPECT_FLOAT_EQ(items[0].model.at(2, 3), 10);
  EXPECT_FLOAT_EQ(items[1].model.at(2, 3), -3);
  EXPECT_EQ(items[2].primitive, PrimitiveType::Plane);
}

TEST(ShadowMayReachView, CastersWhoseShadowCanFallIntoTheViewCast) {
  CameraView cam;  // at the origin looking +Z
  const ViewFrustum view(cam, 16.0f / 9.0f);
  // The vectors point the way the light travels and have length 1 (0.36 + 0.64). Both sink at the
  // same rate and differ only in whether the shadow runs towards +Z or -Z.
  const Vector3 sunForward{0, -0.6f, 0.8f}, sunBackward{0, -0.6f, -0.8f};
  struct Case {
    const char* what;
    Vector3 sun, centre;
    bool casts;
  } cases[] = {
      {"in view", sunBackward, {0, 0, 10}, true},
      {"behind, shadow thrown away from the view", sunBackward, {0, 0, -6}, false},
      {"behind, shadow thrown forward into the view", sunForward, {0, 0, -6}, true},
      {"beside the view, shadow thrown sideways into it", {-0.8f, -0.6f, 0}, {20, 0, 10}, true},
      {"beside the view, shadow thrown away", {0.8f, -0.6f, 0}, {20, 0, 10}, false},
      {"far behind, its shadow ends before the view", sunForward, {0, 0, -30}, false},
  };
  // Several cases share a place and differ only in the sun, so an answer based on the caster's
  // position alone would fail one of each pair.
  for (const Case& c : cases) EXPECT_EQ(ShadowMayReachView(view, c.sun, c.centre, 0.5f, 6.0f), c.casts) << c.what;
}

TEST(SortOpaque, GroupsByMaterialAndMeshThenNearToFar) {
  RegisterMaterial("SortTestStone", MaterialParams{});
  auto item = [](float z, const char* material, PrimitiveType type = PrimitiveType::Box) {
    DrawItem d;
    d.primitive = type;
    d.model = Matrix4x4::TRS({0, 0, z}, Quaternion::identity(), Vector3::one());
    d.material = LookupMaterial(material);
    return d;
  };
  // Materials and depths are mixed, and within a group the farther item is listed first, so
  // leaving the order alone cannot pass.
  std::vector<DrawItem> items = {item(9, "SortTestStone"),           item(5, ""), item(3, "SortTestStone"),
                                 item(1, "", PrimitiveType::Sphere), item(2, ""), item(4, "Metal")};
  SortOpaque(items, CameraView{});
  std::vector<float> order;
  for (const DrawItem& d : items) order.push_back(d.model.at(2, 3));
  // The boxes with the empty material name come first at 2 and 5, then the sphere of that material
  // at 1, then Metal at 4, then the stone at 3 and 9. The sphere is nearest of all yet comes
  // third: grouping saves state changes and outranks distance, which orders items only inside a
  // group.
  EXPECT_EQ(order, (std::vector<float>{2, 5, 1, 4, 3, 9}));
}

TEST(CollectFrame, TheNearestFourPointLightsCountAndAFadingOneGoesOut) {
  TestWorld tw;
  for (int i = 0; i < 6; ++i) {
    GameObject* go = tw.Make("flash");
    // Made from far to near, so keeping the first four found would give z 10 to 7 and break the
    // limit of 8 below; the nearest four are 5 to 8.
    go->transform()->SetPosition({0, 0, static_cast<float>(10 - i)});  // z 10 .. 5
    go->AddComponent<PointLight>()->intensity = 2;
  }
  GameObject* off = tw.Make("off");
  off->AddComponent<PointLight>()->SetEnabled(false);
  FrameData f = CollectFrame(tw.world(), CameraView{});
  ASSERT_EQ(f.pointLights.size(), 4u);
  for (const PointLightData& p : f.pointLights) EXPECT_LE(p.position.z, 8.0f) << "only the nearest";
  EXPECT_FLOAT_EQ(f.pointLights[0].color.r, PointLight{}.color.r * 2);

  for (PointLight* p : FindObjectsOfType<PointLight>()) p->fadeSeconds = 0.1f;
  // Half of the 0.1 second fade has passed here. The next 0.1 brings the total to 0.15, past the
  // end, and a light that has gone out must give up its entry, not stay as a black one.
  tw.StepSeconds(0.05f);
  f = CollectFrame(tw.world(), CameraView{});
  ASSERT_EQ(f.pointLights.size(), 4u);
  EXPECT_LT(f.pointLights[0].color.r, PointLight{}.color.r * 2) << "dimmer halfway";
  tw.StepSeconds(0.1f);
  EXPECT_TRUE(CollectFrame(tw.world(), CameraView{}).pointLights.empty()) << "out after its fade";
}

// The window gathers into the same lists every frame: what went away is gone, nothing is left over.
TEST(CollectFrame, AReusedFrameHoldsOnlyThisFramesItems) {
  TestWorld tw;
  MeshRenderer* solid = MakeMesh(tw, "solid", {0, 0, 5});
  MeshRenderer* glass = MakeMesh(tw, "glass", {0, 0, 9}, Color{1, 1, 1, 0.5f});
  FrameData f;
  // This form fills a FrameData that the caller owns, so lists can be reused from frame to frame;
  // it has to empty them first.
  CollectFrame(tw.world(), CameraView{}, f);
  ASSERT_EQ(f.opaque.size(), 1u);
  ASSERT_EQ(f.transparent.size(), 1u);
  solid->SetEnabled(false);
  // With full alpha the glass moves from the transparent list to the opaque one. Leftovers would
  // show up as a second opaque item or a stale transparent one.
  glass->color.a = 1;
  CollectFrame(tw.world(), CameraView{}, f);
  ASSERT_EQ(f.opaque.size(), 1u);
  EXPECT_FLOAT_EQ(f.opaque[0].model.at(2, 3), 9);
  EXPECT_TRUE(f.transparent.empty());
}
