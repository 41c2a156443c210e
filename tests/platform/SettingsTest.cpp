// Stored settings: defaults, immediate writes, foreign values, files that will not load,
// the data folder, and a writer killed at random moments.
#include <gtest/gtest.h>

#include <signal.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <random>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/services/Settings.h"
#include "support/Harness.h"

namespace {
namespace fs = std::filesystem;
using testing_support::ReadText;
using testing_support::TempDir;
using testing_support::WriteText;
using tl::SettingsStore;

class Settings : public ::testing::Test {
protected:
  std::string file() const { return dir.path() + "/settings.json"; }
  nlohmann::json onDisk() const { return nlohmann::json::parse(ReadText(file())); }
  std::vector<std::string> asideFiles() const {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir.path()))
      if (e.path().filename().string().rfind("settings.json.broken-", 0) == 0)
        out.push_back(e.path().string());
    std::sort(out.begin(), out.end());
    return out;
  }
  TempDir dir;
};

TEST_F(Settings, ReadsGiveTheDefaultUntilAValueIsStored) {
  SettingsStore s(file());
  EXPECT_EQ(s.GetInt("playCountHeart", 20), 20);
  EXPECT_EQ(s.GetString("whenAppStartTime"), "");
  EXPECT_EQ(s.GetString("whenAppStartTime", "never"), "never");
  EXPECT_FALSE(s.HasKey("playCountHeart"));
  EXPECT_FALSE(fs::exists(file())) << "reading writes nothing";
  s.SetInt("playCountHeart", 19);
  s.SetString("whenAppStartTime", "12/31/2026 02:00:00");
  EXPECT_EQ(s.GetInt("playCountHeart", 20), 19);
  EXPECT_TRUE(s.HasKey("playCountHeart"));
  EXPECT_EQ(s.GetString("whenAppStartTime"), "12/31/2026 02:00:00");
}

TEST_F(Settings, EveryChangeIsOnDiskAtOnceAsOneReadableObject) {
  SettingsStore s(file());
  s.SetInt("TotalCoins", 150);
  EXPECT_EQ(onDisk(), (nlohmann::json{{"TotalCoins", 150}}));
  s.SetString("name", "Ann");
  s.SetInt("TotalCoins", -3);
  EXPECT_EQ(onDisk(), (nlohmann::json{{"TotalCoins", -3}, {"name", "Ann"}}));
  EXPECT_EQ(s.writes(), 3);
  EXPECT_NE(ReadText(file()).find('\n'), std::string::npos) << "indented for a person to read";
  for (const auto& e : fs::directory_iterator(dir.path()))
    EXPECT_EQ(e.path().filename(), "settings.json") << "no temp file stays behind";
}

TEST_F(Settings, ValuesSurviveARelaunchIncludingExtremes) {
  {
    SettingsStore s(file());
    s.SetInt("max", INT32_MAX);
    s.SetInt("min", INT32_MIN);
    s.SetString("empty", "");
    s.SetString("quoted", "a \"b\"\n\\c\t");
    s.SetString("unicode", "h\xc3\xa9"
                           "art \xe2\x9d\xa4");
  }
  SettingsStore s(file());
  EXPECT_EQ(s.GetInt("max"), INT32_MAX);
  EXPECT_EQ(s.GetInt("min"), INT32_MIN);
  EXPECT_TRUE(s.HasKey("empty"));
  EXPECT_EQ(s.GetString("empty", "x"), "");
  EXPECT_EQ(s.GetString("quoted"), "a \"b\"\n\\c\t");
  EXPECT_EQ(s.GetString("unicode"), "h\xc3\xa9"
                                    "art \xe2\x9d\xa4");
}

TEST_F(Settings, TextThatIsNotUtf8IsStoredWithoutLosingTheFile) {
  tl::LogCapture log;
  {
    SettingsStore s(file());
    s.SetInt("kept", 5);
    s.SetString("bad", std::string("ab\xff\xfe", 4));
    EXPECT_EQ(s.writes(), 2);
  }
  SettingsStore s(file());
  EXPECT_EQ(s.GetInt("kept"), 5);
  EXPECT_EQ(s.GetString("bad").substr(0, 2), "ab");
  EXPECT_EQ(log.count(tl::LogLevel::Warning), 0);
}

