/*
 * Registers the Home scene and builds its world at each load. The registered builder instantiates
 * the services, then makes the canvas, then the world; the order matters because the world reads
 * the canvas's play button and hands its door and walker back to the same Tovo_HomeUI. The rug,
 * the target trigger and the walker's goal share one floor position. Local helpers supply the
 * walker's animator controller, a primitive with a renderer and the door's ironwork.
 */
#include "scenes/home/home_scene.h"
#include "scenes/art/bone_figure.h"
#include "scenes/art/spider_look.h"

#include "game/combat/tovo_random_spider.h"
#include "game/home/home_door.h"
#include "game/home/home_npc.h"
#include "game/home/tovo_home_ui.h"
#include "game/settings/settings.h"
#include "game/util/home_music.h"
#include "game/util/my_pool_manager.h"
#include "game/util/show_fps.h"
#include "game/util/sound_manager.h"
#include "platform/engine/anim/animator.h"
#include "platform/engine/audio/audio_source.h"
#include "platform/engine/audio/audio_synth.h"
#include "platform/engine/physics/collider.h"
#include "platform/engine/physics/rigidbody.h"
#include "platform/engine/render/mesh_renderer.h"
#include "platform/engine/ui/camera.h"
#include "platform/fps/moving_platform.h"
#include "scenes/home/home_parts.h"
#include "scenes/home/home_room.h"
#include "scenes/level/level_look.h"
#include "scenes/services/services_template.h"

using namespace bb;

namespace {

// Waiting, walking ("IsRun") and dancing ("IsDance") once it has arrived.
AnimatorControllerPtr WalkerController() {
  // Built on the first call and kept for the whole process, so later loads of the scene get the
  // same controller.
  static AnimatorControllerPtr controller = [] {
    auto c = std::make_shared<AnimatorController>();
    c->name = "HomeNPC";
    c->AddParameter("IsRun", AnimatorControllerParameterType::Bool)
        .AddParameter("IsDance", AnimatorControllerParameterType::Bool)
        .AddState("Idle", nullptr)
        .AddState("Run", nullptr)
        .AddState("Dance", nullptr)
        .AddTransition("Idle", "Run", "IsRun")
        .AddTransition("", "Dance", "IsDance");
    // Must directly follow the Dance transition, since back() is whichever was added last. Without
    // it the transition could fire again while IsDance stays true and restart the dance.
    c->transitions.back().canTransitionToSelf = false;
    return AnimatorControllerPtr(c);
  }();
  return controller;
}

GameObject* Prop(const std::string& name, PrimitiveType shape, Vector3 position, Vector3 scale, Color color) {
  GameObject* go = GameObject::Create(name);
  go->transform()->SetPosition(position);
  go->transform()->SetLocalScale(scale);
  go->AddComponent<MeshRenderer>(shape, color);
  return go;
}

// Iron bands across the door's planks and a ring to pull it by; they ride up with it.
void DressDoor(Transform* door) {
  // Children inherit the door's scale of 2.4 by 3 by 0.2, so offsets here are fractions of the
  // door: a band at y 0.32 sits 0.96 above the centre, and z -0.55 puts it 0.11 out, just past the
  // front face at 0.10.
  const Vector3 size = door->localScale();
  for (float y : {-0.32f, 0.0f, 0.32f}) {
    GameObject* band = GameObject::Create("doorBand", door);
    band->transform()->SetLocalPosition({0, y, -0.55f});
    band->transform()->SetLocalScale({1.0f, 0.05f, 0.2f});
    band->AddComponent<MeshRenderer>(PrimitiveType::Box, Color{0.3f, 0.3f, 0.32f, 1}, "Metal");
  }
  GameObject* ring = GameObject::Create("doorRing", door);
  ring->transform()->SetLocalPosition({0.3f, -0.05f, -0.7f});
  // Dividing by the door's size undoes its stretch: 0.12 / 2.4 = 0.05 and 0.12 / 3 = 0.04, which
  // the door scales back to 0.12 both ways, so the ring looks round from the front.
  ring->transform()->SetLocalScale({0.12f / size.x, 0.12f / size.y, 0.1f});
  ring->AddComponent<MeshRenderer>(PrimitiveType::Sphere, Color{0.5f, 0.42f, 0.25f, 1}, "Metal");
}

}  // namespace

