#pragma once
// A label whose text is the table's text of `key` in the current language,
// refreshed as soon as the language changes. Once other code writes the label
// (an offer slot's gun name over its "tap" hint), that text stays: only the
// table's own text is replaced.
#include <string>

#include "platform/engine/core/component.h"

class LocalizedText : public bb::Component {
 public:
  std::string key;

  void OnEnable() override { Refresh(); }
  void LateUpdate() override;
  void Refresh();

 private:
  std::string shownLanguage_;
  std::string shownText_;
  bool shown_ = false;
};
