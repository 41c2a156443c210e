/*
 * Turns declared keys into reads and writes of PlayerPrefs. The key objects hold no value
 * themselves, so a get asks the store again and falls back on the key's default or on none.
 * Per-stage names are put together on the stack, with has() guarding the range before a name is
 * built, and some of their defaults come from the stage table.
 */
#include "data/StoredKeys.h"

#include <array>

#include "data/StageTable.h"
#include "platform/services/Settings.h"

using tl::PlayerPrefs;

// ---- Key types ----------------------------------------------------------------------------

int StoredInt::get() const { return PlayerPrefs::GetInt(name, defaultValue); }
void StoredInt::set(int value) const { PlayerPrefs::SetInt(name, value); }

std::optional<std::string> StoredText::get() const {
  if (!PlayerPrefs::HasKey(name)) return std::nullopt;
  return PlayerPrefs::GetString(name);
}
void StoredText::set(std::string_view value) const { PlayerPrefs::SetString(name, value); }

// With ten stages, a family with extraKeys 1 accepts 0 to 10, the others 0 to 9.
bool StoredStageInt::has(int stage) const { return stage >= 0 && stage < kStageCount + extraKeys; }

StoredKeyName StoredStageInt::keyOf(int stage) const {
  StoredKeyName key;
  if (!has(stage)) return key;
  // The copy stops two characters short of the buffer to leave room for the digits; stage 3
  // appends 0 and then 3.
  key.size = family.copy(key.text.data(), key.text.size() - 2);
  key.text[key.size++] = static_cast<char>('0' + stage / 10 % 10);
  key.text[key.size++] = static_cast<char>('0' + stage % 10);
  return key;
}

int StoredStageInt::get(int stage) const {
  if (!has(stage)) return 0;
  return PlayerPrefs::GetInt(keyOf(stage).view(), defaultOf(stage));
}

void StoredStageInt::set(int stage, int value) const {
  if (has(stage)) PlayerPrefs::SetInt(keyOf(stage).view(), value);
}

// ---- Defaults from the stage table -----------------------------------------------------------

namespace stored {
int StageEnableDefault(int stage) { return StageTable::Row(stage).enabledDefault; }
int LockModeDefault(int stage) { return StageTable::Row(stage).lockModeDefault; }
int StageCheckDefault(int stage) { return stage == 0 ? 1 : 0; }
} // namespace stored

// ---- The schema ----------------------------------------------------------------------------

std::string_view StoredKeyInfo::name() const {
  // The type picks the one pointer that Listed set; the other two are null.
  switch (type) {
  case StoredType::Int: return integer->name;
  case StoredType::Text: return text->name;
  case StoredType::StageInt: return stages->family;
  }
  return {};
}

std::string_view StoredKeyInfo::owner() const {
  switch (type) {
  case StoredType::Int: return integer->owner;
  case StoredType::Text: return text->owner;
  case StoredType::StageInt: return stages->owner;
  }
  return {};
}