void BuildHomeWorld(Tovo_HomeUI& ui) {
  GameObject* cam = GameObject::Create("Main Camera");
  cam->tag = "MainCamera";
  cam->transform()->SetPosition({0, 2.2f, -7});
  cam->transform()->LookAt(Vector3{0, 1.2f, 2});
  cam->AddComponent<Camera>();

  const Vector3 mark{0.5f, 0, 1.5f};
  BuildHomeRoom(mark);

  // The door slides up out of the doorway when the play button starts it.
  GameObject* door = Prop("Door", PrimitiveType::Box, {0, kHomeDoorHeight * 0.5f, 6},
                          {kHomeDoorWidth, kHomeDoorHeight, 0.2f}, Color::white());
  door->GetComponent<MeshRenderer>()->material = kCrateMaterial;
  DressDoor(door->transform());
  door->AddComponent<HomeDoor>();
  auto* travel = door->AddComponent<MovingPlatform>();
  // The first point is the closed door's own centre. At 4.6 its lower edge is at 4.6 - 1.5 = 3.1,
  // just clear of the 3 high doorway. These heights are written out, so a change to
  // kHomeDoorHeight needs both points changed too.
  travel->waypoints = {{0, 1.5f, 6}, {0, 4.6f, 6}};
  travel->speed = 2.5f;
  ui.Door = door;

  GameObject* target = GameObject::Create("TargetPos");
  target->transform()->SetPosition(mark);
  target->AddComponent<BoxCollider>(Vector3{0.6f, 2, 0.6f}, Vector3{0, 1, 0});

  GameObject* npc = GameObject::Create("NPC");
  npc->transform()->SetPosition({-4.5f, 0, -0.5f});
  auto* walker = npc->AddComponent<HomeNPC>();
  walker->myAnimator = npc->AddComponent<Animator>(WalkerController());
  walker->TargetPos = target->transform();
  walker->playBtn = ui.playBtn->gameObject();
  // The centre at 0.9 is half the height of 1.8, so the capsule's foot is at the walker's origin,
  // on the floor.
  auto* body = npc->AddComponent<CapsuleCollider>(0.35f, 1.8f, 1, Vector3{0, 0.9f, 0});
  body->SetIsTrigger(true);
  auto* rb = npc->AddComponent<Rigidbody>();
  rb->SetIsKinematic(true);
  rb->SetUseGravity(false);
  // The walker is a skeleton: bones on a plain rig, a walk by its speed, a dance on arrival.
  auto* dance = npc->AddComponent<BoneFigureDance>();
  // The figure gets the same animator as HomeNPC, so both work from one set of IsRun and IsDance
  // values.
  dance->animator = walker->myAnimator;
  dance->gait = BuildBoneFigure(npc->transform());
  ui.NPC = npc;

  // A spider keeps watch by the back wall: one of three, drawn again at every visit.
  GameObject* spider = GameObject::Create("HomeSpider");
  spider->transform()->SetPosition({4.2f, 0, 4.2f});
  spider->transform()->SetRotation(Quaternion::Euler(0, 210, 0));
  auto* pick = spider->AddComponent<Tovo_RandomSpider>();
  const Color kinds[][3] = {{{0.42f, 0.3f, 0.2f, 1}, {0.3f, 0.2f, 0.12f, 1}, {0.8f, 0.68f, 0.45f, 1}},
                            {{0.3f, 0.45f, 0.2f, 1}, {0.2f, 0.3f, 0.12f, 1}, {0.8f, 0.8f, 0.2f, 1}},
                            {{0.12f, 0.1f, 0.1f, 1}, {0.5f, 0.08f, 0.06f, 1}, {0.85f, 0.1f, 0.08f, 1}}};
  int n = 0;
  for (const auto& k : kinds) {
    GameObject* body =
        GameObject::Create(std::string("spiderBody") + static_cast<char>('A' + n++), spider->transform());
    BuildSpiderLook(*body, {k[0], k[1], k[2], 0.75f}, 0.7f);
    // Each look is a separate child in the list to pick from; a fourth row in `kinds` would add
    // spiderBodyD with no other change here.
    pick->SpiderTypes.emplace_back(body);
  }

  if (Settings::Get().showFps == 1) GameObject::Create("ShowFPS")->AddComponent<ShowFPS>();

  // The process-wide managers; copies in later loads of this scene remove themselves.
  GameObject* sounds = GameObject::Create("SoundManager");
  auto* sm = sounds->AddComponent<SoundManager>();
  sm->audioSourceTemplate = SoundEmitterTemplate();
  sm->UseSynthClips();
  GameObject::Create("MyPoolManager")->AddComponent<MyPoolManager>();

  // The home screen's own music, looping for as long as the scene lasts.
  GameObject* music = GameObject::Create("HomeBGSound");
  auto* source = music->AddComponent<AudioSource>(AudioSynth::HomeMusic());
  source->loop = true;
  source->playOnAwake = false;  // the music component starts it 1.5 s in
  music->AddComponent<Tovo_HomeBGSound>()->BGMusicAudioSource = source;
}

void RegisterHomeScene() {
  // A second call ends here, before the services template or the scene is registered again.
  if (SceneManager::Exists(kHomeSceneName)) return;
  RegisterServicesTemplate();
  SceneManager::Register(kHomeSceneName, [] {
    InstantiateServices();
    Tovo_HomeUI* ui = BuildHomeCanvas();
    BuildHomeWorld(*ui);
  });
}
