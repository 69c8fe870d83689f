/*
 * Caches the engine's current activity and copies a Java user into a plain struct through getter
 * calls.
 */
#include "platform/sdk/java/hykb_context.h"

namespace bb {

HykbContext& HykbContext::Instance() {
  static HykbContext context;
  return context;
}

JavaObject HykbContext::GetActivity() {
  // A null answer is not kept as a result: the next call asks again.
  if (!activity_) activity_ = JavaClass(kGamePlayerClass).CallStatic<JavaObject>("currentActivity");
  return activity_;
}

HykbUser HykbUser::FromJava(const JavaObject& user) {
  HykbUser u;
  if (!user) return u;
  u.userId = user.Call<std::string>("getUserId");
  u.nick = user.Call<std::string>("getNick");
  u.type = user.Call<int>("getType");
  u.accessToken = user.Call<std::string>("getAccessToken");
  return u;
}

}  // namespace bb
