#pragma once
// Cover points: Tovo_CoverControl on the "CoverNodeRoot" names its nodes
// "CoverNode 0", "CoverNode 1", ...; each Tovo_CoverNode knows its position and
// the point 1 m above it where a shooter's sight sits.
#include <vector>

#include "platform/engine/core/engine.h"

class Tovo_CoverNode : public bb::Component {
 public:
  float downNodeRadius = 0.2f;
  float nodeToGroundHight = 0.5f;
  bb::Vector3 myPosition;
  float upNodeRadius = 0.2f;
  bb::Vector3 myWeaponSightPositionOffset{0, 1, 0};
  bb::Vector3 myWeaponSightPosition;
  bool alwaysDisplay = true;
  bool snapToGround = false;
  int groundLayer = bb::LayerMask::Everything;
  int myLayerMask = bb::LayerMask::Everything;

  void Start() override;
};

// Authoring aid, run while a scene is built: 3 m down on the ground layer, then
// nodeToGroundHight above the hit. False (node unmoved) when nothing is below.
bool SnapCoverNodeToGround(Tovo_CoverNode& node);

class Tovo_CoverControl : public bb::Component {
 public:
  std::vector<bb::Ref<Tovo_CoverNode>> myTovo_CoverNodes;
  int validNodeCount = 0;
  bool isPickingTarget = false;
  static inline bb::Ref<Tovo_CoverControl> Instance;

  void Awake() override;
  void OnDestroy() override;
  bool IsPickingTarget() const { return isPickingTarget; }
  void SetPickingTarget(bool b) { isPickingTarget = b; }
  int GetCoverNodesLength() const { return static_cast<int>(myTovo_CoverNodes.size()); }
  void OnPickUpBornPos() {}
};
