/*
 * Models the bones of each puppet body part and puts them on a puppet. Build picks the modeller
 * for a part, which appends primitives for the asked detail level, 0 being the finest, and then
 * weathers the result. SkeletonPartMesh keeps one mesh per part in a static table, filled on the
 * first call and shared by every puppet. DressSkeleton hands those meshes to the puppet's
 * renderers and scales them to its height.
 */
#include "scenes/art/skeleton_meshes.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "scenes/art/art_materials.h"
#include "scenes/art/art_parts.h"

using namespace bb;
using art::Blob;
using art::Block;
using art::Bone;
using art::Rod;

namespace {

// Paints (multiplied by each kind's body or head colour).
const Color kIvory{1, 0.98f, 0.93f, 1};
const Color kJoint{0.86f, 0.82f, 0.74f, 1};
const Color kHollow{0.07f, 0.05f, 0.05f, 1};
const Color kTooth{1, 1, 0.96f, 1};

// Part frames follow the puppet: each part's origin is its body's centre, +Z forward, +Y up.
void Skull(MeshData& m, const art::Detail& d) {
  Blob(m, d, {0, 0.035f, -0.012f}, {0.095f, 0.1f, 0.115f}, kIvory, {}, 16, 12);
  Blob(m, d, {0, -0.03f, 0.052f}, {0.074f, 0.066f, 0.066f}, kIvory, {}, 14, 10);
  // Brow ridge and cheekbones give the sockets their depth.
  Bone(m, d, {-0.05f, 0.027f, 0.1f}, {0.05f, 0.027f, 0.1f}, 0.012f, kIvory);
  for (float x : {-0.058f, 0.058f}) Blob(m, d, {x, -0.035f, 0.085f}, {0.022f, 0.016f, 0.02f}, kIvory);
  // The sockets are thin dark blobs laid on the face, not holes. They stand only about 0.01 proud
  // of it, so a skull blob moved forward would swallow them.
  for (float x : {-0.036f, 0.036f}) Blob(m, d, {x, -0.002f, 0.104f}, {0.027f, 0.024f, 0.009f}, kHollow, {}, 12, 6);
  // The nose: a dark triangle facing forward.
  AppendMesh(m, BuildExtrusion({{-0.013f, 0.0f}, {0.013f, 0.0f}, {0.0f, -0.03f}}, 0.008f), Vector3{0, -0.018f, 0.112f},
             Quaternion::identity(), Vector3::one(), kHollow);
  // Teeth along the front of the jaw line, upper and lower; far off a row reads as one.
  auto teeth = [&](float y, float z, float height, float x0, float step, float width) {
    if (d.level > 1) {
      Block(m, d, {0, y, z - 0.003f}, {-2 * x0 + width, height, 0.012f}, 0, kTooth);
      return;
    }
    for (int i = 0; i < 6; ++i) {
      float x = x0 + step * static_cast<float>(i);
      // The square of x bends the row round the jaw: the outer teeth at 0.027 sit about 0.006
      // further back than the middle.
      Block(m, d, {x, y, z - 8 * x * x}, {width, height, 0.01f}, 0.002f, kTooth);
    }
  };
  teeth(-0.078f, 0.098f, 0.016f, -0.027f, 0.0108f, 0.0095f);
  // The jaw: a chin, the two sides of the mandible and their upward branches.
  Block(m, d, {0, -0.112f, 0.08f}, {0.055f, 0.028f, 0.026f}, 0.008f, kIvory);
  // The second bone starts exactly where the first ends, which makes the corner of the jaw; move
  // both points together.
  for (float s : {-1.0f, 1.0f}) {
    Bone(m, d, {s * 0.026f, -0.11f, 0.082f}, {s * 0.058f, -0.1f, 0.012f}, 0.012f, kIvory);
    Bone(m, d, {s * 0.058f, -0.1f, 0.012f}, {s * 0.064f, -0.045f, -0.008f}, 0.011f, kIvory);
  }
  teeth(-0.094f, 0.092f, 0.013f, -0.025f, 0.01f, 0.009f);
  // Neck vertebrae down to the spine.
  for (float y : {-0.15f, -0.122f}) Rod(m, d, {0, y - 0.01f, -0.02f}, {0, y + 0.01f, -0.02f}, 0.02f, 0.02f, kJoint);
}

// A disc 0.028 tall with a spike pointing back and a stub on each side. Spike and stubs are placed
// from r, so they stay on the surface of a thicker disc.
void Vertebra(MeshData& m, const art::Detail& d, float y, float z, float r) {
  Rod(m, d, {0, y - 0.014f, z}, {0, y + 0.014f, z}, r, r, kJoint, 10);
  Block(m, d, {0, y - 0.004f, z - r - 0.012f}, {0.012f, 0.018f, 0.028f}, 0.004f, kIvory);
  for (float s : {-1.0f, 1.0f}) Block(m, d, {s * (r + 0.01f), y, z - 0.005f}, {0.022f, 0.012f, 0.012f}, 0.003f, kIvory);
}

void Chest(MeshData& m, const art::Detail& d) {
  if (d.level > 1) {
    // Far off the ten vertebrae are one column with a ridge down its back.
    // Thinner than one vertebra: the column has no gaps between them.
    Rod(m, d, {0, -0.254f, -0.075f}, {0, -0.015f, -0.063f}, 0.019f, 0.016f, kJoint);
    Rod(m, d, {0, -0.015f, -0.063f}, {0, 0.214f, -0.075f}, 0.016f, 0.016f, kJoint);
    Block(m, d, {0, -0.02f, -0.1f}, {0.012f, 0.46f, 0.028f}, 0, kIvory);
  } else {
    for (int i = 0; i < 10; ++i) {
      float y = -0.24f + 0.05f * static_cast<float>(i);
      // The sine bows the spine forward in the middle: z is -0.075 at i = 0, about -0.063 between
      // i = 4 and 5, and back to -0.075 at i = 9. The two far-off rods above bend through the same
      // depths, so a new curve has to be copied there. The lowest three are thicker.
      Vertebra(m, d, y, -0.075f + 0.012f * std::sin(static_cast<float>(i) * 0.35f), i < 3 ? 0.026f : 0.021f);
    }
  }
  // Six pairs of ribs: arcs from the spine round to the breastbone, dropping towards the front;
  // farther off each arc has fewer, plainer pieces.
  const int steps = d.level == 0 ? 7 : d.level == 1 ? 4 : 3;
  for (int r = 0; r < 6; ++r) {
    float y0 = 0.13f - 0.042f * static_cast<float>(r);
    // The cage is widest at the third pair, about 0.145, and narrows to about 0.12 at the lowest.
    float width = 0.11f + 0.035f * std::sin(0.6f + static_cast<float>(r) * 0.45f);
    float reach = r < 5 ? 2.75f : 2.2f;  // the lowest pair floats short of the front
    for (float s : {-1.0f, 1.0f}) {
      Vector3 prev;
      for (int k = 0; k <= steps; ++k) {
        // phi runs round the body from 0 at the spine to pi at the front. With a reach of 2.75 a
        // rib ends at z of about 0.086, at the breastbone's 0.088; with 2.2 it stops at about
        // 0.057.
        float phi = 0.25f + (reach - 0.25f) * static_cast<float>(k) / static_cast<float>(steps);
        Vector3 p{s * width * std::sin(phi), y0 - 0.045f * phi / Mathf::PI, 0.005f - 0.088f * std::cos(phi)};
        // The first point has nothing to join to; it only fills prev.
        if (k > 0) Bone(m, d, prev, p, 0.0085f, kIvory, 6);
        prev = p;
      }
    }
  }
  Block(m, d, {0, 0.045f, 0.088f}, {0.034f, 0.19f, 0.016f}, 0.006f, kIvory, Quaternion::Euler(8, 0, 0));
  for (float s : {-1.0f, 1.0f}) {
    Bone(m, d, {s * 0.02f, 0.165f, 0.08f}, {s * 0.2f, 0.185f, 0.0f}, 0.011f, kIvory);
    Blob(m, d, {s * 0.1f, 0.09f, -0.09f}, {0.055f, 0.07f, 0.012f}, kIvory, Quaternion::Euler(0, s * 15, s * -10));
    Blob(m, d, {s * 0.225f, 0.165f, 0.0f}, {0.03f, 0.025f, 0.03f}, kJoint);
  }
}

void Pelvis(MeshData& m, const art::Detail& d) {
  for (float s : {-1.0f, 1.0f}) {
    // Mirroring across x flips the turns about Y and Z but not the one about X, so s multiplies
    // only those two.
    Blob(m, d, {s * 0.085f, 0.025f, -0.01f}, {0.072f, 0.062f, 0.022f}, kIvory, Quaternion::Euler(-10, s * -28, s * 12),
         14, 8);
    Bone(m, d, {s * 0.1f, -0.04f, 0.01f}, {s * 0.02f, -0.075f, 0.06f}, 0.014f, kIvory);
    Bone(m, d, {s * 0.1f, -0.04f, 0.01f}, {s * 0.06f, -0.1f, 0.02f}, 0.013f, kIvory);
    Blob(m, d, {s * 0.1f, -0.09f, 0.0f}, {0.028f, 0.028f, 0.028f}, kJoint);  // hip sockets
  }
  Block(m, d, {0, -0.005f, -0.05f}, {0.07f, 0.1f, 0.03f}, 0.012f, kIvory, Quaternion::Euler(-15, 0, 0));
  if (d.level > 1) {
    // Covers the same height as the three vertebrae it replaces: 0.05 - 0.014 = 0.036 up to 0.13 +
    // 0.014 = 0.144.
    Rod(m, d, {0, 0.036f, -0.06f}, {0, 0.144f, -0.06f}, 0.019f, 0.019f, kJoint);
    Block(m, d, {0, 0.086f, -0.098f}, {0.012f, 0.116f, 0.028f}, 0, kIvory);
  } else {
    for (int i = 0; i < 3; ++i) Vertebra(m, d, 0.05f + 0.04f * static_cast<float>(i), -0.06f, 0.026f);
  }
}

// The joint blobs overlap the ends of the rod and hide them; a longer or shorter shaft needs its
// blobs moved along.
void UpperArm(MeshData& m, const art::Detail& d) {
  Rod(m, d, {0, 0.13f, 0}, {0, -0.13f, 0.004f}, 0.017f, 0.015f, kIvory);
  Blob(m, d, {0, 0.14f, 0}, {0.03f, 0.03f, 0.03f}, kJoint);
  Blob(m, d, {0, -0.145f, 0.004f}, {0.032f, 0.02f, 0.024f}, kJoint);
}

void LowerArm(MeshData& m, const art::Detail& d) {
  Rod(m, d, {0.013f, 0.15f, -0.008f}, {0.012f, -0.13f, 0.0f}, 0.012f, 0.009f, kIvory);
  Rod(m, d, {-0.012f, 0.14f, 0.008f}, {-0.01f, -0.13f, 0.008f}, 0.01f, 0.012f, kIvory);
  Blob(m, d, {0.012f, 0.155f, -0.01f}, {0.022f, 0.02f, 0.02f}, kJoint);
  // Hand, palm turned in, thumb forward.
  Blob(m, d, {0, -0.14f, 0.004f}, {0.024f, 0.016f, 0.028f}, kJoint);
  Block(m, d, {0, -0.18f, 0.004f}, {0.022f, 0.065f, 0.058f}, 0.008f, kIvory);
  if (d.level > 1) {
    // Far off the four fingers are one bent shape.
    Block(m, d, {0.006f, -0.24f, 0.0f}, {0.014f, 0.05f, 0.052f}, 0, kIvory, Quaternion::Euler(0, 0, 10));
  } else {
    for (int f = 0; f < 4; ++f) {
      float z = -0.02f + 0.0135f * static_cast<float>(f);
      // The thumb is at the front, so f = 0 at the back is the little finger and the shortest; f =
      // 2 is the longest.
      float len = f == 0 ? 0.04f : (f == 2 ? 0.056f : 0.05f);
      if (d.level == 1) {
        Bone(m, d, {0, -0.215f, z}, {0.016f, -0.215f - len, z}, 0.0063f, kIvory, 6);
        continue;
      }
      // Up close a finger bends at 55 percent of its length: for 0.05 the knuckle is at y =
      // -0.2425 and the tip at -0.265. The single bone of level 1 ends at the same tip, so the
      // hand keeps its reach when the level changes.
      Bone(m, {0, -0.215f, z}, {0.006f, -0.215f - len * 0.55f, z}, 0.0065f, kIvory, 6);
      Bone(m, {0.006f, -0.215f - len * 0.55f, z}, {0.016f, -0.215f - len, z}, 0.006f, kIvory, 6);
    }
  }
  Bone(m, d, {0, -0.165f, 0.03f}, {0.012f, -0.2f, 0.058f}, 0.0075f, kIvory, 6);
}

void UpperLeg(MeshData& m, const art::Detail& d) {
  Rod(m, d, {0, 0.18f, 0}, {0, -0.2f, 0.006f}, 0.022f, 0.019f, kIvory, 12);
  Blob(m, d, {0, 0.205f, 0}, {0.036f, 0.034f, 0.036f}, kJoint);
  Blob(m, d, {0, -0.215f, 0.006f}, {0.042f, 0.028f, 0.036f}, kJoint);
}

void LowerLeg(MeshData& m, const art::Detail& d) {
  Rod(m, d, {0, 0.18f, 0.01f}, {0, -0.14f, 0}, 0.02f, 0.015f, kIvory, 12);
  Rod(m, d, {0.026f, 0.16f, -0.012f}, {0.022f, -0.14f, -0.01f}, 0.008f, 0.008f, kIvory);
  Blob(m, d, {0, 0.188f, 0.006f}, {0.04f, 0.02f, 0.034f}, kJoint);
  Blob(m, d, {0, 0.205f, 0.04f}, {0.018f, 0.022f, 0.012f}, kIvory);  // kneecap
  // Foot: ankle, heel, the long foot bones and toes.
  Blob(m, d, {0, -0.155f, 0}, {0.03f, 0.024f, 0.034f}, kJoint);
  Blob(m, d, {0, -0.172f, -0.03f}, {0.024f, 0.02f, 0.032f}, kIvory);
  Block(m, d, {0, -0.172f, 0.055f}, {0.066f, 0.024f, 0.1f}, 0.009f, kIvory, Quaternion::Euler(-6, 0, 0));
  // Leaves early, so whatever is added after this block shows only at level 0.
  if (d.level > 0) {
    Block(m, d, {0, -0.182f, 0.13f}, {0.066f, 0.016f, 0.052f}, 0, kIvory);  // the toes as one
    return;
  }
  for (int t = 0; t < 5; ++t) {
    float x = -0.026f + 0.013f * static_cast<float>(t);
    // t = 0 is the big toe, longer and thicker, on the -x side of this right foot.
    Bone(m, d, {x, -0.18f, 0.108f}, {x, -0.184f, t == 0 ? 0.15f : 0.14f}, t == 0 ? 0.008f : 0.0065f, kIvory, 6);
  }
}

// Left and right give the same right-hand shape here; the mirroring is left to SkeletonPartMesh. A
// part without a case would come out as an empty mesh.
MeshData Build(HumanoidPart part, const art::Detail& d) {
  MeshData m;
  switch (part) {
    case HumanoidPart::Head: Skull(m, d); break;
    case HumanoidPart::Spine: Chest(m, d); break;
    case HumanoidPart::Pelvis: Pelvis(m, d); break;
    case HumanoidPart::UpperArmL:
    case HumanoidPart::UpperArmR: UpperArm(m, d); break;
    case HumanoidPart::LowerArmL:
    case HumanoidPart::LowerArmR: LowerArm(m, d); break;
    case HumanoidPart::UpperLegL:
    case HumanoidPart::UpperLegR: UpperLeg(m, d); break;
    case HumanoidPart::LowerLegL:
    case HumanoidPart::LowerLegR: LowerLeg(m, d); break;
  }
  // Runs once all the bones are in, so it covers the whole part.
  art::Weather(m, 0.22f);
  return m;
}

bool IsLeft(HumanoidPart p) {
  return p == HumanoidPart::UpperArmL || p == HumanoidPart::LowerArmL || p == HumanoidPart::UpperLegL ||
         p == HumanoidPart::LowerLegL;
}

}  // namespace

