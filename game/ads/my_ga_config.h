#pragma once
// Starts the analytics SDK and, at every arrival of its remote configuration,
// retunes the ad facade's intervals, PellAds' segments and the self-promotion
// switches, then starts the self-promotion downloads that are switched on.
#include <optional>
#include <string>

#include "platform/engine/core/engine.h"

class MyGAConfig : public bb::Component {
 public:
  void Awake() override;
  void OnEnable() override;

  static void MyOnRemoteConfigsUpdateFunction();

 private:
  bool subscribed_ = false;
};

// A host name with an optional port ("promo.example.com", "127.0.0.1:8080"); nothing else may
// become the host of the self-promotion addresses.
bool IsValidWebName(const std::string& webName);
// "https://" + webName + "/Configs/" + channel folder + "/" + file.
std::string MyAdsConfigURL(const std::string& webName, const std::string& channelFolder, const std::string& file);
