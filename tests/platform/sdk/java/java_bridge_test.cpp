/*
 * Calls Java classes by name through the bridge and checks what comes back, what gets logged and
 * when a listener is called. Each test starts from a reset activity and context, sets the SDK's
 * verdict or delay where it matters, then calls initSDK with an activity, a built parameter object
 * and a listener. The verdict is not delivered inside that call, so a test has to step the
 * TestWorld before it looks at the recorded calls.
 */
#include <gtest/gtest.h>

#include "platform/sdk/java/hykb_context.h"
#include "platform/sdk/java/java_bridge.h"
#include "platform/sdk/java/union_fcm_sdk.h"
#include "support/captured_log.h"
#include "support/test_world.h"

using namespace bb;
using bbtest::LogHas;

namespace {

// Receives Java callbacks through Invoke and keeps the onFcm ones as (code, message) pairs in
// arrival order. Other methods return an empty value and leave no trace.
struct RecordingListener : JavaProxy {
  RecordingListener() : JavaProxy(kFcmListenerInterface) {}
  std::vector<std::pair<int, std::string>> calls;
  JavaValue Invoke(const std::string& method, const JavaArgs& args) override {
    // The size test comes before the indexing, so an onFcm call with another number of arguments
    // is dropped instead of being read out of range.
    if (method == "onFcm" && args.size() == 2) calls.emplace_back(JavaAs<int>(args[0]), JavaAs<std::string>(args[1]));
    return {};
  }
};

class JavaBridgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The context keeps handing out the activity it first got, so both sides are reset together;
    // otherwise it could go on holding an activity from before the reset.
    Android::ResetCurrentActivity();
    HykbContext::Instance().Reset();
  }

  // Builds the parameter object for initSDK. Each setter's result becomes the new b, so the chain
  // continues on whatever the bridge returned. The verdict test compares these same values with
  // the SDK state, so change both together.
  JavaObject Param() {
    JavaObject b = JavaClass(kFcmParamBuilderClass).New();
    b = b.Call<JavaObject>("setGameId", "12345");
    b = b.Call<JavaObject>("setDefaultPassword", "9472");
    b = b.Call<JavaObject>("setContact", "care@example.com");
    b = b.Call<JavaObject>("setOrientation", 0);
    return b.Call<JavaObject>("build");
  }
  TestWorld tw;
};

TEST_F(JavaBridgeTest, UnknownClassesAndMethodsAreLoggedAndGiveNothing) {
  JavaClass missing("com.example.Nope");
  EXPECT_FALSE(missing.valid());
  EXPECT_TRUE(LogHas("ClassNotFoundException: com.example.Nope"));
  EXPECT_TRUE(std::holds_alternative<std::monostate>(missing.CallStatic("x")));
  EXPECT_FALSE(missing.New());

  JavaClass sdk(kFcmSdkClass);
  EXPECT_TRUE(std::holds_alternative<std::monostate>(sdk.CallStatic("launchRockets", 1, true)));
  EXPECT_TRUE(LogHas("NoSuchMethodError: static com.m3839.union.fcm.UnionFcmSDK.launchRockets"));
  JavaObject none;
  // A call on a null object gives the zero value of the requested type and a log line, so the
  // caller carries on.
  EXPECT_EQ(none.Call<int>("getType"), 0);
  EXPECT_TRUE(LogHas("NullPointerException"));
}

TEST_F(JavaBridgeTest, VerdictArrivesOnTheMainThreadAfterItsDelay) {
  UnionFcmState::Get().verdictSeconds = 0.5;
  auto listener = std::make_shared<RecordingListener>();
  JavaClass sdk(kFcmSdkClass);
  sdk.CallStatic("initSDK", HykbContext::Instance().GetActivity(), Param(), JavaObject::FromProxy(listener));
  UnionFcmState& st = UnionFcmState::Get();
  EXPECT_EQ(st.gameId, "12345");
  EXPECT_EQ(st.contact, "care@example.com");
  EXPECT_EQ(st.orientation, 0);
  EXPECT_TRUE(st.passwordGiven);
  EXPECT_FALSE(LogHas("9472")) << "the password is never logged";
  EXPECT_TRUE(listener->calls.empty()) << "never inside the game's own call";
  EXPECT_FALSE(sdk.CallStatic<JavaObject>("getUser")) << "no user before the verdict";
  // 0.4 s is still short of the 0.5 s delay; the next 0.2 s brings the total to 0.6 s, past it.
  tw.StepSeconds(0.4f);
  EXPECT_TRUE(listener->calls.empty());
  tw.StepSeconds(0.2f);
  ASSERT_EQ(listener->calls.size(), 1u);
  EXPECT_EQ(listener->calls[0].first, 100);
  HykbUser user = HykbUser::FromJava(sdk.CallStatic<JavaObject>("getUser"));
  EXPECT_FALSE(user.userId.empty());
  EXPECT_FALSE(user.accessToken.empty());
}

TEST_F(JavaBridgeTest, ReleaseCancelsAPendingVerdict) {
  UnionFcmState::Get().verdict = 2005;
  auto listener = std::make_shared<RecordingListener>();
  JavaClass sdk(kFcmSdkClass);
  sdk.CallStatic("initSDK", HykbContext::Instance().GetActivity(), Param(), JavaObject::FromProxy(listener));
  // No step has run since initSDK, so the verdict is still pending when the release comes.
  sdk.CallStatic("releaseSDK");
  tw.StepSeconds(2);
  EXPECT_TRUE(listener->calls.empty());
  EXPECT_EQ(UnionFcmState::Get().releaseCalls, 1);
}

TEST_F(JavaBridgeTest, InitWithoutAListenerIsRefused) {
  JavaClass(kFcmSdkClass).CallStatic("initSDK", HykbContext::Instance().GetActivity(), Param(), JavaObject());
  EXPECT_FALSE(UnionFcmState::Get().initialized);
  EXPECT_TRUE(LogHas("[fcm] initSDK: needs"));
}

TEST_F(JavaBridgeTest, TheContextCachesTheCurrentActivityWhichCanFinish) {
  JavaObject a = HykbContext::Instance().GetActivity();
  EXPECT_EQ(a.className(), kActivityClass);
  EXPECT_EQ(a, HykbContext::Instance().GetActivity());
  EXPECT_FALSE(Android::ActivityFinished());
  a.Call("finish");
  EXPECT_TRUE(Android::ActivityFinished());
}

}  // namespace
