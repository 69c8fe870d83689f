/*
 * Simulates a login SDK on top of the class registry, with its state in UnionFcmState. The game
 * fills a builder, builds a parameter object and passes it to initSDK with an activity and a
 * listener. The verdict set in the state is then delivered through JavaRuntime after a delay, and
 * getUser answers with a user only after a successful one. releaseSDK cancels a waiting verdict
 * and ends the session.
 */
#include "platform/sdk/java/union_fcm_sdk.h"

#include <algorithm>
#include <cctype>

#include "platform/engine/core/log.h"

namespace bb {

namespace {

// A missing field and one that holds something other than text both read as empty.
std::string FieldText(const JavaInstance& self, const char* key) {
  auto it = self.fields.find(key);
  return it == self.fields.end() ? std::string() : JavaAs<std::string>(it->second);
}

// A builder setter: stores its one argument and returns the builder itself.
JavaClassDef::Method Setter(const char* key) {
  // Captures the bare pointer, so key must outlive the registered class; the callers pass string
  // literals. With a wrong number of arguments the field stays as it was, but the builder is still
  // returned so that a call chain goes on.
  return [key](JavaInstance& self, const JavaArgs& args) -> JavaValue {
    if (args.size() == 1) self.fields[key] = args[0];
    return JavaObject(self.shared_from_this());
  };
}

std::string VerdictMessage(int code) {
  switch (code) {
    case 100: return "login success";
    case 2005: return "play refused: outside the allowed play time or age";
    default: return "code " + std::to_string(code);
  }
}

JavaValue InitSdk(const JavaArgs& args) {
  UnionFcmState& st = UnionFcmState::Get();
  // Counted before the checks, so refused calls are included.
  ++st.initCalls;
  const JavaObject* activity = args.size() > 0 ? std::get_if<JavaObject>(&args[0]) : nullptr;
  const JavaObject* param = args.size() > 1 ? std::get_if<JavaObject>(&args[1]) : nullptr;
  const JavaObject* listener = args.size() > 2 ? std::get_if<JavaObject>(&args[2]) : nullptr;
  // The order matters: each pointer is tested before it is used, and the listener's instance is
  // reached only once the listener is known not to be null. A null parameter object has an empty
  // class name and so fails the name comparison. The listener must be a game-side proxy, since the
  // verdict is delivered through it.
  if (!activity || !*activity || !param || param->className() != kFcmParamClass || !listener || !*listener ||
      !listener->instance()->proxy || listener->className() != kFcmListenerInterface) {
    Debug::LogError("[fcm] initSDK: needs an activity, a UnionFcmParam and a UnionFcmListener");
    return {};
  }
  JavaInstance& p = *param->instance();
  st.gameId = FieldText(p, "gameId");
  st.contact = FieldText(p, "contact");
  st.orientation = JavaAs<int>(p.fields["orientation"]);
  // Keeps just the fact that a password was given, not its text.
  st.passwordGiven = !FieldText(p, "defaultPassword").empty();
  st.listener = listener->instance()->proxy;
  st.initialized = true;
  st.loggedIn = false;
  Debug::Log("[fcm] initSDK gameId=" + st.gameId + " contact=" + st.contact +
             (st.passwordGiven ? " (default password set)" : " (no default password)"));

  // Verdict and delay are fixed here; changing them in the state later does not alter a login
  // already under way. A negative delay counts as 0.
  int code = st.verdict;
  double delay = std::max(0.0, st.verdictSeconds);
  auto proxy = st.listener;
  // Even with no delay the listener is called from a later OnInput, never from inside initSDK. The
  // address of the state is the owner tag that releaseSDK uses to cancel the call.
  JavaRuntime::Get().PostLater(
      [proxy, code] {
        // The login itself: the user exists before the listener hears about it.
        UnionFcmState::Get().loggedIn = code == 100;
        proxy->Invoke("onFcm", {code, VerdictMessage(code)});
      },
      delay, &st);
  return {};
}

JavaValue GetUser(const JavaArgs&) {
  UnionFcmState& st = UnionFcmState::Get();
  // Gives a null object, not an empty value, until a verdict of 100 has been delivered, and again
  // after releaseSDK.
  if (!st.initialized || !st.loggedIn) return JavaObject();
  auto user = std::make_shared<JavaInstance>();
  user->className = kFcmUserClass;
  // Derived from the game id, so it is the same at each login: game id 123 gives hykb_123_1 and an
  // empty one gives hykb_0_1.
  user->fields["userId"] = std::string("hykb_") + (st.gameId.empty() ? "0" : st.gameId) + "_1";
  user->fields["nick"] = std::string("Player");
  user->fields["type"] = 1;
  user->fields["accessToken"] = std::string("token-") + st.gameId;
  return JavaObject(user);
}

JavaValue ReleaseSdk(const JavaArgs&) {
  UnionFcmState& st = UnionFcmState::Get();
  ++st.releaseCalls;
  // Withdraws a verdict still waiting in the queue; otherwise it would set loggedIn and call the
  // listener after the release.
  JavaRuntime::Get().CancelLater(&st);
  st.listener.reset();
  st.initialized = false;
  st.loggedIn = false;
  return {};
}

}  // namespace

void RegisterUnionFcmClasses() {
  // The constructor does nothing but has to be there, because NewArgs refuses a class without one.
  JavaClassDef builder{kFcmParamBuilderClass, [](JavaInstance&, const JavaArgs&) { return JavaValue{}; }, {}, {}};
  builder.methods["setGameId"] = Setter("gameId");
  builder.methods["setDefaultPassword"] = Setter("defaultPassword");
  builder.methods["setContact"] = Setter("contact");
  builder.methods["setOrientation"] = Setter("orientation");
  builder.methods["build"] = [](JavaInstance& self, const JavaArgs&) -> JavaValue {
    auto param = std::make_shared<JavaInstance>();
    param->className = kFcmParamClass;
    // A copy: calling setters on the builder after build leaves the finished parameters unchanged.
    param->fields = self.fields;
    return JavaObject(param);
  };
  JavaClasses::Register(std::move(builder));

  // Registered without a constructor, so a parameter object comes from build and not from New.
  JavaClasses::Register({kFcmParamClass, nullptr, {}, {}});

  JavaClassDef sdk{kFcmSdkClass, nullptr, {}, {}};
  sdk.statics["initSDK"] = InitSdk;
  sdk.statics["setDebug"] = [](const JavaArgs& args) {
    if (!args.empty()) UnionFcmState::Get().debug = JavaAs<bool>(args[0]);
    return JavaValue{};
  };
  sdk.statics["getUser"] = GetUser;
  sdk.statics["releaseSDK"] = ReleaseSdk;
  JavaClasses::Register(std::move(sdk));

  JavaClassDef user{kFcmUserClass, nullptr, {}, {}};
  for (const char* getter : {"getUserId", "getNick", "getType", "getAccessToken"}) {
    // Turns the getter's name into the field key that GetUser fills: getUserId loses its first
    // three letters to give UserId, then becomes userId.
    std::string key = std::string(getter).substr(3);
    key[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(key[0])));
    // The key is captured by value, as the loop variable is gone by the time the getter is called.
    user.methods[getter] = [key](JavaInstance& self, const JavaArgs&) { return self.fields[key]; };
  }
  JavaClasses::Register(std::move(user));

  JavaClassDef launch{kFcmLaunchActivityClass, nullptr, {}, {}};
  // Counts the request and leaves the process running.
  launch.statics["exit"] = [](const JavaArgs&) {
    ++UnionFcmState::Get().exitCalls;
    return JavaValue{};
  };
  JavaClasses::Register(std::move(launch));
}

}  // namespace bb
