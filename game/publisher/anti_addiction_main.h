#pragma once
// The HYKB channel's anti-addiction login: starts the platform's SDK through
// the Java bridge, acts on its verdicts (2005 refuses play with the facade's
// age-check dialog), releases it on destroy, and turns the back key into
// quitting the game.
#include <memory>
#include <optional>
#include <string>

#include "game/publisher/anti_addiction_bridge.h"
#include "platform/sdk/java/hykb_context.h"
#include "platform/sdk/java/java_bridge.h"

class Main : public AntiAddictionBridge {
 public:
  class UnionFcmListenerProxy : public bb::JavaProxy {
   public:
    explicit UnionFcmListenerProxy(Main* owner);
    void onFcm(int code, const std::string& msg);
    bb::JavaValue Invoke(const std::string& method, const bb::JavaArgs& args) override;

   private:
    bb::Ref<Main> owner_;
  };

  bb::HykbContext* hykbContext = nullptr;  // the process-wide glue; not owned
  std::optional<bb::JavaClass> fcmSDKClass;
  // The user of the last successful login (nothing else uses it).
  std::optional<bb::HykbUser> user;

  void InitSDK() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnVerdict(int code);
};

// The component without fields or behaviour that the platform build carries.
class ATTAuth : public bb::Component {};
