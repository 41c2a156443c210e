/*
 * Builds the service ids once per launch: Current() starts from Defaults(), lets Apply() overlay
 * the data folder's JSON on a copy and keeps the result for later calls. Each value is checked on
 * its own, so a wrongly typed entry leaves its default while the rest still apply. Lookups by key,
 * product id or name then read that one object.
 */
#include "services/ServiceSettings.h"

#include <memory>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/core/StaticReset.h"
#include "platform/services/Settings.h"
#include "platform/services/StoredFile.h"

namespace {
// Made on first use in each launch, so a test's data folder is the one read.
std::unique_ptr<ServiceSettings> current;
} // namespace

// Ends the life of the object, so references from Current() or Edit() and pack pointers must not
// be kept past a reset.
TL_STATIC_RESET(ServiceSettings) { current.reset(); }

ServiceSettings ServiceSettings::Defaults() {
  ServiceSettings s;
  s.packs = {{std::string(kDiamondPack), std::string(kDiamondPack), "5000 Diamonds", "$0.99"},
             {std::string(kHeartPack), std::string(kHeartPack), "200 Hearts", "$0.99"}};
  return s;
}

const StorePack* ServiceSettings::pack(std::string_view key) const {
  // The result points into packs and is valid only while that vector is left unchanged.
  for (const StorePack& p : packs)
    if (p.key == key) return &p;
  return nullptr;
}

const StorePack* ServiceSettings::packById(std::string_view id) const {
  for (const StorePack& p : packs)
    if (p.id == id) return &p;
  return nullptr;
}

namespace {
std::string Lookup(const std::vector<std::pair<std::string, std::string>>& ids, std::string_view name) {
  for (const auto& [n, id] : ids)
    if (n == name) return id;
  return std::string(name);
}

void ReadIds(const nlohmann::json& doc, const char* key,
             std::vector<std::pair<std::string, std::string>>& out) {
  const auto it = doc.find(key);
  if (it == doc.end() || !it->is_object()) return;
  // Empty or non-string ids are left out, so their names fall back on themselves in Lookup.
  for (auto e = it->begin(); e != it->end(); ++e)
    if (e.value().is_string() && !e.value().get_ref<const std::string&>().empty())
      out.emplace_back(e.key(), e.value().get<std::string>());
}

void ReadText(const nlohmann::json& obj, const char* key, std::string& out) {
  const auto it = obj.find(key);
  if (it != obj.end() && it->is_string() && !it->get_ref<const std::string&>().empty())
    out = it->get<std::string>();
}
} // namespace

std::string ServiceSettings::achievementId(std::string_view name) const {
  return Lookup(achievementIds, name);
}
std::string ServiceSettings::leaderboardId(std::string_view name) const {
  return Lookup(leaderboardIds, name);
}

bool ServiceSettings::Apply(std::string_view jsonText) {
  // With exceptions switched off, broken JSON comes back as a discarded value instead of throwing.
  const nlohmann::json doc = nlohmann::json::parse(jsonText, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) return false;
  // The loop goes over the known packs, so a product key the game lacks is ignored and no pack can
  // be added.
  if (const auto products = doc.find("products"); products != doc.end() && products->is_object())
    for (StorePack& p : packs)
      if (const auto e = products->find(p.key); e != products->end() && e->is_object()) {
        ReadText(*e, "id", p.id);
        ReadText(*e, "title", p.title);
        ReadText(*e, "price", p.price);
      }
  if (const auto pl = doc.find("placements"); pl != doc.end() && pl->is_object()) {
    ReadText(*pl, "banner", placements.banner);
    ReadText(*pl, "interstitial", placements.interstitial);
    ReadText(*pl, "rewarded", placements.rewarded);
  }
  ReadText(doc, "savedGame", savedGame);
  if (const auto v = doc.find("autoInitialize"); v != doc.end() && v->is_boolean())
    autoInitialize = v->get<bool>();
  // 0 is accepted, while -1 or a quoted "2" leaves the default of 0.5.
  if (const auto v = doc.find("initializeDelay"); v != doc.end() && v->is_number() && v->get<double>() >= 0)
    initializeDelay = v->get<double>();
  if (const auto v = doc.find("autoLoadAds"); v != doc.end() && v->is_boolean()) autoLoadAds = v->get<bool>();
  ReadIds(doc, "achievements", achievementIds);
  ReadIds(doc, "leaderboards", leaderboardIds);
  return true;
}

const ServiceSettings& ServiceSettings::Current() {
  if (current) return *current;
  // Stored before the file is sought, so each early return leaves the defaults in force.
  current = std::make_unique<ServiceSettings>(Defaults());
  if (!tl::Runtime::HasCurrent()) return *current;
  const std::string& dir = tl::Runtime::Current().config().dataDir;
  if (dir.empty()) return *current;
  const std::string path = dir + "/services.json";
  if (const auto text = tl::ReadWholeFile(path)) {
    ServiceSettings s = Defaults();
    if (s.Apply(*text))
      *current = std::move(s);
    else
      tl::Log::Warning(tl::Str("The service settings in ", path, " could not be read; using the defaults"));
  }
  return *current;
}
