#pragma once
// The three level scenes "MazeWall", "Bridge" and "Center", each built from
// its map in assets/maps, and their templates. Called once at start-up.
void RegisterLevelScenes();