// Values the game did not write (another version, a person's edit) are kept as they are.
TEST_F(Settings, ForeignValuesArePreservedAndReadAsTheirDefault) {
  WriteText(file(), R"({"hearts": 4, "ratio": 0.5, "list": [1, 2], "flag": true, "big": 99999999999,
                       "nested": {"a": null}, "text": "hi"})");
  SettingsStore s(file());
  struct Case {
    const char* key;
    int asInt;
    const char* asText;
  };
  for (const Case& c :
       {Case{"hearts", 4, "d"}, Case{"ratio", -1, "d"}, Case{"list", -1, "d"}, Case{"flag", -1, "d"},
        Case{"big", -1, "d"}, Case{"nested", -1, "d"}, Case{"text", -1, "hi"}}) {
    EXPECT_EQ(s.GetInt(c.key, -1), c.asInt) << c.key;
    EXPECT_EQ(s.GetString(c.key, "d"), c.asText) << c.key;
    EXPECT_TRUE(s.HasKey(c.key)) << c.key;
  }
  s.SetInt("hearts", 5);
  const nlohmann::json doc = onDisk();
  EXPECT_EQ(doc["hearts"], 5);
  EXPECT_EQ(doc["ratio"], 0.5);
  EXPECT_EQ(doc["list"], nlohmann::json::array({1, 2}));
  EXPECT_EQ(doc["flag"], true);
  EXPECT_EQ(doc["big"], 99999999999LL);
  EXPECT_TRUE(doc["nested"]["a"].is_null());
}

// A file that will not load is set aside under a new name, the game starts from its
// defaults and one warning names where the old file went.
TEST_F(Settings, AFileThatWillNotLoadIsSetAsideWithOneWarning) {
  const std::vector<std::string> broken = {"{\"playCountHeart\": 12, \"TotalCo",
                                           "not json at all",
                                           "",
                                           "[1, 2, 3]",
                                           "\"text\"",
                                           "{\"a\": 1} trailing"};
  for (const std::string& text : broken) {
    TempDir here;
    const std::string path = here.path() + "/settings.json";
    WriteText(path, text);
    tl::LogCapture log;
    SettingsStore s(path);
    EXPECT_EQ(s.GetInt("playCountHeart", 20), 20) << text;
    ASSERT_EQ(log.lines().size(), 1u) << text;
    EXPECT_EQ(log.lines()[0].level, tl::LogLevel::Warning);
    EXPECT_TRUE(log.contains(path + ".broken-1")) << log.lines()[0].text;
    EXPECT_EQ(ReadText(path + ".broken-1"), text) << "the old file is kept byte for byte";
    EXPECT_FALSE(fs::exists(path));
    s.SetInt("playCountHeart", 19);
    SettingsStore again(path);
    EXPECT_EQ(again.GetInt("playCountHeart", 20), 19);
    EXPECT_EQ(log.lines().size(), 1u) << "the next launch has nothing to warn about";
  }
}

// Files that parse badly in other ways: nested past the bound (which once overflowed the
// stack on every launch), a pipe (which hung the launch), a link to an endless device, a
// file far past any size the game writes. Each is set aside with one warning saying why,
// the game starts from defaults and its next write is an ordinary file.
TEST_F(Settings, UnreadableFilesOfEveryKindAreSetAsideWithOneWarning) {
  struct Case {
    const char* name;
    std::function<void(const std::string&)> plant;
    const char* reason;
  };
  const auto nested = [](int depth) {
    return [depth](const std::string& path) {
      WriteText(path, R"({"playCountHeart": 7, "deep": )" +
                          std::string(static_cast<std::size_t>(depth), '[') +
                          std::string(static_cast<std::size_t>(depth), ']') + "}");
    };
  };
  const Case cases[] = {
      {"nested 10 000 deep", nested(10000), "nested deeper than"},
      {"nested 100 000 deep", nested(100000), "nested deeper than"},
      {"a pipe", [](const std::string& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
       "not a regular file"},
      {"a link to /dev/zero", [](const std::string& path) { fs::create_symlink("/dev/zero", path); },
       "not a regular file"},
      {"a folder", [](const std::string& path) { fs::create_directories(path + "/inside"); },
       "not a regular file"},
      {"2 MB",
       [](const std::string& path) { WriteText(path, "{\"a\": \"" + std::string(2u << 20, 'x') + "\"}"); },
       "larger than"},
  };
  for (const Case& c : cases) {
    TempDir here;
    const std::string path = here.path() + "/settings.json";
    c.plant(path);
    tl::LogCapture log;
    SettingsStore s(path);
    EXPECT_EQ(s.GetInt("playCountHeart", 20), 20) << c.name;
    ASSERT_EQ(log.lines().size(), 1u) << c.name;
    EXPECT_TRUE(log.contains(c.reason)) << c.name << ": " << log.lines()[0].text;
    EXPECT_TRUE(log.contains(path + ".broken-1")) << c.name << ": " << log.lines()[0].text;
    EXPECT_TRUE(fs::exists(fs::symlink_status(path + ".broken-1"))) << c.name;
    s.SetInt("playCountHeart", 19);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path))) << c.name;
    EXPECT_EQ(SettingsStore(path).GetInt("playCountHeart"), 19) << c.name;
  }
}

