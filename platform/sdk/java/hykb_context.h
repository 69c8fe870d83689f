#pragma once
// The anti-addiction SDK's engine-side glue: one context per process, created
// on first use, whose activity is read once from the engine's player class and
// then cached; and the user record built from the SDK's Java user.
#include <string>

#include "platform/sdk/java/java_bridge.h"

namespace bb {

class HykbContext {
 public:
  static HykbContext& Instance();
  JavaObject GetActivity();
  // Forgets the cached activity (tests start a fresh one).
  void Reset() { activity_ = JavaObject(); }

 private:
  JavaObject activity_;
};

struct HykbUser {
  std::string userId;
  std::string nick;
  int type = 0;
  std::string accessToken;

  // Empty fields for a null user.
  static HykbUser FromJava(const JavaObject& user);
};

}  // namespace bb
