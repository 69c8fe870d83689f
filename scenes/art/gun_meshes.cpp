/*
 * Models each gun as a list of simple painted solids added to one MeshData, then turns that into a
 * shared mesh. GunMesh is the way in: it looks in its cache, and on a miss has Build pick the
 * gun's function, weathers the result and stores the handle. The gun functions share the small
 * helpers for barrels, trigger guards and grips. Sizes are in metres, and parts are meant to
 * overlap or meet, since they are placed by hand with no check that they touch.
 */
#include "scenes/art/gun_meshes.h"

#include <cmath>
#include <map>

#include "scenes/art/art_parts.h"

using namespace bb;
using art::Blob;
using art::Block;
using art::Bone;
using art::Profile;
using art::Rod;

namespace {

// Paint is given per part, so one mesh can hold steel, wood and glass together.
const Color kSteel{0.3f, 0.31f, 0.34f, 1};
const Color kGunmetal{0.18f, 0.19f, 0.21f, 1};
const Color kBlack{0.09f, 0.09f, 0.1f, 1};
const Color kWood{0.52f, 0.31f, 0.14f, 1};
const Color kWoodDark{0.36f, 0.2f, 0.09f, 1};
const Color kTan{0.7f, 0.6f, 0.42f, 1};
const Color kOlive{0.34f, 0.39f, 0.24f, 1};
const Color kChrome{0.78f, 0.79f, 0.82f, 1};
const Color kBrass{0.8f, 0.62f, 0.25f, 1};
const Color kLens{0.25f, 0.55f, 0.75f, 1};
const Color kOrange{0.85f, 0.42f, 0.12f, 1};

using V2 = Vector2;

// A barrel along +z from z0 to z1 at height y, with a dark bore at the muzzle.
void Barrel(MeshData& m, float y, float z0, float z1, float r, Color c) {
  Rod(m, {0, y, z0}, {0, y, z1}, r, r, c, 12);
  // The bore is a dark disc, not a hole. It stands 1 mm past the barrel's end, because two faces
  // in the same plane would flicker.
  Rod(m, {0, y, z1 - 0.004f}, {0, y, z1 + 0.001f}, r * 0.55f, r * 0.55f, kBlack, 10);
}

// Three thin capsules make an open loop hanging 4.5 cm below y, the underside of the gun, from z0
// at the back to z1 at the front. They share end points, so their rounded ends fill the corners.
// The tilted block halfway along is the trigger.
void TriggerGuard(MeshData& m, float y, float z0, float z1, Color c) {
  const float d = 0.045f;
  Bone(m, {0, y, z0}, {0, y - d, z0 + 0.01f}, 0.005f, c, 6);
  Bone(m, {0, y - d, z0 + 0.01f}, {0, y - d, z1}, 0.005f, c, 6);
  Bone(m, {0, y - d, z1}, {0, y, z1 + 0.005f}, 0.005f, c, 6);
  Block(m, {0, y - 0.018f, (z0 + z1) * 0.5f}, {0.006f, 0.028f, 0.008f}, 0.002f, kBlack, Quaternion::Euler(-15, 0, 0));
}

// A slanted outline whose top edge lies at y, so pass the underside of the body it hangs from. The
// foot sits 2.5 to 3 cm further back than the top: with z = -0.04 the top runs from -0.065 to
// -0.02 and the foot from -0.095 to -0.045.
void PistolGrip(MeshData& m, float y, float z, float h, Color c) {
  Profile(m, {{z - 0.025f, y}, {z + 0.02f, y}, {z - 0.005f, y - h}, {z - 0.055f, y - h}}, 0.034f, {}, c);
}

MeshData Deagle() {
  MeshData m;
  Profile(m, {{-0.09f, 0.02f}, {0.17f, 0.02f}, {0.17f, 0.07f}, {0.15f, 0.085f}, {-0.08f, 0.085f}, {-0.09f, 0.07f}},
          0.042f, {}, kChrome);
  // The frame reaches from y = -0.001 to 0.023, so it overlaps the slide above, which starts at
  // 0.02, and meets the grip at 0.
  Block(m, {0, 0.011f, 0.03f}, {0.036f, 0.024f, 0.2f}, 0.004f, kSteel);
  // Grip ridges at the back of the slide: 0.044 wide against the slide's 0.042, so they stand 1 mm
  // proud on both sides. Steps of 1 cm with ridges 4 mm deep leave gaps of 6 mm.
  for (int i = 0; i < 5; ++i)
    Block(m, {0, 0.06f, -0.07f + 0.01f * static_cast<float>(i)}, {0.044f, 0.03f, 0.004f}, 0, kSteel);
  // The slide ends at z = 0.17, so just the last 5 mm of this barrel shows.
  Barrel(m, 0.05f, 0.16f, 0.175f, 0.012f, kChrome);
  PistolGrip(m, 0.0f, -0.04f, 0.13f, kBlack);
  TriggerGuard(m, 0.0f, 0.0f, 0.05f, kSteel);
  Block(m, {0, 0.092f, 0.15f}, {0.006f, 0.012f, 0.01f}, 0.001f, kBlack);
  Block(m, {0, 0.092f, -0.075f}, {0.02f, 0.012f, 0.008f}, 0.001f, kBlack);
  return m;
}

// Laid out like Deagle but smaller: slide, frame, a barrel end showing 4 mm past the slide, then
// grip and guard. If the slide's front edge at z = 0.13 moves, the barrel has to move with it.
MeshData Pistol() {
  MeshData m;
  Profile(m, {{-0.07f, 0.02f}, {0.13f, 0.02f}, {0.13f, 0.06f}, {0.12f, 0.068f}, {-0.065f, 0.068f}}, 0.032f, {},
          kGunmetal);
  Block(m, {0, 0.01f, 0.03f}, {0.03f, 0.02f, 0.16f}, 0.004f, kBlack);
  Barrel(m, 0.045f, 0.125f, 0.134f, 0.009f, kGunmetal);
  PistolGrip(m, 0.0f, -0.035f, 0.11f, kBlack);
  TriggerGuard(m, 0.0f, 0.0f, 0.045f, kBlack);
  Block(m, {0, 0.074f, 0.115f}, {0.005f, 0.01f, 0.008f}, 0.001f, kOrange);
  return m;
}

MeshData Revolver() {
  MeshData m;
  Profile(m, {{-0.05f, 0.0f}, {0.06f, 0.0f}, {0.06f, 0.075f}, {-0.035f, 0.075f}, {-0.055f, 0.05f}}, 0.03f, {}, kChrome);
  // The cylinder's radius of 0.036 is more than half the frame's thickness of 0.03, so it bulges
  // 2.1 cm out of each side.
  Rod(m, {0, 0.038f, -0.01f}, {0, 0.038f, 0.05f}, 0.036f, 0.036f, kSteel, 14);
  // Six thin rods, 1.0472 radians or 60 degrees apart, have their axes on the cylinder's surface,
  // so about half of each stands out. For i = 1 the centre is at x = 0.018, y = 0.069. They stop 5
  // mm short of both ends of the cylinder.
  for (int i = 0; i < 6; ++i) {
    float a = static_cast<float>(i) * 1.0472f;
    Rod(m, {0.036f * std::cos(a), 0.038f + 0.036f * std::sin(a), -0.005f},
        {0.036f * std::cos(a), 0.038f + 0.036f * std::sin(a), 0.045f}, 0.006f, 0.006f, kGunmetal, 6);
  }
  Barrel(m, 0.055f, 0.05f, 0.2f, 0.012f, kChrome);
  // A rib along the barrel: its underside at y = 0.064 is sunk into the barrel, whose top is at
  // 0.067.
  Block(m, {0, 0.07f, 0.125f}, {0.012f, 0.012f, 0.15f}, 0.003f, kChrome);
  Block(m, {0, 0.082f, 0.19f}, {0.005f, 0.012f, 0.012f}, 0.001f, kBlack);
  Profile(m, {{-0.05f, 0.01f}, {-0.015f, 0.0f}, {-0.04f, -0.12f}, {-0.08f, -0.115f}, {-0.075f, -0.03f}}, 0.036f, {},
          kWood);
  Bone(m, {0, 0.07f, -0.05f}, {0, 0.085f, -0.065f}, 0.006f, kSteel, 6);
  TriggerGuard(m, 0.0f, -0.01f, 0.035f, kChrome);
  return m;
}

// The body spans z = -0.16 to 0.1, and its neighbours start at exactly those values: the stock
// ends at -0.16 and the handguard begins at 0.1. The barrel in turn begins at 0.28, where the
// handguard ends. Moving one of these edges opens a gap unless the part beside it follows.
MeshData Ak47() {
  MeshData m;
  Profile(m, {{-0.16f, -0.02f}, {0.1f, -0.02f}, {0.1f, 0.035f}, {-0.14f, 0.04f}, {-0.16f, 0.025f}}, 0.05f, {}, kSteel);
  // Wooden stock dropping away behind, the handguard and the upper guard.
  Profile(m, {{-0.43f, -0.1f}, {-0.4f, 0.02f}, {-0.16f, 0.025f}, {-0.16f, -0.015f}, {-0.41f, -0.13f}}, 0.04f, {},
          kWood);
  Profile(m, {{0.1f, -0.015f}, {0.28f, -0.01f}, {0.28f, 0.03f}, {0.1f, 0.03f}}, 0.046f, {}, kWood);
  Rod(m, {0, 0.045f, 0.1f}, {0, 0.045f, 0.27f}, 0.013f, 0.013f, kWoodDark, 10);
  Barrel(m, 0.01f, 0.28f, 0.44f, 0.011f, kGunmetal);
  Rod(m, {0, 0.01f, 0.43f}, {0, 0.01f, 0.455f}, 0.015f, 0.015f, kGunmetal, 10);
  Block(m, {0, 0.045f, 0.4f}, {0.01f, 0.04f, 0.014f}, 0.002f, kGunmetal);
  Block(m, {0, 0.048f, 0.02f}, {0.02f, 0.012f, 0.04f}, 0.002f, kGunmetal);
  // The curved magazine.
  Profile(m, {{0.0f, -0.02f}, {0.06f, -0.02f}, {0.085f, -0.1f}, {0.11f, -0.2f}, {0.06f, -0.21f}, {0.04f, -0.11f}},
          0.032f, {}, kOrange);
  PistolGrip(m, -0.02f, -0.06f, 0.11f, kWoodDark);
  // The guard fills the space between the grip's front edge at z = -0.04 and the magazine's rear
  // edge at 0.
  TriggerGuard(m, -0.02f, -0.03f, 0.0f, kSteel);
  return m;
}

MeshData M4a1() {
  MeshData m;
  Profile(m, {{-0.15f, -0.03f}, {0.06f, -0.03f}, {0.08f, 0.0f}, {0.08f, 0.04f}, {-0.15f, 0.04f}}, 0.05f, {}, kBlack);
  // Collapsible stock on its tube.
  Rod(m, {0, 0.015f, -0.3f}, {0, 0.015f, -0.15f}, 0.016f, 0.016f, kGunmetal, 10);
  Profile(m,
          {{-0.36f, -0.07f}, {-0.35f, 0.04f}, {-0.24f, 0.035f}, {-0.24f, -0.005f}, {-0.3f, -0.04f}, {-0.32f, -0.07f}},
          0.045f, {}, kBlack);
  // A round handguard from the front of the body at z = 0.08 to the start of the barrel at 0.28.
  Rod(m, {0, 0.005f, 0.08f}, {0, 0.005f, 0.28f}, 0.026f, 0.026f, kGunmetal, 12);
  // Rail teeth 2 cm long at 3 cm steps, from z = 0.1 to 0.25. Their undersides at y = 0.03 are
  // sunk 1 mm into the handguard, whose top is at 0.031.
  for (int i = 0; i < 6; ++i)
    Block(m, {0, 0.034f, 0.1f + 0.03f * static_cast<float>(i)}, {0.02f, 0.008f, 0.02f}, 0, kBlack);
  Barrel(m, 0.005f, 0.28f, 0.42f, 0.009f, kBlack);
  Profile(m, {{0.27f, 0.03f}, {0.3f, 0.03f}, {0.295f, 0.085f}, {0.285f, 0.085f}}, 0.012f, {}, kBlack);
  // Carry-handle sight.
  Profile(m, {{-0.06f, 0.04f}, {0.06f, 0.04f}, {0.05f, 0.075f}, {-0.05f, 0.075f}}, 0.024f, {}, kBlack);
  // The rear sight's top is at 0.078 + 0.007 = 0.085, the same height as the front post above,
  // which keeps the line of sight level. Change both together.
  Block(m, {0, 0.078f, -0.045f}, {0.02f, 0.014f, 0.012f}, 0.002f, kGunmetal);
  Profile(m, {{0.0f, -0.03f}, {0.05f, -0.03f}, {0.055f, -0.17f}, {0.01f, -0.17f}}, 0.03f, {}, kGunmetal);
  PistolGrip(m, -0.03f, -0.08f, 0.1f, kBlack);
  TriggerGuard(m, -0.03f, -0.04f, -0.005f, kBlack);
  return m;
}

MeshData Mac10() {
  MeshData m;
  Block(m, {0, 0.0f, 0.0f}, {0.05f, 0.08f, 0.22f}, 0.008f, kBlack);
  Block(m, {0, 0.045f, -0.02f}, {0.014f, 0.012f, 0.06f}, 0.003f, kGunmetal);
  Barrel(m, 0.01f, 0.11f, 0.16f, 0.012f, kGunmetal);
  // Starts 2 cm before the barrel's end at z = 0.16, so the two overlap and no gap shows.
  Rod(m, {0, 0.01f, 0.14f}, {0, 0.01f, 0.24f}, 0.022f, 0.022f, kGunmetal, 12);  // suppressor
  // Grip and magazine are one outline here, so PistolGrip is not used. The block after it is the
  // magazine's foot, showing just below the grip's end at y = -0.2.
  Profile(m, {{-0.02f, -0.04f}, {0.02f, -0.04f}, {0.015f, -0.2f}, {-0.025f, -0.2f}}, 0.034f, {}, kBlack);
  Block(m, {0, -0.205f, -0.005f}, {0.036f, 0.014f, 0.046f}, 0.003f, kGunmetal);
  TriggerGuard(m, -0.04f, 0.03f, 0.07f, kBlack);
  // Folded wire stock along the side.
  Bone(m, {0.03f, 0.02f, -0.1f}, {0.03f, 0.02f, 0.08f}, 0.005f, kSteel, 6);
  // At x = 0.03 with a radius of 0.005, the wires just touch the body's side at 0.025.
  Bone(m, {0.03f, -0.02f, -0.1f}, {0.03f, -0.02f, 0.08f}, 0.005f, kSteel, 6);
  Bone(m, {0.03f, 0.02f, 0.08f}, {0.03f, -0.02f, 0.08f}, 0.005f, kSteel, 6);
  return m;
}

// Everything from the butt to the foregrip is one outline that turns inwards around the grip, so
// its points must stay in order along the edge. The magazine lies on the flat top at y = 0.03.
MeshData P90() {
  MeshData m;
  // One rounded body with the thumbhole grip cut in its outline.
  Profile(m,
          {{-0.2f, -0.09f},
           {-0.2f, 0.03f},
           {0.16f, 0.03f},
           {0.2f, 0.0f},
           {0.2f, -0.03f},
           {0.06f, -0.04f},
           {0.03f, -0.12f},
           {-0.03f, -0.12f},
           {-0.02f, -0.05f},
           {-0.09f, -0.05f},
           {-0.1f, -0.09f}},
          0.065f, {}, kTan);
  Block(m, {0, 0.045f, -0.01f}, {0.05f, 0.03f, 0.3f}, 0.008f, {0.15f, 0.15f, 0.14f, 1});  // the top magazine
  Block(m, {0, 0.07f, 0.05f}, {0.03f, 0.03f, 0.08f}, 0.006f, kBlack);
  // The lens is a thin disc that starts where the sight's housing ends, at z = 0.09, so it shows
  // on the front.
  Rod(m, {0, 0.072f, 0.09f}, {0, 0.072f, 0.095f}, 0.01f, 0.01f, kLens, 8);
  Barrel(m, 0.0f, 0.2f, 0.25f, 0.01f, kBlack);
  return m;
}

MeshData Aug() {
  MeshData m;
  Profile(m,
          {{-0.32f, -0.08f},
           {-0.32f, 0.03f},
           {0.08f, 0.03f},
           {0.12f, -0.01f},
           {0.12f, -0.03f},
           {-0.05f, -0.035f},
           {-0.07f, -0.06f},
           {-0.2f, -0.06f},
           {-0.22f, -0.08f}},
          0.07f, {}, kOlive);
  // The top at y = -0.05 goes 1 cm into the body, whose underside is at -0.06 here.
  Block(m, {0, -0.11f, -0.12f}, {0.035f, 0.12f, 0.05f}, 0.006f, {0.2f, 0.22f, 0.2f, 1});  // magazine behind the grip
  Profile(m, {{-0.02f, -0.035f}, {0.02f, -0.035f}, {0.0f, -0.14f}, {-0.035f, -0.14f}}, 0.034f, {}, kOlive);
  Profile(m, {{0.06f, -0.02f}, {0.085f, -0.02f}, {0.09f, -0.13f}, {0.065f, -0.13f}}, 0.03f, {}, kOlive);
  // Built-in scope on a rail.
  Block(m, {0, 0.05f, -0.02f}, {0.02f, 0.03f, 0.16f}, 0.005f, kOlive);
  // The tube's lowest point is y = 0.063 and the rail's top is 0.065, so the scope rests in the
  // rail with 2 mm of overlap.
  Rod(m, {0, 0.085f, -0.1f}, {0, 0.085f, 0.08f}, 0.022f, 0.022f, kBlack, 14);
  // Narrower than the tube by 5 mm, which leaves a dark rim, and 3 mm longer, so the glass is not
  // buried inside it.
  Rod(m, {0, 0.085f, 0.078f}, {0, 0.085f, 0.083f}, 0.017f, 0.017f, kLens, 12);
  Barrel(m, 0.0f, 0.12f, 0.33f, 0.011f, kSteel);
  Rod(m, {0, 0.0f, 0.31f}, {0, 0.0f, 0.34f}, 0.016f, 0.016f, kSteel, 10);
  return m;
}

MeshData M95() {
  MeshData m;
  Profile(m, {{-0.2f, -0.04f}, {0.2f, -0.04f}, {0.2f, 0.04f}, {-0.2f, 0.04f}}, 0.06f, {}, kBlack);
  Profile(m, {{-0.5f, -0.1f}, {-0.49f, 0.04f}, {-0.2f, 0.03f}, {-0.2f, -0.03f}, {-0.32f, -0.04f}, {-0.36f, -0.1f}},
          0.05f, {}, kBlack);
  Block(m, {0, -0.03f, -0.49f}, {0.055f, 0.15f, 0.02f}, 0.005f, {0.2f, 0.16f, 0.12f, 1});  // butt pad
  Barrel(m, 0.0f, 0.2f, 0.62f, 0.016f, kGunmetal);
  Block(m, {0, 0.0f, 0.63f}, {0.06f, 0.035f, 0.06f}, 0.006f, kGunmetal);  // muzzle brake
  // Dark plates stand in for the side ports; they reach x = 0.033, past the brake's side at 0.03,
  // and so stay visible.
  for (float x : {-0.031f, 0.031f}) Block(m, {x, 0.0f, 0.63f}, {0.004f, 0.02f, 0.04f}, 0, kBlack);
  // A big scope on two rings.
  Rod(m, {0, 0.11f, -0.17f}, {0, 0.11f, 0.13f}, 0.022f, 0.022f, kBlack, 14);
  // The front bell widens from the tube's own radius, 0.022, to 0.034, and the eyepiece below
  // narrows back to 0.022. Both overlap the tube, so the joints show no step.
  Rod(m, {0, 0.11f, 0.1f}, {0, 0.11f, 0.17f}, 0.022f, 0.034f, kBlack, 14);
  Rod(m, {0, 0.11f, -0.22f}, {0, 0.11f, -0.15f}, 0.03f, 0.022f, kBlack, 14);
  Rod(m, {0, 0.11f, 0.168f}, {0, 0.11f, 0.172f}, 0.03f, 0.03f, kLens, 14);
  for (float z : {-0.08f, 0.06f}) Block(m, {0, 0.07f, z}, {0.03f, 0.05f, 0.02f}, 0.004f, kGunmetal);
  Block(m, {0, 0.142f, -0.02f}, {0.02f, 0.02f, 0.02f}, 0.004f, kGunmetal);
  Profile(m, {{0.0f, -0.04f}, {0.07f, -0.04f}, {0.07f, -0.13f}, {0.0f, -0.13f}}, 0.04f, {}, kGunmetal);
  PistolGrip(m, -0.04f, -0.1f, 0.1f, kBlack);
  TriggerGuard(m, -0.04f, -0.06f, -0.02f, kBlack);
  // Both legs start from one point under the barrel; s just mirrors the feet to x = -0.07 and
  // 0.07.
  for (float s : {-1.0f, 1.0f}) Bone(m, {0, -0.02f, 0.45f}, {s * 0.07f, -0.2f, 0.52f}, 0.007f, kSteel, 6);
  return m;
}

MeshData Machinegun() {
  MeshData m;
  Profile(m, {{-0.18f, -0.05f}, {0.12f, -0.05f}, {0.12f, 0.06f}, {-0.16f, 0.06f}, {-0.18f, 0.04f}}, 0.08f, {}, kOlive);
  Profile(m, {{-0.42f, -0.08f}, {-0.41f, 0.04f}, {-0.18f, 0.04f}, {-0.18f, -0.03f}, {-0.3f, -0.05f}, {-0.34f, -0.1f}},
          0.055f, {}, kOlive);
  // Perforated barrel shroud, then the barrel and a flash hider.
  Rod(m, {0, 0.01f, 0.12f}, {0, 0.01f, 0.36f}, 0.03f, 0.03f, kGunmetal, 14);
  // The holes are dark flattened blobs, not openings: centred 1 mm inside the shroud's surface,
  // they swell 3 mm out of it. With two per step there are twelve, so each is built with few
  // facets.
  for (int i = 0; i < 6; ++i) {
    float z = 0.15f + 0.035f * static_cast<float>(i);
    for (float x : {-0.029f, 0.029f}) Blob(m, {x, 0.01f, z}, {0.004f, 0.009f, 0.009f}, kBlack, {}, 6, 4);
  }
  Barrel(m, 0.01f, 0.36f, 0.5f, 0.014f, kGunmetal);
  Rod(m, {0, 0.01f, 0.49f}, {0, 0.01f, 0.53f}, 0.02f, 0.02f, kBlack, 10);
  // Drum magazine under the receiver, a carry handle, a bipod.
  Rod(m, {-0.03f, -0.12f, 0.0f}, {0.04f, -0.12f, 0.0f}, 0.09f, 0.09f, kBlack, 20);
  Rod(m, {0.041f, -0.12f, 0.0f}, {0.045f, -0.12f, 0.0f}, 0.03f, 0.03f, kGunmetal, 12);
  // The carry handle is three capsules joined end to end, with the first and last ends on the
  // receiver's top at y = 0.06.
  Bone(m, {0, 0.06f, -0.04f}, {0, 0.1f, 0.0f}, 0.008f, kGunmetal, 6);
  Bone(m, {0, 0.1f, 0.0f}, {0, 0.1f, 0.08f}, 0.008f, kGunmetal, 6);
  Bone(m, {0, 0.1f, 0.08f}, {0, 0.06f, 0.1f}, 0.008f, kGunmetal, 6);
  for (float s : {-1.0f, 1.0f}) Bone(m, {0, -0.02f, 0.34f}, {s * 0.08f, -0.2f, 0.42f}, 0.008f, kGunmetal, 6);
  PistolGrip(m, -0.05f, -0.1f, 0.11f, kBlack);
  TriggerGuard(m, -0.05f, -0.07f, -0.03f, kOlive);
  return m;
}

MeshData AssaultRifle() {
  MeshData m;
  Profile(m, {{-0.15f, -0.03f}, {0.1f, -0.03f}, {0.1f, 0.045f}, {-0.15f, 0.045f}}, 0.055f, {}, kTan);
  Profile(m, {{0.1f, -0.025f}, {0.29f, -0.02f}, {0.29f, 0.04f}, {0.1f, 0.045f}}, 0.05f, {}, kTan);
  // Nine teeth from z = -0.12 to 0.24 run across the seam between receiver and handguard at 0.1,
  // so the rail looks like one piece.
  for (int i = 0; i < 9; ++i)
    Block(m, {0, 0.052f, -0.12f + 0.045f * static_cast<float>(i)}, {0.022f, 0.008f, 0.02f}, 0, kBlack);
  Profile(m, {{-0.38f, -0.08f}, {-0.37f, 0.04f}, {-0.15f, 0.04f}, {-0.15f, -0.01f}, {-0.3f, -0.04f}, {-0.33f, -0.08f}},
          0.045f, {}, kBlack);
  Barrel(m, 0.0f, 0.29f, 0.42f, 0.01f, kBlack);
  Rod(m, {0, 0.0f, 0.4f}, {0, 0.0f, 0.44f}, 0.015f, 0.015f, kBlack, 10);
  // A red-dot sight.
  Block(m, {0, 0.07f, 0.0f}, {0.03f, 0.03f, 0.05f}, 0.006f, kBlack);
  // The red disc ends at z = 0.027, 2 mm beyond the front of the housing at 0.025; any shorter
  // than that and it would be hidden.
  Rod(m, {0, 0.075f, 0.024f}, {0, 0.075f, 0.027f}, 0.01f, 0.01f, {0.9f, 0.2f, 0.15f, 1}, 8);
  Profile(m, {{0.0f, -0.03f}, {0.05f, -0.03f}, {0.065f, -0.17f}, {0.02f, -0.17f}}, 0.03f, {}, kBlack);
  PistolGrip(m, -0.03f, -0.08f, 0.1f, kBlack);
  TriggerGuard(m, -0.03f, -0.045f, -0.01f, kTan);
  return m;
}

// The barrel and the tube magazine lie one above the other, and the pump is centred on the tube.
// There is no PistolGrip, as the stock's outline serves as the grip, so the trigger guard sits
// further back than on the rifles.
MeshData Shotgun() {
  MeshData m;
  Profile(m, {{-0.22f, -0.03f}, {0.06f, -0.03f}, {0.06f, 0.045f}, {-0.2f, 0.045f}, {-0.22f, 0.03f}}, 0.05f, {}, kSteel);
  Profile(m, {{-0.5f, -0.12f}, {-0.48f, 0.03f}, {-0.22f, 0.035f}, {-0.22f, -0.02f}, {-0.34f, -0.06f}, {-0.46f, -0.14f}},
          0.045f, {}, kWood);
  Barrel(m, 0.022f, 0.06f, 0.5f, 0.015f, kGunmetal);
  Rod(m, {0, -0.012f, 0.06f}, {0, -0.012f, 0.45f}, 0.013f, 0.013f, kGunmetal, 10);  // tube magazine
  // The ribbed pump.
  Rod(m, {0, -0.012f, 0.14f}, {0, -0.012f, 0.3f}, 0.026f, 0.026f, kWood, 12);
  // The ribs are 2 mm proud of the pump. The last one ends at z = 0.155 + 5 * 0.026 + 0.008 =
  // 0.293, still inside the pump's end at 0.3.
  for (int i = 0; i < 6; ++i) {
    float z = 0.155f + 0.026f * static_cast<float>(i);
    Rod(m, {0, -0.012f, z}, {0, -0.012f, z + 0.008f}, 0.028f, 0.028f, kWoodDark, 12);
  }
  // The bead sight is sunk 1 mm into the top of the barrel, which is at y = 0.037.
  Blob(m, {0, 0.041f, 0.49f}, {0.005f, 0.005f, 0.005f}, kBrass, {}, 6, 4);
  TriggerGuard(m, -0.03f, -0.12f, -0.07f, kSteel);
  return m;
}

// A weapon without a case gives an empty mesh, which GunMesh turns into a null handle. A new gun
// needs its function and a case here.
MeshData Build(Weapons gun) {
  switch (gun) {
    case Weapons::Deagle: return Deagle();
    case Weapons::AK47: return Ak47();
    case Weapons::M4A1: return M4a1();
    case Weapons::MAC10: return Mac10();
    case Weapons::P90: return P90();
    case Weapons::AUG: return Aug();
    case Weapons::M95: return M95();
    case Weapons::Pistol: return Pistol();
    case Weapons::Revolver: return Revolver();
    case Weapons::Machinegun: return Machinegun();
    case Weapons::AssaultRifle: return AssaultRifle();
    case Weapons::Shotgun: return Shotgun();
    default: return {};
  }
}

}  // namespace

MeshHandle GunMesh(Weapons gun) {
  static std::map<Weapons, MeshHandle> cache;
  auto it = cache.find(gun);
  // Null handles are cached too, so a weapon without a model is looked up once and not built
  // again.
  if (it != cache.end()) return it->second;
  MeshData data = Build(gun);
  MeshHandle mesh;
  if (!data.indices.empty()) {
    // Weathering changes the vertex colours, so it has to come before the data is moved into the
    // mesh.
    art::Weather(data, 0.12f, 70);
    mesh = MakeMesh(std::move(data), "gun");
  }
  cache[gun] = mesh;
  return mesh;
}
