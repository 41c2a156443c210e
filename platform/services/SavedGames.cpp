/*
 * Keeps saved games as JSON records, in files or in a list in memory, and answers requests through
 * a queue. Open, ReadBytes and Commit load and store at once, but put the callback with its result
 * into answers_, where it waits until Poll runs it. Open hands out a SavedGame carrying the
 * version it saw; Commit loads the record again and compares versions to notice a commit made in
 * between. The base64 pair lets raw bytes travel inside a JSON text.
 */
#include "platform/services/SavedGames.h"

#include <algorithm>
#include <array>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/services/Settings.h"
#include "platform/services/StoredFile.h"

namespace tl {

std::string_view ToString(SavedGameStatus s) {
  switch (s) {
  case SavedGameStatus::Success: return "success";
  case SavedGameStatus::NotSignedIn: return "not signed in";
  case SavedGameStatus::BadName: return "bad saved game name";
  case SavedGameStatus::NotOpen: return "saved game not open";
  case SavedGameStatus::ReadError: return "read error";
  case SavedGameStatus::WriteError: return "write error";
  }
  return "unknown";
}

namespace {

constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The position in the alphabet is the six-bit value. '=' is not in it, so misplaced padding gives
// -1 like any foreign character.
int DecodeChar(char c) {
  const auto at = kAlphabet.find(c);
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

} // namespace

std::string EncodeBase64(const std::vector<std::uint8_t>& bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
    // Up to three bytes fill 24 bits from the top, then leave as four six-bit digits. The single
    // byte 0x4D gives 0x4D0000, digits 19 and 16, and so "TQ==".
    std::uint32_t v = static_cast<std::uint32_t>(bytes[i]) << 16;
    if (n > 1) v |= static_cast<std::uint32_t>(bytes[i + 1]) << 8;
    if (n > 2) v |= bytes[i + 2];
    out += kAlphabet[(v >> 18) & 63];
    out += kAlphabet[(v >> 12) & 63];
    out += n > 1 ? kAlphabet[(v >> 6) & 63] : '=';
    out += n > 2 ? kAlphabet[v & 63] : '=';
  }
  return out;
}

std::optional<std::vector<std::uint8_t>> DecodeBase64(std::string_view text) {
  // Empty text passes and decodes to an empty vector, not nullopt, so a stored empty content stays
  // distinct from a failure.
  if (text.size() % 4 != 0) return std::nullopt;
  std::vector<std::uint8_t> out;
  out.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    std::array<int, 4> d{};
    int pad = 0;
    for (std::size_t k = 0; k < 4; ++k) {
      const char c = text[i + k];
      // Padding counts just in the last two places of the last group. In "T===" the first '=' sits
      // at place 1, reaches DecodeChar and fails the whole text.
      if (c == '=' && i + 4 == text.size() && k >= 2) {
        ++pad;
        d[k] = 0;
        continue;
      }
      if (pad > 0) return std::nullopt; // data after padding
      d[k] = DecodeChar(c);
      if (d[k] < 0) return std::nullopt;
    }
    // Padded digits count as zero bits and their bytes are dropped: "TQ==" gives 0x4D0000 with pad
    // 2, so one byte, 0x4D, comes out.
    const auto v = static_cast<std::uint32_t>((d[0] << 18) | (d[1] << 12) | (d[2] << 6) | d[3]);
    out.push_back(static_cast<std::uint8_t>(v >> 16));
    if (pad < 2) out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
    if (pad < 1) out.push_back(static_cast<std::uint8_t>(v & 0xFF));
  }
  return out;
}

LocalSavedGames::LocalSavedGames(std::string folder, std::function<bool()> signedIn)
    : folder_(std::move(folder)), signedIn_(std::move(signedIn)) {}

