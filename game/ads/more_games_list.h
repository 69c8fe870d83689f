#pragma once
// A list of the publisher's other games: one entry per icon entry that is
// offered on this device and downloaded, in the configuration's order, each
// with its icon, its name and its number (MoreGamesIDValue); a tap opens the
// game's store page. The panel is this component's object.
#include <vector>

#include "platform/engine/core/engine.h"

namespace bb {
class Button;
}  // namespace bb

class MoreGamesList : public bb::Component {
 public:
  // An entry: a button at its root, an Image "icon", a Text "name" and a numbered Text "id".
  const bb::Template* entryTemplate = nullptr;
  bb::Ref<bb::Transform> content;  // the entries' parent
  bb::Ref<bb::Button> closeBtn;
  // Entries go in rows of `columns`, from the first place on, `entryStep` apart.
  int columns = 4;
  bb::Vector2 firstEntryAt{-330, 120};
  bb::Vector2 entryStep{220, 260};

  // Fills the list and shows the panel; with no downloaded game the panel stays hidden.
  void ShowMoreGames();
  void HideMoreGames();
  // The icon entry ids shown, in list order.
  const std::vector<int>& shownIDs() const { return shown_; }

  void Awake() override;

 private:
  void OnClickEntry(int id);
  std::vector<int> shown_;
  bool wired_ = false;
};
