#pragma once
// The self-promotion pieces of the scenes: the icon button, the two-layout
// video panel and the more-games list as templates, and the promotion components of the persistent
// services object.
#include "platform/engine/core/engine.h"

inline constexpr const char* kMyIconADTemplateName = "MyIconAD";
inline constexpr const char* kMyVideoADTemplateName = "MyVideoAD";
// The list of the publisher's games (hidden until shown) and one entry of it.
inline constexpr const char* kMoreGamesTemplateName = "MoreGames";
inline constexpr const char* kMoreGamesEntryTemplateName = "MoreGamesEntry";

// Registers the templates (idempotent).
void RegisterPromoTemplates();
// A copy of a template under `parent` (a screen's canvas), named as the template.
bb::GameObject* InstantiatePromo(const char* templateName, bb::Transform* parent);
// MyAds and MyGAConfig on the services object, MyAds handed to its Nuvo.
void AddSelfPromotion(bb::GameObject& servicesRoot);