bool LocalSavedGames::ValidName(std::string_view name) {
  if (name.empty() || name.size() > 64) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

// Joins the name unchecked; Open, ReadBytes and Commit run ValidName before they get here.
std::string LocalSavedGames::pathOf(const std::string& name) const { return folder_ + "/" + name + ".json"; }

// An empty result has two meanings, told apart by broken: false means nothing is stored under the
// name, true means a file is there but cannot be used. Callers must check broken before treating
// the game as new.
std::optional<LocalSavedGames::Record> LocalSavedGames::load(const std::string& name, bool& broken) const {
  broken = false;
  if (folder_.empty()) {
    for (const auto& [n, r] : memory_)
      if (n == name) return r;
    return std::nullopt;
  }
  const FileRead read = ReadRegularFile(pathOf(name));
  if (read.status == FileRead::Status::Missing) return std::nullopt;
  // A file that exists but cannot be read leaves parsed empty as well, so it counts as broken, not
  // as missing.
  const std::optional<nlohmann::json> parsed =
      read.status == FileRead::Status::Ok ? ParseStoredJson(read.text) : std::nullopt;
  Record r;
  if (!parsed || !parsed->is_object()) {
    broken = true;
    return std::nullopt;
  }
  const nlohmann::json& doc = *parsed;
  const auto played = doc.find("playedSeconds");
  const auto version = doc.find("version");
  // The parser gives whole numbers from zero up the unsigned type, so a version of -1 or 1.5 makes
  // the file broken, while played time may be any number.
  if (played == doc.end() || !played->is_number() || version == doc.end() || !version->is_number_unsigned()) {
    broken = true;
    return std::nullopt;
  }
  r.playedSeconds = played->get<double>();
  r.version = version->get<std::uint64_t>();
  if (const auto d = doc.find("description"); d != doc.end() && d->is_string())
    r.description = d->get<std::string>();
  // No "data" key is valid and leaves bytes unset, which reads as no content. A wrong description
  // is merely ignored, but wrong data fails the load, so damaged content is not taken for missing
  // content.
  if (const auto data = doc.find("data"); data != doc.end()) {
    if (!data->is_string()) {
      broken = true;
      return std::nullopt;
    }
    auto bytes = DecodeBase64(data->get_ref<const std::string&>());
    if (!bytes) {
      broken = true;
      return std::nullopt;
    }
    r.bytes = std::move(*bytes);
  }
  return r;
}

bool LocalSavedGames::setAside(const std::string& name) const {
  const std::string aside = SetAsideBrokenFile(pathOf(name));
  if (aside.empty()) {
    Log::Warning(Str("Saved game ", name, " in ", pathOf(name),
                     " could not be read nor moved aside; left it untouched"));
    return false;
  }
  Log::Warning(Str("Saved game ", name, " could not be read; kept the file as ", aside));
  return true;
}

bool LocalSavedGames::store(const std::string& name, const Record& r) {
  if (folder_.empty()) {
    for (auto& [n, old] : memory_)
      if (n == name) {
        old = r;
        return true;
      }
    memory_.emplace_back(name, r);
    return true;
  }
  if (!EnsureDir(folder_)) return false;
  nlohmann::json doc;
  doc["playedSeconds"] = r.playedSeconds;
  doc["version"] = r.version;
  doc["description"] = r.description;
  // An empty vector is still written, as "", so it loads as empty content; leaving the key out is
  // what marks no content.
  if (r.bytes) doc["data"] = EncodeBase64(*r.bytes);
  return WriteFileAtomically(pathOf(name), doc.dump(2) + "\n");
}

void LocalSavedGames::Open(std::string_view name, Opened done) {
  SavedGame game;
  game.name = std::string(name);
  // Called without a check, so signedIn_ must hold a callable: an empty std::function throws here.
  if (!signedIn_()) {
    answers_.emplace_back([done, game] { done(SavedGameStatus::NotSignedIn, game); });
    return;
  }
  if (!ValidName(name)) {
    answers_.emplace_back([done, game] { done(SavedGameStatus::BadName, game); });
    return;
  }
  bool broken = false;
  const auto r = load(game.name, broken);
  // Once the broken file has moved aside, r is empty and Open goes on to succeed with version 0,
  // like a game that was never committed.
  if (broken && !setAside(game.name)) {
    answers_.emplace_back([done, game] { done(SavedGameStatus::ReadError, game); });
    return;
  }
  if (r) {
    game.playedSeconds = r->playedSeconds;
    game.version = r->version;
  }
  game.open = true;
  answers_.emplace_back([done, game] { done(SavedGameStatus::Success, game); });
}

void LocalSavedGames::ReadBytes(const SavedGame& game, Read done) {
  if (!game.open || !ValidName(game.name)) {
    answers_.emplace_back([done] { done(SavedGameStatus::NotOpen, std::nullopt); });
    return;
  }
  // The bytes are those stored at the time of the request, not of the poll. A broken file is just
  // reported here; moving it aside is left to Open and Commit.
  bool broken = false;
  const auto r = load(game.name, broken);
  if (broken) {
    answers_.emplace_back([done] { done(SavedGameStatus::ReadError, std::nullopt); });
    return;
  }
  std::optional<std::vector<std::uint8_t>> bytes;
  if (r) bytes = r->bytes;
  answers_.emplace_back([done, bytes] { done(SavedGameStatus::Success, bytes); });
}

void LocalSavedGames::Commit(const SavedGame& game, std::vector<std::uint8_t> bytes, SavedGameUpdate update,
                             Committed done) {
  if (!game.open || !ValidName(game.name)) {
    answers_.emplace_back([done, game] { done(SavedGameStatus::NotOpen, game); });
    return;
  }
  if (!signedIn_()) {
    answers_.emplace_back([done, game] { done(SavedGameStatus::NotSignedIn, game); });
    return;
  }
  bool broken = false;
  const auto current = load(game.name, broken);
  // Broken since it was opened: moved out of the way first, or left alone and not written.
  if (broken && !setAside(game.name)) {
    answers_.emplace_back([done, game] { done(SavedGameStatus::WriteError, game); });
    return;
  }
  Record incoming;
  // Unset fields fall back to different places: played time to the caller's copy, description to
  // the stored record.
  incoming.playedSeconds = update.playedSeconds.value_or(game.playedSeconds);
  incoming.description = update.description.value_or(current ? current->description : std::string());
  incoming.bytes = std::move(bytes);
  // Counted from the stored record, not the caller's copy: a copy opened at version 3 that wins
  // over a stored version 5 is written as version 6.
  const std::uint64_t base = current ? current->version : 0;
  incoming.version = base + 1;
  SavedGame after = game;
  // Someone committed since this copy was opened: the longer played time wins.
  if (current && current->version != game.version && current->playedSeconds > incoming.playedSeconds) {
    // The incoming bytes are dropped, yet the status is Success; the returned version and played
    // time show which one was kept. With 500 seconds stored by someone else, an incoming 400 ends
    // here, while an incoming 500 is written.
    after.playedSeconds = current->playedSeconds;
    after.version = current->version;
    Log::Info(Str("Saved game ", game.name, ": kept the version with the longer played time"));
    answers_.emplace_back([done, after] { done(SavedGameStatus::Success, after); });
    return;
  }
  if (!store(game.name, incoming)) {
    answers_.emplace_back([done, game] { done(SavedGameStatus::WriteError, game); });
    return;
  }
  // The next commit should use this returned copy. The old one still carries the earlier version
  // and would be treated as a conflict, even against the caller's own commit.
  after.playedSeconds = incoming.playedSeconds;
  after.version = incoming.version;
  answers_.emplace_back([done, after] { done(SavedGameStatus::Success, after); });
}

void LocalSavedGames::Poll(double /*unscaledNow*/) {
  // Answers queued by an answer wait for the next poll, as a real service's would.
  std::vector<std::function<void()>> now;
  // Emptying the queue first also lets a callback make new requests: they append to answers_, not
  // to the vector being walked, so the loop's iterators stay valid.
  now.swap(answers_);
  for (auto& a : now)
    a();
}

} // namespace tl
