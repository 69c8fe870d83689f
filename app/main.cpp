// boneblast: for now a headless run of the engine core that shows its frame
// loop, routines and scene switch at work.
#include <cstdio>
#include <cstring>
#include <string>

#include "platform/engine/core/engine.h"

using namespace bb;

namespace {
struct Countdown : Component {
  int left = 3;
  Routine Tick() {
    while (left > 0) {
      std::printf("t=%.2fs  %d skeleton(s) left\n", Time::time, left);
      co_await WaitForSeconds{0.5f};
      --left;
    }
    std::printf("t=%.2fs  level passed\n", Time::time);
    SceneManager::LoadScene("Done");
  }
  void Start() override { StartCoroutine(Tick(), "Tick"); }
};

void Usage() {
  std::puts("usage: boneblast play [--headless] [--seconds S]\n  a headless demo of the engine core");
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 2 || std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "play") != 0) {
    Usage();
    return argc < 2 || std::strcmp(argv[1], "--help") == 0 ? 0 : 2;
  }
  float seconds = 5;
  for (int i = 2; i < argc; ++i)
    if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) seconds = std::stof(argv[++i]);

  World world;
  SceneManager::Register("Demo", [] { GameObject::Create("level")->AddComponent<Countdown>(); });
  SceneManager::Register("Done", [] {});
  world.SwitchSceneNow("Demo");
  const float dt = 1.0f / 60.0f;
  while (Time::unscaledTime < seconds && SceneManager::ActiveSceneName() != "Done") world.Step(dt);
  std::printf("scene: %s, frames: %d\n", SceneManager::ActiveSceneName().c_str(), Time::frameCount);
  return 0;
}
