#pragma once
// Every scene and template of the game, registered once at start-up.
void RegisterAllScenes();