// When the broken file cannot even be moved aside, the next write must not replace it: it is
// left as it is and the game runs on defaults in memory, saying so. (A name so long that the
// ".broken-N" form is past the file system's limit makes the move fail, even for root.)
TEST_F(Settings, AFileThatCannotBeSetAsideIsLeftUntouched) {
  const std::string path = dir.path() + "/" + std::string(250, 's') + ".json";
  WriteText(path, "{\"playCountHeart\": 7,,, broken");
  tl::LogCapture log;
  SettingsStore s(path);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_TRUE(log.contains("left it untouched and running on defaults in memory")) << log.lines()[0].text;
  EXPECT_TRUE(s.inMemoryOnly());
  EXPECT_EQ(s.GetInt("playCountHeart", 20), 20);
  s.SetInt("playCountHeart", 3);
  EXPECT_EQ(s.GetInt("playCountHeart", 20), 3) << "the run goes on in memory";
  EXPECT_EQ(ReadText(path), "{\"playCountHeart\": 7,,, broken");
  EXPECT_EQ(s.writes(), 0);
  EXPECT_EQ(log.lines().size(), 1u) << "said once, not per write";
}

// A number the game could not have stored, or a known key holding another type, reads as the
// default with one warning per key however often it is read; values in range say nothing.
TEST_F(Settings, StoredValuesOutOfRangeOrOfAnotherTypeReadAsTheDefaultWithOneWarningPerKey) {
  WriteText(file(), R"({"nearTwoTo64": 18446744073709551611, "pastInt": 2147483648, "belowInt": -2147483649,
                       "fraction": 1.5, "textNumber": "12", "flag": true, "nothing": null, "list": [],
                       "max": 2147483647, "min": -2147483648, "name": "Ann", "number": 4})");
  tl::LogCapture log;
  SettingsStore s(file());
  for (const char* key :
       {"nearTwoTo64", "pastInt", "belowInt", "fraction", "textNumber", "flag", "nothing", "list"})
    for (int read = 0; read < 3; ++read)
      EXPECT_EQ(s.GetInt(key, 77), 77) << key;
  EXPECT_EQ(log.count(tl::LogLevel::Warning), 8);
  EXPECT_TRUE(log.contains("nearTwoTo64"));
  EXPECT_EQ(s.GetInt("max"), INT32_MAX);
  EXPECT_EQ(s.GetInt("min"), INT32_MIN);
  EXPECT_EQ(s.GetString("name"), "Ann");
  EXPECT_EQ(log.count(tl::LogLevel::Warning), 8);
  EXPECT_EQ(s.GetString("number", "d"), "d");
  EXPECT_EQ(s.GetString("number", "d"), "d");
  EXPECT_EQ(log.count(tl::LogLevel::Warning), 9);
  s.SetInt("nearTwoTo64", -5);
  EXPECT_EQ(s.GetInt("nearTwoTo64"), -5) << "a write replaces the unreadable value";
  EXPECT_EQ(onDisk()["nearTwoTo64"], -5);
}

TEST_F(Settings, ASetAsideFileNeverReplacesAnEarlierOne) {
  WriteText(file() + ".broken-1", "first");
  WriteText(file(), "second");
  tl::LogCapture log;
  SettingsStore s(file());
  EXPECT_EQ(ReadText(file() + ".broken-1"), "first");
  EXPECT_EQ(ReadText(file() + ".broken-2"), "second");
  EXPECT_TRUE(log.contains("settings.json.broken-2"));
}

