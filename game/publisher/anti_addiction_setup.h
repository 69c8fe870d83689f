#pragma once
// Puts the anti-addiction login on the persistent services object, only in
// builds for the HYKB channel; other channels keep the home screen's own
// exit dialog on the back key. Call while the object is being built, so the
// ad facade on it finds the login when it wakes.
#include "platform/engine/core/game_object.h"

class Main;

// The added component, or nullptr when the settings' channel is not HYKB.
Main* AddAntiAddictionLogin(bb::GameObject& servicesRoot);
