/*
 * Runs the login over the Java bridge. InitSDK builds the parameters and hands the SDK a listener
 * proxy; a callback then travels through Invoke and onFcm to OnVerdict, which opens the age-check
 * dialog or stores the user. fcmSDKClass is filled only by InitSDK, so OnDestroy also uses it as
 * the sign that there is something to release. The back key in Update works without any of this.
 */
#include "game/publisher/anti_addiction_main.h"

#include "game/ads/ads.h"
#include "game/publisher/nuvo.h"
#include "game/settings/settings.h"
#include "platform/engine/app/application.h"
#include "platform/engine/app/input.h"
#include "platform/sdk/java/union_fcm_sdk.h"

using namespace bb;

namespace {
// Codes other than these two are logged by onFcm and change nothing.
constexpr int kLoginSucceeded = 100;
constexpr int kPlayRefused = 2005;
}  // namespace

Main::UnionFcmListenerProxy::UnionFcmListenerProxy(Main* owner) : JavaProxy(kFcmListenerInterface), owner_(owner) {}

JavaValue Main::UnionFcmListenerProxy::Invoke(const std::string& method, const JavaArgs& args) {
  // Java calls arrive by name with untyped arguments, so both the name and the count are checked
  // before the arguments are converted.
  if (method == "onFcm" && args.size() == 2)
    onFcm(JavaAs<int>(args[0]), JavaAs<std::string>(args[1]));
  else
    Debug::LogWarning("UnionFcmListener: ignored " + method);
  return {};
}

void Main::UnionFcmListenerProxy::onFcm(int code, const std::string& msg) {
  Debug::Log("code = " + std::to_string(code) + ",msg = " + msg);
  // The Java side may keep the listener longer than the component lives, hence the test.
  if (owner_) owner_->OnVerdict(code);
}

void Main::InitSDK() {
  hykbContext = &HykbContext::Instance();
  const Settings& s = Settings::Get();
  JavaObject builder = JavaClass(kFcmParamBuilderClass).New();
  builder = builder.Call<JavaObject>("setGameId", s.antiAddictionGameId);
  builder = builder.Call<JavaObject>("setDefaultPassword", s.antiAddictionDefaultPassword);
  builder = builder.Call<JavaObject>("setContact", s.antiAddictionContact);
  builder = builder.Call<JavaObject>("setOrientation", 0);
  JavaObject param = builder.Call<JavaObject>("build");
  // Set before initSDK is called, so a verdict that arrives during the call already finds the
  // class.
  fcmSDKClass = JavaClass(kFcmSdkClass);
  fcmSDKClass->CallStatic("initSDK", hykbContext->GetActivity(), param,
                          JavaObject::FromProxy(std::make_shared<UnionFcmListenerProxy>(this)));
  fcmSDKClass->CallStatic("setDebug", true);
}

void Main::OnVerdict(int code) {
  if (code == kPlayRefused) {
    Ads* ads = GetComponent<Ads>();
    // The facade on this object comes first, then the one Nuvo carries; with neither, the refusal
    // opens no dialog.
    if (!ads && Nuvo::Instance) ads = Nuvo::Instance->ads.get();
    if (ads && ads->QuitPanelAgeCheckUI) ads->QuitPanelAgeCheckUI->SetActive(true);
  } else if (code == kLoginSucceeded && fcmSDKClass) {
    user = HykbUser::FromJava(fcmSDKClass->CallStatic<JavaObject>("getUser"));
  }
}

void Main::Update() {
  if (!Input::BackKeyPressed()) return;
  // The back key can be pressed before InitSDK has run, when hykbContext is still null.
  HykbContext& context = hykbContext ? *hykbContext : HykbContext::Instance();
  context.GetActivity().Call("finish");
  JavaClass(kFcmLaunchActivityClass).CallStatic("exit");
  Application::Quit();
}

void Main::OnDestroy() {
  // Nothing to release when the SDK was never started.
  if (fcmSDKClass) fcmSDKClass->CallStatic("releaseSDK");
  Debug::Log("destroy : 游戏对象被销毁了");
}
