#pragma once
// The one sound component of each scene: one music source, two effect sources, effects
// played by clip name for every caller, the music of the scene and of the selected stage,
// and the stored music and sound switches applied as volumes.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Handle.h"
#include "platform/core/Object.h"

namespace tl {
class AudioSource;
class AudioClip;
using AudioClipPtr = std::shared_ptr<const AudioClip>;
} // namespace tl

class SoundManager : public tl::Component {
public:
  TL_OPS()

  // The latest woken instance.
  static inline tl::Handle<SoundManager> Static;

  tl::Handle<tl::AudioSource> bgSound;
  std::array<tl::Handle<tl::AudioSource>, 2> audioSources;
  // 0: menu music; 1 and 2: the two stage musics.
  std::array<tl::AudioClipPtr, 3> BgmClips;
  // Parallel lists: the clip for a name sits at the name's position.
  std::vector<std::string> ClipsName;
  std::vector<tl::AudioClipPtr> Clips;

  void Awake() override;
  void OnEnable() override;

  // Plays the named effect once; a name not in ClipsName (case counts) plays nothing.
  void playSoundFromName(std::string_view clipName);
  // Music volume from "musicOnOff": 0 on, 1 off, anything else leaves it.
  void EnableMusic();
  // Effect volume from "soundOnOff": 0 on, 1 off, anything else leaves it.
  void EnableSound();
  // The selected stage's music from the start; nothing outside stages 0 to 9.
  void MainMeneSound();
  void StartBgMain();
  void VeryFirstStartBgSound();
  // Plays the music source, resuming a paused one where it stood.
  void PauseAndPlayBgSound();
  // Pauses the music source.
  void StopBgSound();
  // After a continue: back 2.7 s (not before the clip's start), then play.
  void StartBgSound();
  void AllStopBgSound();
  // Stops the sound source on the manager's own object, if it has one.
  void StopSounds();
  void OptionSound() {}
  void StopBG() {}
};
