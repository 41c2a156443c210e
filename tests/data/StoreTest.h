/*
 * Starts each test on a runtime with an empty "MainMenu" scene, so what the store writes can be
 * read back straight from the settings and the service's request list. The helpers look the
 * runtime up at each call, so they follow a relaunch.
 */
#pragma once
// A fresh launch with an open scene, and quick looks at what the store has written.
#include <algorithm>
#include <string>
#include <vector>

#include "data/MainData.h"
#include "platform/services/GameService.h"
#include "platform/services/Services.h"
#include "platform/services/Settings.h"
#include "support/Harness.h"

class StoreTest : public testing_support::RuntimeTest {
protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    emptyScene("MainMenu", 1);
  }
  MainData& store() { return MainData::Instance(); }
  tl::SettingsStore& prefs() { return runtime->settings(); }
  // The fallback -999 tells an absent key from a stored 0.
  int stored(const std::string& key, int fallback = -999) { return prefs().GetInt(key, fallback); }
  tl::LocalGameService& service() {
    // The reference cast throws std::bad_cast if the service is not the local one.
    return dynamic_cast<tl::LocalGameService&>(*runtime->services().gameService);
  }
  bool requested(const std::string& line) {
    const auto& r = service().requests();
    return std::find(r.begin(), r.end(), line) != r.end();
  }
};
