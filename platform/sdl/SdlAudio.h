#pragma once
// The sound device through SDL2_mixer. No SDL header here, so the app can include it.
#include <memory>

#include "platform/audio/Audio.h"

namespace tl {

// Opens the default sound device, else SDL's dummy driver (silent, but the game's clocks
// run the same); nullptr when neither opens. Either way without a device it logs one warning.
std::unique_ptr<AudioBackend> OpenSdlAudio();

// Gives the runtime's sound to the device when the runtime has a window. Headless runs keep
// the null backend. Returns whether a device backend is in use.
bool UseSdlAudio(Runtime& runtime);

} // namespace tl
