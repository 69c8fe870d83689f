// How the weapon offer reads: each drawn gun's model stands in front of its own slot at any screen
// shape, drawn as a picture of the offer panel, and an undrawn slot shows a "?" face instead.
#include "level_scene_fixture.h"

#include "platform/engine/app/screen.h"
#include "platform/engine/render/camera_view.h"
#include "platform/engine/render/mesh_renderer.h"
#include "platform/engine/ui/camera.h"
#include "platform/engine/ui/rect_transform.h"

using namespace levelscene;

// Opens the offer in a real level, draws slots A and B and leaves C undrawn as the contrast. It
// then resizes the screen through several shapes, each time projecting the anchor of A's model
// through the main camera and comparing the resulting pixel with A's button rectangle.
TEST_F(LevelSceneTest, OfferGunModelsStandInTheirSlotsAndUndrawnSlotsShowAQuestionMark) {
  ASSERT_TRUE(tw.LoadScene("MazeWall"));
  ASSERT_TRUE(tw.StepUntil([] { return Shown("chooseWeaponUI") != nullptr; }, 2));
  GameObject* slotA = Shown("chooseWeaponABtn");
  GameObject* slotC = Shown("chooseWeaponCBtn");
  ASSERT_TRUE(slotA && slotC);
  auto face = [](GameObject* slot) { return slot->transform()->Find("mysteryFace")->gameObject(); };
  EXPECT_TRUE(face(slotA)->activeInHierarchy());

  ASSERT_EQ(UI::Click(UI::FindByName("chooseWeaponABtn")), "");
  ASSERT_EQ(UI::Click(UI::FindByName("chooseWeaponBBtn")), "");
  Tovo_GameUI* ui = Tovo_GameUI::Instance.get();
  GameObject* model = ui->GunModel(ui->myCurrentWeaponA);
  ASSERT_NE(model, nullptr);
  for (MeshRenderer* m : model->GetComponentsInChildren<MeshRenderer>())
    EXPECT_EQ(m->overWidget.get(), ui->chooseWeaponUI.get()) << "a picture of the panel, not of the world";

  Camera* camera = Camera::main();
  ASSERT_NE(camera, nullptr);
  const struct {
    const char* name;
    int width, height;
  } shapes[] = {{"16:9", 1280, 720}, {"4:3", 1024, 768}, {"21:9", 2520, 1080}};
  for (const auto& shape : shapes) {
    Screen::SetSize(shape.width, shape.height);
    // The faces, anchor and rectangle are read only after frames have run at the new size.
    tw.StepFrames(2);
    EXPECT_FALSE(face(slotA)->activeInHierarchy()) << shape.name;
    EXPECT_TRUE(face(slotC)->activeInHierarchy()) << shape.name;
    // The casts matter: in whole numbers 1280 / 720 and 1024 / 768 would both give 1.
    const float aspect = static_cast<float>(shape.width) / static_cast<float>(shape.height);
    // Viewport x and y are fractions of the screen, so x = 0.25 at width 1280 means pixel 320.
    const Vector3 v = CameraView::FromCamera(*camera).WorldToViewportPoint(ui->WeaponAPoint->position(), aspect);
    const Rect slot = slotA->GetComponent<RectTransform>()->GetScreenRect();
    EXPECT_TRUE(slot.Contains({v.x * shape.width, v.y * shape.height}))
        << shape.name << ": the model's point lands at " << v.x * shape.width << "," << v.y * shape.height;
    // A point behind the camera can still project inside the slot, so depth is checked too.
    EXPECT_GT(v.z, 0) << shape.name;
  }
  // The size outlives the test and TearDown does not restore it; the loop uses EXPECT, so a failed
  // check still reaches this line.
  Screen::Reset();
}
