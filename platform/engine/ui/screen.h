#pragma once
// The UI reads the one screen of the application services.
#include "platform/engine/app/screen.h"
