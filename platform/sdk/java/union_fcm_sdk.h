#pragma once
// Stand-in of the HYKB channel's anti-addiction SDK (Java classes under
// "com.m3839"). initSDK answers through the listener after its delay (real
// time) with its verdict: 100 logs in a user, 2005
// refuses play, any other code is passed on as it is. The default password is
// checked for presence only and never logged.
#include <memory>
#include <string>

#include "platform/engine/core/world.h"
#include "platform/sdk/java/java_bridge.h"

namespace bb {

inline constexpr const char* kFcmParamBuilderClass = "com.m3839.union.fcm.UnionFcmParam$Builder";
inline constexpr const char* kFcmParamClass = "com.m3839.union.fcm.UnionFcmParam";
inline constexpr const char* kFcmSdkClass = "com.m3839.union.fcm.UnionFcmSDK";
inline constexpr const char* kFcmListenerInterface = "com.m3839.union.fcm.UnionFcmListener";
inline constexpr const char* kFcmUserClass = "com.m3839.union.fcm.UnionFcmUser";
inline constexpr const char* kFcmLaunchActivityClass = "com.m3839.fcm.sdk.LaunchActivity";

// What the stand-in saw, per world (tests read it).
struct UnionFcmState : WorldService {
  bool initialized = false;
  bool debug = false;
  bool loggedIn = false;
  int initCalls = 0;
  int releaseCalls = 0;
  int exitCalls = 0;
  std::string gameId;
  std::string contact;
  int orientation = -1;
  bool passwordGiven = false;
  std::shared_ptr<JavaProxy> listener;
  // What initSDK answers and how long it takes; the app sets them from the settings.
  int verdict = 100;
  double verdictSeconds = 1.0;

  static UnionFcmState& Get() { return World::Current().Service<UnionFcmState>(); }
};

}  // namespace bb
