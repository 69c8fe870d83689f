// Builds the facade's object; without the HTTP headers (see ads_fixture.h).
#include <filesystem>
#include <functional>

#include "game/ads/ads.h"
#include "game/ads/my_mediation_ads.h"
#include "game/publisher/anti_addiction_bridge.h"
#include "game/publisher/nuvo.h"
#include "platform/engine/ui/button.h"
#include "tests/game/ads/ads_fixture.h"

// Builds one services object carrying the Nuvo, Ads and MyMediationAds components, with a canvas
// child that holds the panels and their buttons, and wires these into the fields of Ads. The
// prepare callback runs last, while the build scope is still open, so a test can change the wiring
// before the components wake.
Ads* AdsTest::Build(Nuvo::Channel channel, bool withLogin, const std::function<void(Ads&)>& prepare) {
  // Lives until the return, which holds back waking while the fields below are still being filled
  // in.
  bb::BuildScope scope;
  bb::GameObject* root = bb::GameObject::Create("services");
  auto* nuvo = root->AddComponent<Nuvo>();
  nuvo->currentChannel = channel;
  auto* ads = root->AddComponent<Ads>();
  root->AddComponent<MyMediationAds>();
  // Without withLogin the login member is left untouched, so it stays null in a fresh fixture.
  if (withLogin) login = root->AddComponent<FakeLogin>();
  nuvo->ads = ads;
  bb::Transform* ui = bb::GameObject::Create("canvas", root->transform())->transform();
  auto panel = [&](const char* name) {
    bb::GameObject* go = bb::GameObject::Create(name, ui);
    // Panels start inactive, so a test that finds one active knows that something showed it.
    go->SetActive(false);
    return go;
  };
  auto button = [](const char* name, bb::GameObject* parent) {
    return bb::GameObject::Create(name, parent->transform())->AddComponent<bb::Button>();
  };
  ads->healthTips = panel("healthTips");
  ads->showAdsTips = panel("showAdsTips");
  bb::GameObject* privacy = panel("RequestPrivacy01UI");
  ads->RequestPrivacy01UI = privacy;
  ads->RejectBtn = button("RejectBtn", privacy);
  ads->EnterBtn = button("EnterBtn", privacy);
  ads->PrivacyPolicyBtn = button("PrivacyPolicyBtn", privacy);
  ads->TermsConditionsBtn = button("TermsConditionsBtn", privacy);
  bb::GameObject* quit = panel("QuitGameUI");
  ads->QuitGameUI = quit;
  ads->yesBtn = button("yesBtn", quit);
  ads->noBtn = button("noBtn", quit);
  bb::GameObject* age = panel("QuitPanelAgeCheckUI");
  ads->QuitPanelAgeCheckUI = age;
  ads->quitGameAgeCheckBtn = button("quitGameAgeCheckBtn", age);
  ads->recheckAgeCheckBtn = button("recheckAgeCheckBtn", age);
  // An empty std::function tests false, so the default argument skips the call.
  if (prepare) prepare(*ads);
  return ads;
}