TEST_F(Settings, ALaunchOnAGarbageFileStartsFromDefaultsThroughTheRuntime) {
  WriteText(file(), "\x01\x02garbage\xff");
  tl::LogCapture log;
  tl::RuntimeConfig config;
  config.dataDir = dir.path();
  tl::Runtime rt(config);
  EXPECT_EQ(tl::PlayerPrefs::GetInt("playCountHeart", 20), 20);
  EXPECT_EQ(log.count(tl::LogLevel::Warning), 1);
  EXPECT_EQ(asideFiles(), std::vector<std::string>{file() + ".broken-1"});
}

TEST_F(Settings, AFailingWriteWarnsOnceAndTheValueStaysInMemory) {
  const std::string path = dir.path() + "/missing-folder/settings.json";
  tl::LogCapture log;
  SettingsStore s(path);
  for (int i = 0; i < 5; ++i)
    s.SetInt("n", i);
  EXPECT_EQ(s.GetInt("n"), 4);
  EXPECT_EQ(s.writes(), 0);
  EXPECT_EQ(log.count(tl::LogLevel::Warning), 1);
  EXPECT_TRUE(log.contains("missing-folder"));
}

TEST_F(Settings, TheDataFolderFollowsXdgRules) {
  struct Case {
    const char* xdg; // nullptr: unset
    const char* home;
    std::string expected;
  };
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  const char* oldHome = std::getenv("HOME");
  const std::string savedXdg = oldXdg ? oldXdg : "", savedHome = oldHome ? oldHome : "";
  for (const Case& c : {Case{"/data/x", "/home/p", "/data/x/trilane"},
                        Case{nullptr, "/home/p", "/home/p/.local/share/trilane"},
                        Case{"", "/home/p", "/home/p/.local/share/trilane"},
                        // a relative XDG_DATA_HOME is invalid and ignored
                        Case{"rel/dir", "/home/p", "/home/p/.local/share/trilane"}}) {
    if (c.xdg)
      ::setenv("XDG_DATA_HOME", c.xdg, 1);
    else
      ::unsetenv("XDG_DATA_HOME");
    ::setenv("HOME", c.home, 1);
    EXPECT_EQ(tl::DefaultDataDir(), c.expected) << (c.xdg ? c.xdg : "(unset)");
  }
  if (oldXdg)
    ::setenv("XDG_DATA_HOME", savedXdg.c_str(), 1);
  else
    ::unsetenv("XDG_DATA_HOME");
  if (oldHome) ::setenv("HOME", savedHome.c_str(), 1);
}

TEST_F(Settings, ARuntimeWithADataFolderMakesItAndStoresThere) {
  tl::RuntimeConfig config;
  config.dataDir = dir.path() + "/a/b";
  {
    tl::Runtime rt(config);
    tl::PlayerPrefs::SetInt("tutorials", 1);
  }
  tl::Runtime rt(config);
  EXPECT_EQ(tl::PlayerPrefs::GetInt("tutorials"), 1);
  EXPECT_TRUE(fs::exists(dir.path() + "/a/b/settings.json"));
}

