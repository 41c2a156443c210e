/*
 * Plays a scene's music and effects and turns the stored switches into volumes. Awake publishes
 * the instance through Static, then OnEnable applies both switches and starts the music that fits
 * the active scene's name. Effects are looked up by name and share two sources, while the music
 * methods act on bgSound and do nothing without it.
 */
#include "play/SoundManager.h"

#include <algorithm>

#include "data/SelectedStage.h"
#include "data/StoredKeys.h"
#include "platform/audio/Audio.h"
#include "platform/core/Runtime.h"
#include "platform/core/StaticReset.h"
#include "platform/services/Settings.h"

using namespace tl;

TL_OPS_BEGIN(SoundManager, Component)
TL_OP_TEXT(playSoundFromName)
TL_OP(EnableMusic)
TL_OP(EnableSound)
TL_OP(MainMeneSound)
TL_OP(StartBgMain)
TL_OP(VeryFirstStartBgSound)
TL_OP(PauseAndPlayBgSound)
TL_OP(StopBgSound)
TL_OP(StartBgSound)
TL_OP(AllStopBgSound)
TL_OP(StopSounds)
TL_OP(OptionSound)
TL_OP(StopBG)
TL_OPS_END()

TL_STATIC_RESET(SoundManager) { SoundManager::Static.reset(); }

void SoundManager::Awake() { Static = this; }

void SoundManager::OnEnable() {
  EnableMusic();
  EnableSound();
  const std::string scene = SceneManager::activeSceneName();
  // The play scene gets the stage's music and the menu gets clip 0; a scene with another name
  // starts no music here.
  if (scene == "gameplay")
    MainMeneSound();
  else if (scene == "MainMenu")
    StartBgMain();
}

void SoundManager::playSoundFromName(std::string_view clipName) {
  const auto it = std::find(ClipsName.begin(), ClipsName.end(), clipName);
  if (it == ClipsName.end()) return;
  const auto index = static_cast<std::size_t>(it - ClipsName.begin());
  // Covers a name list longer than the clip list: with 10 names and 8 clips, the ninth name plays
  // nothing.
  if (index >= Clips.size()) return;
  AudioSource* first = audioSources[0].get();
  // The second source is used only while the first is busy, and is still the choice when both are.
  AudioSource* target = first && first->isPlaying() ? audioSources[1].get() : first;
  if (target) target->PlayOneShot(Clips[index]);
}

void SoundManager::EnableMusic() {
  const int v = stored::musicOnOff.get();
  if (!bgSound) return;
  if (v == 0)
    bgSound->volume(1.0f);
  else if (v == 1)
    bgSound->volume(0.0f);
}

void SoundManager::EnableSound() {
  const int v = stored::soundOnOff.get();
  if (v != 0 && v != 1) return;
  for (auto& source : audioSources)
    if (source) source->volume(v == 0 ? 0.7f : 0.0f);
}

void SoundManager::MainMeneSound() {
  const StageRow* stage = SelectedStage::Find();
  if (!stage || !bgSound) return;
  // The stage row's value is used directly as the index, so it has to stay within 0 to 2.
  bgSound->clip(BgmClips[static_cast<std::size_t>(stage->music)]);
  bgSound->Stop();
  VeryFirstStartBgSound();
}

void SoundManager::StartBgMain() {
  if (!bgSound) return;
  bgSound->clip(BgmClips[0]);
  bgSound->Stop();
  bgSound->Play();
}

void SoundManager::VeryFirstStartBgSound() {
  if (bgSound) bgSound->Play();
}

void SoundManager::PauseAndPlayBgSound() {
  if (bgSound) bgSound->Play();
}

void SoundManager::StopBgSound() {
  // Pausing keeps the position, which a later resume or the rewind in StartBgSound builds on;
  // AllStopBgSound stops the source instead.
  if (bgSound) bgSound->Pause();
}

void SoundManager::StartBgSound() {
  if (!bgSound) return;
  // Music at 10 s goes back to 7.3 s; at 2 s the result would be negative, so it is held at 0.
  bgSound->time(std::max(0.0, bgSound->time() - 2.7));
  // Play would start a playing source over and lose the rewind; a respawn may already
  // have resumed the music.
  if (bgSound->isPaused() || !bgSound->isPlaying()) bgSound->Play();
}

void SoundManager::AllStopBgSound() {
  if (bgSound) bgSound->Stop();
}

void SoundManager::StopSounds() {
  if (auto* own = GetComponent<AudioSource>()) own->Stop();
}
