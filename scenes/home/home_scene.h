#pragma once
// The "Home" scene: the walker, the door and the trigger "TargetPos", the
// home screen with its map panel, loading screen, no-ads panel, settings and
// exit dialog, and the persistent services. Registered explicitly (idempotent).
inline constexpr const char* kHomeSceneName = "Home";

void RegisterHomeScene();