MeshHandle SkeletonPartMesh(HumanoidPart part) {
  static const std::array<MeshHandle, kHumanoidPartCount> meshes = [] {
    std::array<MeshHandle, kHumanoidPartCount> out;
    for (int i = 0; i < kHumanoidPartCount; ++i) {
      auto p = static_cast<HumanoidPart>(i);
      // The loop fills the table in the enum's order, which lets the lookup below use the part's
      // number as the index.
      out[i] = art::MakeDetailedMesh(std::string("bones ") + HumanoidPartName(p), kSkeletonMiddleDistance,
                                     kSkeletonFarDistance, [p](const art::Detail& d) {
                                       MeshData m = Build(p, d);
                                       if (!IsLeft(p)) return m;
                                       // Built as the right side; the left is its mirror image.
                                       MeshData mirrored;
                                       // Only x is negated, so the big toe at -0.026 moves to
                                       // 0.026 while heights and depths stay.
                                       AppendMesh(mirrored, m, Matrix4x4::TRS({}, Quaternion::identity(), {-1, 1, 1}));
                                       return mirrored;
                                     });
    }
    return out;
  }();
  int i = static_cast<int>(part);
  // A value outside the enum's range gives null instead of reading past the table.
  return i >= 0 && i < kHumanoidPartCount ? meshes[i] : nullptr;
}

// The parts are modelled for a height of 1.8: a puppet of 0.9 gets scale 0.5. Heights under 0.1,
// zero and negative ones included, count as 0.1, so the scale stays positive.
void DressSkeleton(const HumanoidPuppet& puppet, float height) {
  const float s = std::max(height, 0.1f) / 1.8f;
  art::RegisterArtMaterials();
  for (int i = 0; i < kHumanoidPartCount; ++i) {
    MeshRenderer* r = puppet.renderers[i].get();
    // A puppet may lack some renderers; those parts are passed over and the rest are still
    // dressed.
    if (!r) continue;
    r->mesh = SkeletonPartMesh(static_cast<HumanoidPart>(i));
    r->material = art::kBoneMaterial;
    // Replaces the renderer's local scale rather than multiplying it, so dressing the same puppet
    // twice gives the same size.
    r->transform()->SetLocalScale(Vector3::one() * s);
  }
}
