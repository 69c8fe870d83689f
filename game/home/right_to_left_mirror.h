#pragma once
// Mirrors the layout of its object's direct children while the language reads right to left
// (Arabic, Persian): each child's position, anchors and pivot flip across the vertical middle, so
// a panel's first button, a slider's name and a map list start at the right as such a reader
// expects, and a child slider runs from the right. Switching back to a left-to-right language restores the layout.
// Texts themselves are aligned by their own direction when drawn.
#include <string_view>

#include "platform/engine/core/component.h"

class RightToLeftMirror : public bb::Component {
 public:
  void OnEnable() override { Apply(); }
  void LateUpdate() override { Apply(); }

 private:
  void Apply();
  bool mirrored_ = false;
};

// True for the languages written right to left.
bool IsRightToLeftLanguage(std::string_view language);