// A writer process does a burst of store writes and is killed at a random moment, many
// times over. After each kill the file must load, and each value must be either what it
// was before that round or the round's new value; and since the writer goes through the
// keys in order, the new values form a prefix of that order.
TEST_F(Settings, KillingAWriterAtAnyMomentLeavesEveryValueOldOrNew) {
  const std::string writer = std::string(TRILANE_TOOLS_DIR) + "/settings_writer";
  ASSERT_TRUE(fs::exists(writer)) << writer;
  constexpr int kKeys = 12;
  constexpr int kRounds = 40;
  WriteText(file(), R"({"foreign": {"kept": [1, 2, 3]}})");
  std::mt19937 chance(20261231);
  int roundsWithNewValues = 0, roundsCutMidway = 0;
  for (int round = 1; round <= kRounds; ++round) {
    std::vector<int> oldInts(kKeys);
    std::vector<std::string> oldTexts(kKeys);
    {
      SettingsStore before(file());
      for (int k = 0; k < kKeys; ++k) {
        oldInts[static_cast<std::size_t>(k)] = before.GetInt("int" + std::to_string(k), 0);
        oldTexts[static_cast<std::size_t>(k)] = before.GetString("text" + std::to_string(k), "");
      }
    }
    testing_support::ChildProcess child(writer, {dir.path(), std::to_string(round), std::to_string(kKeys)});
    ASSERT_EQ(child.readLine(), "writing");
    ::usleep(std::uniform_int_distribution<useconds_t>(0, 4000)(chance));
    child.kill(SIGKILL);
    ASSERT_EQ(child.wait(), 128 + SIGKILL);

    tl::LogCapture log;
    SettingsStore after(file());
    ASSERT_EQ(log.lines().size(), 0u) << "round " << round << ": " << log.lines()[0].text;
    ASSERT_TRUE(asideFiles().empty()) << "round " << round;
    const std::string newText = "round " + std::to_string(round);
    std::vector<bool> isNew;
    for (int k = 0; k < kKeys; ++k) {
      const int v = after.GetInt("int" + std::to_string(k), 0);
      const std::string t = after.GetString("text" + std::to_string(k), "");
      ASSERT_TRUE(v == oldInts[static_cast<std::size_t>(k)] || v == round)
          << "round " << round << " key " << k << " = " << v;
      ASSERT_TRUE(t == oldTexts[static_cast<std::size_t>(k)] || t == newText)
          << "round " << round << " key " << k << " = " << t;
      isNew.push_back(v == round);
      isNew.push_back(t == newText);
    }
    const auto firstOld = std::find(isNew.begin(), isNew.end(), false);
    ASSERT_EQ(std::find(firstOld, isNew.end(), true), isNew.end())
        << "round " << round << ": writes out of order";
    roundsWithNewValues += isNew.front() ? 1 : 0;
    roundsCutMidway += (isNew.front() && !isNew.back()) ? 1 : 0;
    ASSERT_EQ(nlohmann::json::parse(ReadText(file()))["foreign"], nlohmann::json({{"kept", {1, 2, 3}}}));
  }
  EXPECT_GT(roundsWithNewValues, 0) << "the writer never got to write before it was killed";
  RecordProperty("roundsCutMidway", roundsCutMidway);
}

// Two writers on one folder (what two games on one data folder did before the folder lock),
// killed at random: the file always loads and every value is the old one or one of theirs.
TEST_F(Settings, KillingTwoWritersOnOneFolderNeverLeavesATornOrEmptyFile) {
  const std::string writer = std::string(TRILANE_TOOLS_DIR) + "/settings_writer";
  ASSERT_TRUE(fs::exists(writer)) << writer;
  constexpr int kKeys = 8;
  constexpr int kRounds = 25;
  std::mt19937 chance(20261230);
  WriteText(file(), R"({"foreign": [1, 2]})");
  for (int round = 1; round <= kRounds; ++round) {
    std::vector<int> oldInts(kKeys);
    {
      SettingsStore before(file());
      for (int k = 0; k < kKeys; ++k)
        oldInts[static_cast<std::size_t>(k)] = before.GetInt("int" + std::to_string(k), 0);
    }
    const int a = 2 * round, b = 2 * round + 1;
    testing_support::ChildProcess first(writer, {dir.path(), std::to_string(a), std::to_string(kKeys)});
    testing_support::ChildProcess second(writer, {dir.path(), std::to_string(b), std::to_string(kKeys)});
    ASSERT_EQ(first.readLine(), "writing");
    ASSERT_EQ(second.readLine(), "writing");
    ::usleep(std::uniform_int_distribution<useconds_t>(0, 3000)(chance));
    first.kill(SIGKILL);
    ::usleep(std::uniform_int_distribution<useconds_t>(0, 2000)(chance));
    second.kill(SIGKILL);
    ASSERT_EQ(first.wait(), 128 + SIGKILL);
    ASSERT_EQ(second.wait(), 128 + SIGKILL);

    tl::LogCapture log;
    SettingsStore after(file());
    ASSERT_EQ(log.lines().size(), 0u) << "round " << round << ": " << log.lines()[0].text;
    ASSERT_TRUE(asideFiles().empty()) << "round " << round;
    for (int k = 0; k < kKeys; ++k) {
      const int v = after.GetInt("int" + std::to_string(k), 0);
      ASSERT_TRUE(v == oldInts[static_cast<std::size_t>(k)] || v == a || v == b)
          << "round " << round << " key " << k << " = " << v;
    }
    ASSERT_EQ(nlohmann::json::parse(ReadText(file()))["foreign"], nlohmann::json({1, 2}));
  }
}

} // namespace
