/*
 * Drives the renderer through its null backend and reads back what each frame would have drawn. A
 * test builds cameras and boxes in an empty scene, lets frames pass, then checks two kinds of
 * evidence: the hook lines that Probe appends through g_events, and the backend's record of views,
 * draws and colours. Changes to the scene show up there only after a further frame, so nearly
 * every step is a change, a call to frames and then a check. The last test covers textures alone
 * and needs no runtime.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/render/Render.h"
#include "platform/render/Renderer.h"
#include "support/Harness.h"

namespace {
using tl::Camera;
using tl::Color;
using tl::MeshRenderer;
using tl::Vec3;
using tl::Vec4;

// Points at the running test's event list, since a Probe is made by the engine and is handed
// nothing by the test. It is null outside SetUp and TearDown, and a Probe then writes nothing.
std::vector<std::string>* g_events = nullptr;

// Writes the render hooks it hears, tagged with its object's name.
class Probe : public tl::Component {
public:
  void OnPreCull() override { note("precull"); }
  void OnPreRender() override { note("prerender"); }
  void OnBecameVisible() override { note("visible"); }
  void OnBecameInvisible() override { note("invisible"); }

private:
  void note(const char* what) {
    if (g_events) g_events->push_back(name() + ":" + what);
  }
};

// Widens the view for culling only, as the play camera does for the bent road.
class WideCull : public tl::Component {
public:
  // Holds the camera's own angle between the two hooks. OnPreCull must run first, or OnPreRender
  // would set the camera to 0.
  float kept = 0;
  void OnPreCull() override {
    auto* cam = GetComponent<Camera>();
    kept = cam->fieldOfView();
    cam->fieldOfView(179.0f);
  }
  void OnPreRender() override { GetComponent<Camera>()->fieldOfView(kept); }
};

class RenderTest : public testing_support::RuntimeTest {
protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    g_events = &events;
    emptyScene();
  }
  // The pointer is cleared before the runtime goes down, so hooks fired during that shutdown add
  // no events.
  void TearDown() override {
    g_events = nullptr;
    RuntimeTest::TearDown();
  }
  // A camera at the origin looking along +z.
  Camera& camera(const std::string& name = "Camera") {
    auto& o = scene().CreateObject(name);
    o.setTag("MainCamera");
    return o.AddComponent<Camera>();
  }
  // Without a material argument the renderer gets a null one. The object is placed before its
  // renderer is added, so no frame sees it at the origin.
  MeshRenderer& box(const std::string& name, Vec3 at, std::shared_ptr<tl::Material> m = {}) {
    auto& o = scene().CreateObject(name);
    o.transform().setPosition(at);
    return o.AddComponent<MeshRenderer>(tl::MeshKind::Box, std::move(m));
  }
  // Looked up anew on each call, so it follows a runtime replaced by makeRuntime.
  tl::Renderer& renderer() { return runtime->Module<tl::Renderer>(); }
  const tl::NullRenderBackend::Frame& drawn() { return renderer().nullBackend()->frame(); }
  int count(const std::string& e) const {
    return static_cast<int>(std::count(events.begin(), events.end(), e));
  }

  // Never cleared within a test, so the counts are running totals: a box seen, lost and seen again
  // gives 2 for visible, not 1.
  std::vector<std::string> events;
};

TEST_F(RenderTest, VisibilityFollowsTheFrustumAndFiresOnlyOnChanges) {
  camera();
  auto& r = box("Box", {0, 0, 10});
  r.gameObject().AddComponent<Probe>();
  // Three frames with the box in view still give one event, which shows the hook marks a change
  // and not a state.
  frames(3);
  EXPECT_EQ(count("Box:visible"), 1);
  EXPECT_TRUE(r.isVisible());

  r.transform().setPosition({0, 0, -10}); // behind the camera
  frames(2);
  EXPECT_EQ(count("Box:invisible"), 1);
  EXPECT_FALSE(r.isVisible());

  r.transform().setPosition({0, 0, 20});
  frames(1);
  EXPECT_EQ(count("Box:visible"), 2);
  r.transform().setPosition({0, 0, 2000}); // beyond the far plane
  frames(1);
  EXPECT_EQ(count("Box:invisible"), 2);
}

TEST_F(RenderTest, DisablingTheRendererHidesItButSwitchingTheObjectOffIsSilent) {
  camera();
  auto& r = box("Box", {0, 0, 10});
  r.gameObject().AddComponent<Probe>();
  frames(1);
  r.setEnabled(false);
  frames(1);
  EXPECT_EQ(count("Box:invisible"), 1);
  r.setEnabled(true);
  frames(1);
  EXPECT_EQ(count("Box:visible"), 2);

  // A pooled object switched off hears nothing, and is new to the camera when it returns.
  r.gameObject().SetActive(false);
  frames(1);
  EXPECT_EQ(count("Box:invisible"), 1);
  EXPECT_FALSE(r.isVisible());
  // The third visible event follows the one from the first frame and the one after enabling the
  // renderer again. The invisible count stays at 1 throughout, because switching the object off
  // adds none.
  r.gameObject().SetActive(true);
  frames(1);
  EXPECT_EQ(count("Box:visible"), 3);
}

TEST_F(RenderTest, WithoutACameraNothingIsVisible) {
  auto& cam = camera();
  auto& r = box("Box", {0, 0, 10});
  r.gameObject().AddComponent<Probe>();
  frames(1);
  // With its only camera gone, the box must still be told that it is no longer seen, so visibility
  // is settled even in a frame that has no view to draw.
  cam.gameObject().SetActive(false);
  frames(1);
  EXPECT_EQ(count("Box:invisible"), 1);
  EXPECT_EQ(drawn().instances, 0);
}

TEST_F(RenderTest, CameraHooksRunPreCullThenVisibilityThenPreRender) {
  auto& cam = camera("Cam");
  cam.gameObject().AddComponent<Probe>();
  box("Box", {0, 0, 10}).gameObject().AddComponent<Probe>();
  frames(1);
  // The whole list is compared, so an extra hook fails the test as surely as a wrong order. The
  // box hears no camera hooks, as they go to components on the camera's own object.
  const std::vector<std::string> expected{"Cam:precull", "Box:visible", "Cam:prerender"};
  EXPECT_EQ(events, expected);
}

TEST_F(RenderTest, AWideCullingViewSeesBentGeometryButDrawsWithTheNormalOne) {
  auto& cam = camera();
  cam.gameObject().AddComponent<WideCull>();
  // Far off to the side: outside 60 degrees, inside 179.
  auto& side = box("Side", {40, 0, 5});
  // The box lies 8 units sideways for each unit forward. Half of 60 degrees reaches about 0.58 and
  // half of 179 about 115, both before the aspect ratio narrows them.
  side.gameObject().AddComponent<Probe>();
  frames(1);
  EXPECT_EQ(count("Side:visible"), 1);
  EXPECT_FLOAT_EQ(cam.fieldOfView(), 60.0f);
  ASSERT_EQ(drawn().viewDescs.size(), 1u);
  // Read after the frame, when OnPreRender has put the angle back. A view built from the culling
  // angle would differ from this matrix.
  const tl::Mat4 normal = cam.projectionMatrix();
  EXPECT_EQ(drawn().viewDescs[0].projection, normal);
}

TEST_F(RenderTest, TheGameCanSetItsOwnCullingMatrix) {
  auto& cam = camera();
  auto& side = box("Side", {20, 0, 5});
  frames(1);
  EXPECT_FALSE(side.isVisible());
  // World to camera applies first, then the projection. The box's slope is 20 / 5 = 4, while half
  // of 170 degrees reaches about 11.4 before the aspect ratio. The matrix stays in force until it
  // is reset.
  cam.cullingMatrix(glm::perspective(glm::radians(170.0f), cam.aspect(), 0.3f, 1000.0f) *
                    cam.worldToCameraMatrix());
  frames(1);
  EXPECT_TRUE(side.isVisible());
  cam.ResetCullingMatrix();
  frames(1);
  EXPECT_FALSE(side.isVisible());
}

TEST_F(RenderTest, FrustumTestAtTheEdges) {
  camera();
  // The edges work out for a box one unit wide. At height 6 it spans 5.5 to 6.5, and the view's
  // top at its far face is 10.5 * 0.577, about 6.06, so its lower part is seen. At depth 1001 it
  // begins at 1000.5, past the far plane.
  struct Case {
    Vec3 at;
    bool visible;
  } cases[] = {
      {{0, 0, 10}, true},     {{0, 0, 0.5f}, true},  // straddles the near plane
      {{0, 0, -0.9f}, false}, {{0, 0, 999}, true},   // last unit before the far plane
      {{0, 0, 1001}, false},  {{0, 12, 10}, false},  // above a 60 degree view
      {{0, 6, 10}, true},     {{-30, 0, 10}, false}, // left, beyond the narrow width
  };
  std::vector<MeshRenderer*> rs;
  // Renderers are pushed in the order of the cases, so index i means the same in both lists.
  for (const Case& c : cases)
    rs.push_back(&box("B", c.at));
  frames(1);
  for (std::size_t i = 0; i < rs.size(); ++i)
    EXPECT_EQ(rs[i]->isVisible(), cases[i].visible) << "case " << i;
}

// The renderer answers most boxes from a sphere around them and tests only those whose
// sphere crosses a plane; its verdict must be the box test's for every box, those that
// graze a plane, turned, stretched, flattened or parented included.
TEST_F(RenderTest, TheViewsVerdictIsTheBoxTestsForBoxesAroundEveryEdge) {
  auto& cam = camera();
  cam.transform().setPosition({1, 2, -3});
  cam.transform().setEulerAngles({10, 20, 0});
  // The uneven scale matters: a turned child under it gets a sheared world matrix, which a sphere
  // sized from the child's own scale alone would not enclose correctly.
  auto& holder = scene().CreateObject("Holder");
  holder.transform().setPosition({0, 1, 0});
  holder.transform().setLocalScale({1, 2, 1});
  std::vector<MeshRenderer*> rs;
  unsigned seed = 7;
  // A small generator with a fixed start, so a failing box number can be found again. Unsigned
  // overflow wraps by definition. Dropping 8 of 32 bits leaves 24, which a float holds exactly, so
  // the result runs from 0 up to but not including 1.
  const auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
  };
  const tl::Mat4 vp = cam.projectionMatrix() * cam.worldToCameraMatrix();
  const tl::Mat4 inv = glm::inverse(vp);
  for (int i = 0; i < 600; ++i) {
    // A point on one of the six clip planes, pushed a little in or out.
    Vec4 clip(next() * 2.4f - 1.2f, next() * 2.4f - 1.2f, next() * 2.4f - 1.2f, 1.0f);
    // The remainders by 3 and by 2 together visit all six planes in every six boxes: i = 0 gives x
    // near -1, i = 1 gives y near +1, i = 3 gives x near +1. The distance lies between 0.7 and
    // 1.3, so boxes land on both sides.
    clip[i % 3] = (i % 2 ? 1.0f : -1.0f) * (1.0f + (next() - 0.5f) * 0.6f);
    Vec4 world = inv * clip;
    // The inverse projection leaves a homogeneous point, and dividing by w turns it into a world
    // position.
    auto& r = box("B", Vec3(world) / world.w);
    tl::Transform& t = r.transform();
    if (i % 5 == 0) t.SetParent(&holder.transform());
    t.setEulerAngles({next() * 360, next() * 360, next() * 360});
    // Every seventh box may be up to about 40 long, so its sphere reaches far beyond its thin
    // sides and often crosses a plane the box does not. The 0.05 keeps every side above zero.
    t.setLocalScale({0.05f + next() * (i % 7 == 0 ? 40.0f : 3.0f), 0.05f + next() * 3, 0.05f + next() * 3});
    rs.push_back(&r);
  }
  frames(1);
  int seen = 0;
  for (std::size_t i = 0; i < rs.size(); ++i) {
    // The reference verdict uses the camera's culling matrix, the same one the frame culled with,
    // since nothing has moved in between.
    const bool want = tl::InFrustum(cam.cullingMatrix(), rs[i]->transform().localToWorld());
    EXPECT_EQ(rs[i]->isVisible(), want) << "box " << i;
    seen += want ? 1 : 0;
  }
  // Both verdicts are well represented, so the table says something.
  EXPECT_GT(seen, 100);
  // Of 600 boxes, between 101 and 549 must be visible. If all fell on one side, a renderer with a
  // constant answer would pass.
  EXPECT_GT(static_cast<int>(rs.size()) - seen, 50);
}

TEST_F(RenderTest, ScreenRightIsWorldPlusX) {
  auto& cam = camera();
  const tl::Mat4 vp = cam.projectionMatrix() * cam.worldToCameraMatrix();
  // Both points lie in front of the camera. Dividing by w gives the screen position, whose sign
  // would turn if the image were mirrored.
  const Vec4 right = vp * Vec4(2.5f, 0, 10, 1);
  const Vec4 up = vp * Vec4(0, 2.5f, 10, 1);
  EXPECT_GT(right.x / right.w, 0.0f);
  EXPECT_GT(up.y / up.w, 0.0f);
}

TEST_F(RenderTest, GlobalShaderValuesByNameReachTheView) {
  EXPECT_EQ(tl::Shader::GetGlobalFloat("_CurvatureX"), 0.0f);
  tl::Shader::SetGlobalFloat("_CurvatureX", 0.0015f);
  tl::Shader::SetGlobalFloat("_CurvatureY", -0.002f);
  tl::Shader::SetGlobalVector("_Offset", Vec4(18, -12, 0, 0));
  EXPECT_FLOAT_EQ(tl::Shader::GetGlobalFloat("_CurvatureX"), 0.0015f);
  EXPECT_EQ(tl::Shader::GetGlobalVector("_Offset"), Vec4(18, -12, 0, 0));
  camera();
  frames(1);
  // With no view drawn, at throws and the test fails, where plain indexing would read past the
  // end.
  const tl::ViewDesc& v = drawn().viewDescs.at(0);
  EXPECT_FLOAT_EQ(v.curvatureX, 0.0015f);
  EXPECT_FLOAT_EQ(v.curvatureY, -0.002f);
  EXPECT_EQ(v.bendOffset, Vec4(18, -12, 0, 0));

  makeRuntime(); // a new launch starts flat
  EXPECT_EQ(tl::Shader::GetGlobalVector("_Offset"), Vec4(0.0f));
}

TEST_F(RenderTest, FogAndAmbientReachTheView) {
  tl::RenderSettings::fog(true);
  tl::RenderSettings::fogColor(Color::Rgb(200, 10, 30));
  tl::RenderSettings::fogDensity(0.05f);
  camera();
  frames(1);
  const tl::ViewDesc& v = drawn().viewDescs.at(0);
  EXPECT_TRUE(v.fog);
  EXPECT_EQ(v.fogColor, Color::Rgb(200, 10, 30));
  EXPECT_FLOAT_EQ(v.fogDensity, 0.05f);
}

TEST_F(RenderTest, ASharedMaterialRecoloursEveryRendererButAnOwnCopyOnlyOne) {
  camera();
  auto road = tl::Material::Create(Color::Rgb(10, 20, 30));
  auto& a = box("A", {-2, 0, 10}, road);
  auto& b = box("B", {2, 0, 10}, road);
  frames(1);
  // Only the shared material is written and neither renderer is told, so the next frame must read
  // the colour from the material again.
  road->color = Color::Rgb(250, 0, 0);
  frames(1);
  auto* nb = renderer().nullBackend();
  EXPECT_EQ(nb->find(a.gameObject())->color, Color::Rgb(250, 0, 0));
  EXPECT_EQ(nb->find(b.gameObject())->color, Color::Rgb(250, 0, 0));

  // Asking for material() gives A a copy of its own, so the write reaches neither B nor road.
  a.material().color = Color::Rgb(0, 255, 0);
  frames(1);
  EXPECT_EQ(nb->find(a.gameObject())->color, Color::Rgb(0, 255, 0));
  EXPECT_EQ(nb->find(b.gameObject())->color, Color::Rgb(250, 0, 0));
  EXPECT_EQ(road->color, Color::Rgb(250, 0, 0));

  // A colour override (what animation keys write) beats the material, for that renderer.
  b.colorOverride(Color::Rgb(1, 2, 3));
  frames(1);
  EXPECT_EQ(nb->find(b.gameObject())->color, Color::Rgb(1, 2, 3));
  b.ClearColorOverride();
  frames(1);
  EXPECT_EQ(nb->find(b.gameObject())->color, Color::Rgb(250, 0, 0));
}

TEST_F(RenderTest, AnimatedAlphaFadesOneRendererAndLeavesTheSharedMaterial) {
  camera();
  auto shared = tl::Material::Create(Color::Rgb(255, 0, 0));
  auto& fading = box("Fading", {0, 0, 10}, shared);
  auto& other = box("Other", {1, 0, 10}, shared);
  auto clip = std::make_shared<tl::AnimationClip>("Fade", 1.0f);
  // The keys take alpha from 1 at 0 s to 0 at 1 s, so half a second gives 0.5. The tolerance of
  // 0.05 allows for three frames of 1/60 s.
  clip->Alpha("", {{0, 1}, {1, 0}});
  auto graph = std::make_shared<tl::AnimatorController>();
  graph->AddState("Fade", clip);
  fading.gameObject().AddComponent<tl::Animator>().controller = graph;
  seconds(0.5);
  auto* nb = renderer().nullBackend();
  const Color c = nb->find(fading.gameObject())->color;
  EXPECT_NEAR(c.a, 0.5f, 0.05f);
  EXPECT_FLOAT_EQ(c.r, 1.0f);
  EXPECT_FLOAT_EQ(nb->find(other.gameObject())->color.a, 1.0f);
  EXPECT_FLOAT_EQ(shared->color.a, 1.0f);
}

TEST_F(RenderTest, MaterialPropertiesByName) {
  tl::Material m;
  m.SetTextureOffset("_MainTex", {0.5f, 2});
  m.SetTextureOffset("_BumpMap", {9, 9}); // unknown: ignored
  m.SetColor("_EmissionColor", Color::Rgb(1, 1, 1));
  EXPECT_EQ(m.GetTextureOffset("_MainTex"), tl::Vec2(0.5f, 2));
  EXPECT_EQ(m.GetTextureOffset("_BumpMap"), tl::Vec2(0.0f));
  EXPECT_EQ(m.GetColor("_EmissionColor"), Color::Rgb(1, 1, 1));
}

TEST_F(RenderTest, BoxesOfOneLookDrawInOneInstancedCall) {
  camera();
  auto shared = tl::Material::Create(Color::Rgb(200, 200, 200));
  for (int i = 0; i < 300; ++i) {
    // Box 299 falls in row 29, at depth 49. The rows start at depth 20 so that x from -5 to 4 fits
    // the narrow view; a culled box would lower the instance count.
    const int row = i / 10; // ten boxes a row
    box("B", {static_cast<float>(i % 10) - 5.0f, 0, 20.0f + static_cast<float>(row)}, shared);
  }
  // Own colours do not split the batch: colour travels per instance.
  for (int i = 0; i < 20; ++i)
    box("C", {0, -2, 30.0f + static_cast<float>(i)}).material().color = Color::Rgb(i * 10, 0, 0);
  auto& diamond = scene().CreateObject("D").AddComponent<MeshRenderer>(tl::MeshKind::Diamond);
  diamond.transform().setPosition({0, 1, 15});
  frames(1);
  // 300 shared boxes, 20 with their own colour and 1 diamond. The boxes share one call in spite of
  // their different materials, and the other mesh needs a second.
  EXPECT_EQ(drawn().instances, 321);
  EXPECT_EQ(drawn().drawCalls, 2);
  EXPECT_EQ(renderer().stats().drawCalls, 2);
}

TEST_F(RenderTest, SeeThroughItemsDrawLastFarthestFirst) {
  camera();
  // An alpha below 1 makes a box see-through. Such boxes blend over what is already there, so the
  // ones behind must be drawn first. The near one is created first, so creation order cannot give
  // the expected result.
  auto& near = box("Near", {0, 0, 5});
  near.material().color = Color{1, 1, 1, 0.5f};
  auto& far = box("Far", {0, 0, 50});
  far.material().color = Color{1, 1, 1, 0.5f};
  box("Solid", {0, 0, 20});
  frames(1);
  const auto& d = drawn().draws;
  ASSERT_EQ(d.size(), 3u);
  EXPECT_EQ(d[0].object->name(), "Solid");
  EXPECT_EQ(d[1].object->name(), "Far");
  EXPECT_EQ(d[2].object->name(), "Near");
  // Instances draw in order, so the two see-through boxes still share one call.
  EXPECT_EQ(drawn().drawCalls, 2);
}

TEST_F(RenderTest, CamerasDrawInDepthOrder) {
  // The camera to be drawn last is created first, so only depth can explain the order. It clears
  // depth alone, which keeps the first camera's picture, and the one box counts once in each view,
  // giving 2 instances.
  auto& late = camera("Late");
  late.depth = 5;
  late.clearFlags = Camera::Clear::DepthOnly;
  auto& early = camera("Early");
  early.depth = -1;
  early.backgroundColor = Color::Rgb(9, 9, 9);
  box("Box", {0, 0, 10});
  frames(1);
  ASSERT_EQ(drawn().views, 2);
  EXPECT_EQ(drawn().viewDescs[0].clearColor, Color::Rgb(9, 9, 9));
  EXPECT_EQ(drawn().viewDescs[1].clear, Camera::Clear::DepthOnly);
  EXPECT_EQ(drawn().instances, 2);
}

TEST_F(RenderTest, MainCameraPrefersTheTag) {
  EXPECT_EQ(Camera::main(), nullptr);
  auto& plain = scene().CreateObject("Plain").AddComponent<Camera>();
  EXPECT_EQ(Camera::main(), &plain);
  auto& tagged = camera("Main");
  EXPECT_EQ(Camera::main(), &tagged);
  // A disabled camera is passed over even with the tag, so the untagged one takes its place again.
  tagged.setEnabled(false);
  EXPECT_EQ(Camera::main(), &plain);
}

TEST_F(RenderTest, DestroyedRenderersLeaveTheRecords) {
  camera();
  auto& a = box("A", {0, 0, 10});
  box("B", {1, 0, 10});
  frames(1);
  tl::Destroy(a.gameObject());
  frames(2);
  EXPECT_EQ(drawn().instances, 1);
}

TEST_F(RenderTest, AHookMayDestroyOrCreateRenderersWhileTheStepRuns) {
  class Spawner : public tl::Component {
  public:
    // Runs in the middle of the visibility step, so the set of renderers gains one member and has
    // another marked for removal while it is being gone through. The child has no Spawner, so this
    // happens once.
    void OnBecameVisible() override {
      auto& o = tl::CreateObject("Child");
      o.transform().setPosition({0, 0, 12});
      o.AddComponent<MeshRenderer>();
      tl::Destroy(gameObject());
    }
  };
  camera();
  box("Parent", {0, 0, 10}).gameObject().AddComponent<Spawner>();
  frames(1);
  // The child was made while the first frame was under way, so the check waits for the second,
  // when the parent is gone and only the child is drawn.
  frames(1);
  ASSERT_EQ(drawn().draws.size(), 1u);
  EXPECT_EQ(drawn().draws[0].object->name(), "Child");
}

TEST_F(RenderTest, BloomSwitchesItselfOffOnSmallScreensUnlessOverridden) {
  // The limit lies at 1400: a height of 1399 switches bloom off and 1400 leaves it on. With
  // overRide set it stays on even at 960.
  struct Case {
    int height;
    bool overRide;
    bool on;
  } cases[] = {{1399, false, false}, {1400, false, true}, {1440, false, true},
               {1280, false, false}, {1280, true, true},  {960, true, true}};
  for (const Case& c : cases) {
    // Multiplying first matters in whole numbers: 1400 * 9 / 16 is 787, while 9 / 16 alone would
    // be 0.
    runtime->setScreenSize(c.height * 9 / 16, c.height);
    auto& o = scene().CreateObject("Cam");
    o.AddComponent<Camera>();
    // Bloom decides when its object becomes active. Were the object on already, the decision would
    // fall before overRide is set.
    o.SetActive(false);
    auto& bloom = o.AddComponent<tl::Bloom>();
    bloom.overRide = c.overRide;
    o.SetActive(true);
    EXPECT_EQ(bloom.enabled(), c.on) << c.height << (c.overRide ? " override" : "");
    frames(1);
    EXPECT_EQ(drawn().bloom, c.on) << c.height;
    // The frame after this lets the camera go, so the next case is not drawn with two.
    tl::Destroy(o);
    frames(1);
  }
}

TEST_F(RenderTest, BloomIsSwitchedAsAWhole) {
  // At a height of 2560 bloom stays on by itself, so only setEnabled can explain its going off
  // later.
  runtime->setScreenSize(1440, 2560);
  auto& cam = camera();
  auto& bloom = cam.gameObject().AddComponent<tl::Bloom>();
  frames(1);
  EXPECT_TRUE(drawn().bloom);
  bloom.setEnabled(false);
  frames(1);
  EXPECT_FALSE(drawn().bloom);
}

TEST_F(RenderTest, HeadlessScreenshotWritesNothingAndSaysSo) {
  camera();
  const std::string path = dir.path() + "/shot.png";
  // Starts listening before the request, so the message is caught whether it comes then or during
  // the frame.
  tl::LogCapture log;
  renderer().RequestScreenshot(path);
  frames(1);
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_TRUE(log.contains("not written"));
  EXPECT_EQ(renderer().screenshotsWritten(), 0);
}

TEST_F(RenderTest, OverlayDrawersDrawAfterTheSceneEveryFrame) {
  struct Hud : tl::OverlayDrawer {
    tl::OverlayTexture tex = 0;
    int calls = 0;
    void DrawOverlay(tl::Render2D& o) override {
      ++calls;
      // The handle 0 stands for no texture yet, so the texture is made on the first draw and used
      // again on the second.
      if (!tex) tex = o.CreateTexture(16, 8);
      o.DrawRect(10, 20, 100, 50, Color::Rgb(255, 0, 0), tex);
    }
  } hud;
  renderer().AddOverlayDrawer(hud);
  frames(2);
  auto& overlay = renderer().nullBackend()->nullOverlay();
  EXPECT_EQ(hud.calls, 2);
  // Two frames were drawn but one quad is held, so the overlay starts empty each frame. Corner 2
  // is the one opposite the given position: 10 + 100 and 20 + 50.
  ASSERT_EQ(overlay.quads().size(), 1u);
  EXPECT_EQ(overlay.quads()[0].corner[2], tl::Vec2(110, 70));
  EXPECT_EQ(overlay.textureSize(hud.tex), tl::Vec2(16, 8));
  EXPECT_EQ(overlay.width(), runtime->screenWidth());
  renderer().RemoveOverlayDrawer(hud);
  frames(1);
  EXPECT_EQ(hud.calls, 2);
  EXPECT_TRUE(overlay.quads().empty());
}

TEST(TextureTest, PixelsAndVersions) {
  // Two cells across 8 pixels make each cell 4 wide, so pixel (4, 0) is in the second cell, and
  // (4, 4), one cell over in both directions, has the first colour again.
  auto t = tl::Texture::Checker(8, 2, Color::Rgb(0, 0, 0), Color::Rgb(255, 255, 255));
  EXPECT_EQ(t->GetPixel(0, 0), Color::Rgb(0, 0, 0));
  EXPECT_EQ(t->GetPixel(4, 0), Color::Rgb(255, 255, 255));
  EXPECT_EQ(t->GetPixel(4, 4), Color::Rgb(0, 0, 0));
  // The version grows with a write, so a holder of the texture can tell that its pixels have
  // changed.
  const auto v = t->version();
  t->SetPixel(1, 1, Color::Rgb(9, 9, 9));
  EXPECT_GT(t->version(), v);
  t->SetPixel(-1, 99, Color::Rgb(9, 9, 9)); // outside: ignored
  EXPECT_EQ(t->GetPixel(-1, 99), (Color{0, 0, 0, 0}));
  EXPECT_NE(t->id(), tl::Texture::Create(1, 1)->id());
}

} // namespace
