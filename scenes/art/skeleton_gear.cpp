/*
 * Models the wearable pieces, one builder function for each, which appends coloured primitives to
 * a single mesh at the detail level it is given. The first call to SkeletonGearMesh passes the
 * builders to MakeDetailedMesh and keeps the handles in a static map; later calls only look a name
 * up. Positions are in the piece's own frame, so moving a piece's object means shifting the
 * numbers in its builder too.
 */
#include "scenes/art/skeleton_gear.h"

#include <cmath>
#include <map>
#include <string>

#include "scenes/art/art_parts.h"
#include "scenes/art/skeleton_meshes.h"

using namespace bb;
using art::Blob;
using art::Block;
using art::Bone;
using art::Rod;

namespace {

const Color kIron{0.46f, 0.47f, 0.52f, 1};
const Color kIronDark{0.26f, 0.27f, 0.3f, 1};
const Color kLeather{0.42f, 0.27f, 0.15f, 1};
const Color kBrass{0.8f, 0.62f, 0.25f, 1};
const Color kMoss{0.32f, 0.52f, 0.2f, 1};
const Color kMossDark{0.2f, 0.34f, 0.14f, 1};
const Color kRag{0.36f, 0.38f, 0.24f, 1};
const Color kViolet{0.42f, 0.2f, 0.72f, 1};
const Color kVioletDark{0.26f, 0.12f, 0.46f, 1};
const Color kGold{0.95f, 0.75f, 0.25f, 1};
const Color kWood{0.45f, 0.3f, 0.16f, 1};
const Color kCrystal{0.55f, 0.85f, 1.0f, 1};

// Helmet on the skull: a dome with a rim, a crest and a nose guard.
MeshData Helmet(const art::Detail& d) {
  MeshData m;
  // Radius and height pairs for a dome of radius 1: a rim at 1.07, then a quarter circle closing
  // at height 1.04. The scale given to AppendMesh brings it to head size, so the top lands at
  // 0.078 + 1.04 * 0.105, about 0.187.
  std::vector<LathePoint> dome{{1.07f, -0.12f}, {1.07f, 0.02f, true}, {1.0f, 0.04f, true}};
  for (int i = 1; i <= 6; ++i) {
    float a = Mathf::PI * 0.5f * static_cast<float>(i) / 6;
    dome.push_back({std::cos(a), 0.04f + std::sin(a)});
  }
  AppendMesh(m, BuildLathe(dome, d.Round(18)), Vector3{0, 0.078f, -0.012f}, Quaternion::identity(),
             {0.106f, 0.105f, 0.127f}, kIron);
  Block(m, d, {0, 0.2f, -0.02f}, {0.018f, 0.03f, 0.2f}, 0.006f, kIronDark);
  Block(m, d, {0, 0.04f, 0.127f}, {0.018f, 0.075f, 0.012f}, 0.004f, kIronDark);
  // Rivets along the front of the rim, with angle 0 facing forward. Their radii follow the dome's
  // scale times the rim's 1.07 (0.106 * 1.07 is about 0.113), so a change to the dome's size must
  // be carried over here. At 20 degrees x is about 0.039 and z about 0.114.
  for (float a : {-60.0f, -20.0f, 20.0f, 60.0f}) {
    float r = a * Mathf::Deg2Rad;
    Blob(m, d, {0.113f * std::sin(r), 0.07f, 0.134f * std::cos(r) - 0.012f}, {0.008f, 0.008f, 0.008f}, kBrass, {}, 6,
         4);
  }
  return m;
}

// Crossed leather straps over the ribs with a brass buckle.
MeshData Straps(const art::Detail& d) {
  MeshData m;
  // One strap turned 33 degrees each way; both share a centre, and the second buckle below sits
  // 0.01 in front of that crossing.
  for (float s : {-1.0f, 1.0f})
    Block(m, d, {0, 0.02f, -0.018f}, {0.045f, 0.44f, 0.014f}, 0.004f, kLeather, Quaternion::Euler(0, 0, s * 33));
  Block(m, d, {0, -0.17f, -0.03f}, {0.3f, 0.05f, 0.06f}, 0.008f, kLeather);
  Block(m, d, {0, -0.17f, 0.003f}, {0.05f, 0.045f, 0.012f}, 0.004f, kBrass);
  Block(m, d, {0, 0.02f, -0.008f}, {0.04f, 0.04f, 0.012f}, 0.004f, kBrass);
  return m;
}

// Layered plates over both shoulders and a collar plate.
MeshData ShoulderPlates(const art::Detail& d) {
  MeshData m;
  // s mirrors the x position and the turn about Z together; flipping only one would tilt a plate
  // the wrong way on one side.
  for (float s : {-1.0f, 1.0f}) {
    Blob(m, d, {s * 0.225f, 0.015f, 0}, {0.085f, 0.045f, 0.085f}, kIron, Quaternion::Euler(0, 0, s * -22), 14, 8);
    Blob(m, d, {s * 0.245f, -0.035f, 0}, {0.07f, 0.035f, 0.075f}, kIronDark, Quaternion::Euler(0, 0, s * -30), 12, 6);
    Blob(m, d, {s * 0.22f, 0.055f, 0}, {0.012f, 0.012f, 0.012f}, kBrass, {}, 6, 4);
  }
  Block(m, d, {0, 0.0f, 0.05f}, {0.2f, 0.05f, 0.06f}, 0.015f, kIron, Quaternion::Euler(-15, 0, 0));
  Block(m, d, {0, 0.0f, -0.07f}, {0.22f, 0.06f, 0.05f}, 0.015f, kIron);
  return m;
}

// Moss clumps on the skull (object at the head's (0,-0.11,-0.05)).
MeshData MossCap(const art::Detail& d) {
  MeshData m;
  const Vector3 o{0, 0.11f, 0.05f};  // the head body's centre in this object's frame
  struct Clump {
    Vector3 at, r;
  };
  const Clump clumps[] = {
      {{0, 0.13f, -0.02f}, {0.07f, 0.03f, 0.08f}},      {{0.06f, 0.1f, -0.06f}, {0.05f, 0.035f, 0.05f}},
      {{-0.07f, 0.08f, -0.05f}, {0.04f, 0.04f, 0.05f}}, {{0, 0.06f, -0.11f}, {0.06f, 0.05f, 0.03f}},
      {{-0.04f, 0.12f, 0.05f}, {0.035f, 0.02f, 0.03f}}, {{0.085f, 0.02f, -0.02f}, {0.02f, 0.04f, 0.04f}}};
  int i = 0;
  // Clump positions are written from the head's centre and moved by o: the first lands at (0,
  // 0.24, 0.03). The counter starts at 0, so the first clump is dark and the shades alternate.
  for (const Clump& c : clumps) Blob(m, d, o + c.at, c.r, (i++ % 2) ? kMoss : kMossDark, {}, 10, 6);
  art::Weather(m, 0.3f, 90);
  return m;
}

// A torn rag hanging down the back, with moss at the shoulders.
MeshData BackRag(const art::Detail& d) {
  MeshData m;
  // A straight top edge, then long and short points in turn (-0.2, -0.12, -0.24, -0.14 and so on)
  // for the torn hem.
  std::vector<Vector2> outline{{-0.16f, 0.24f}, {0.16f, 0.24f},   {0.17f, -0.05f},  {0.12f, -0.2f}, {0.08f, -0.12f},
                               {0.04f, -0.24f}, {-0.01f, -0.14f}, {-0.06f, -0.22f}, {-0.1f, -0.1f}, {-0.15f, -0.18f}};
  AppendMesh(m, BuildExtrusion(outline, 0.014f), Vector3{0, 0.02f, -0.01f}, Quaternion::Euler(-6, 0, 0), Vector3::one(),
             kRag);
  // These sit at the rag's top edge, which ends up near y = 0.26 after the offset, and hide it.
  for (float x : {-0.12f, 0.0f, 0.12f}) Blob(m, d, {x, 0.25f, 0.0f}, {0.06f, 0.03f, 0.04f}, kMoss, {}, 10, 6);
  art::Weather(m, 0.35f, 60);
  return m;
}

// A tall pointed hat with a brim and a gold band, the tip bent back a little.
MeshData WizardHat(const art::Detail& d) {
  MeshData m;
  AppendMesh(m, BuildLathe({{0.2f, 0.0f}, {0.2f, 0.012f, true}, {0.12f, 0.02f, true}, {0.0f, 0.02f}}, d.Round(24)),
             Vector3{0, 0.055f, 0}, {}, Vector3::one(), kViolet);
  AppendMesh(m, BuildLathe({{0.11f, 0.0f}, {0.09f, 0.14f}, {0.06f, 0.24f}}, d.Round(20)), Vector3{0, 0.07f, -0.005f},
             {}, Vector3::one(), kViolet);
  // The tip starts with the radius the cone ends with, 0.06, and 0.005 below the cone's top at
  // 0.31, so the backward tilt opens no gap at the joint.
  AppendMesh(m, BuildLathe({{0.06f, 0.0f}, {0.03f, 0.1f}, {0.0f, 0.17f}}, d.Round(14)), Vector3{0, 0.305f, -0.012f},
             Quaternion::Euler(-25, 0, 0), Vector3::one(), kVioletDark);
  AppendMesh(m, BuildCylinder(0.113f, 0.106f, 0.035f, d.Round(20)), Vector3{0, 0.095f, -0.005f}, {}, Vector3::one(),
             kGold);
  // Stars on the band.
  for (float a : {0.0f, 120.0f, 240.0f}) {
    float r = a * Mathf::Deg2Rad;
    Blob(m, d, {0.112f * std::sin(r), 0.095f, 0.112f * std::cos(r) - 0.005f}, {0.012f, 0.012f, 0.01f}, kCrystal, {}, 6,
         4);
  }
  return m;
}

// A mantle over the shoulders with a gold clasp.
MeshData Mantle(const art::Detail& d) {
  MeshData m;
  Blob(m, d, {0, -0.01f, -0.01f}, {0.27f, 0.06f, 0.15f}, kViolet, {}, 18, 8);
  // Lower and further back than the first blob, and darker, so the mantle seems to fall down the
  // back.
  Blob(m, d, {0, -0.06f, -0.1f}, {0.22f, 0.09f, 0.05f}, kVioletDark, {}, 16, 6);
  Block(m, d, {0, 0.0f, 0.15f}, {0.05f, 0.05f, 0.02f}, 0.008f, kGold);
  return m;
}

// A knotted staff through the hand, a crystal held in claws at the top.
MeshData Staff(const art::Detail& d) {
  MeshData m;
  // Both rods meet at (0.01, 0.02, 0) with radius 0.02, so the slight bend near the hand shows no
  // step.
  Rod(m, d, {0, -0.6f, 0}, {0.01f, 0.02f, 0}, 0.018f, 0.02f, kWood);
  Rod(m, d, {0.01f, 0.02f, 0}, {0, 0.52f, 0.01f}, 0.02f, 0.022f, kWood);
  for (float y : {-0.35f, 0.1f, 0.35f}) Blob(m, d, {0.01f, y, 0}, {0.026f, 0.02f, 0.026f}, kWood, {}, 8, 4);
  // Three claws a third of a turn apart. They end at y = 0.6 on a circle of 0.045, the height and
  // radius of the crystal's widest part, so a resized crystal needs new claw ends.
  for (int k = 0; k < 3; ++k) {
    float a = static_cast<float>(k) * 2.0944f;
    Bone(m, d, {0, 0.52f, 0.01f}, {0.045f * std::cos(a), 0.6f, 0.045f * std::sin(a) + 0.01f}, 0.008f, kWood, 6);
  }
  Blob(m, d, {0, 0.6f, 0.01f}, {0.045f, 0.055f, 0.045f}, kCrystal, {}, 12, 8);
  return m;
}

}  // namespace

// The lookup is by exact name. std::less<> lets find take the view directly, without building a
// string for each call.
MeshHandle SkeletonGearMesh(std::string_view name) {
  static const std::map<std::string, MeshHandle, std::less<>> meshes = [] {
    std::map<std::string, MeshHandle, std::less<>> out;
    // They ride the bones, so they switch to coarser versions where the bones do.
    auto add = [&](const char* n, MeshData (*build)(const art::Detail&)) {
      out[n] = art::MakeDetailedMesh(n, kSkeletonMiddleDistance, kSkeletonFarDistance, build);
    };
    add("DarkObjA", Helmet);
    add("DarkObjB", Straps);
    add("DarkObjC", ShoulderPlates);
    add("FreshObjA", MossCap);
    add("FreshObjB", BackRag);
    add("MageObjA", WizardHat);
    add("MageObjB", Mantle);
    add("MageObjC", Staff);
    return out;
  }();
  auto it = meshes.find(name);
  return it == meshes.end() ? nullptr : it->second;
}
