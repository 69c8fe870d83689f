#pragma once
// The application as the game sees it: quitting, opening an address in the
// system browser, the system language, identifier and version, frame rate.
#include <functional>
#include <string>

#include "platform/engine/app/system_language.h"

namespace bb::Application {

// Asks the main loop to end after this frame.
void Quit();
bool isQuitRequested();
void ResetQuit();

// Opens http, https and store ("market", "itms-apps") addresses in the system browser,
// without a shell: xdg-open gets the address as its one argument. Other addresses are
// refused with a log line. True when the address was handed on.
bool OpenURL(const std::string& url);
bool IsAllowedUrl(const std::string& url);
// Tests replace the launcher (empty: xdg-open). The last handed-on address is kept.
void SetUrlLauncher(std::function<bool(const std::string&)> launcher);
const std::string& lastOpenedUrl();

// The settings' override when set and recognised, else the environment's locale.
SystemLanguage systemLanguage();

const std::string& identifier();
const std::string& version();

// Frames per second the main loop aims for (-1: as fast as possible); starts at the settings' value.
int targetFrameRate();
void SetTargetFrameRate(int fps);

}  // namespace bb::Application
