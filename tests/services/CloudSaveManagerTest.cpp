// Cloud save through the local game service: signed-out saves are reported, text goes and
// comes back as UTF-8, no content differs from empty content, requests run one at a time
// and the newer of two saves wins.
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "platform/core/Object.h"
#include "platform/services/GameService.h"
#include "platform/services/Services.h"
#include "services/CloudSaveManager.h"
#include "support/Harness.h"

namespace {

// The count tells a callback that never ran from one that ran without a text, since both leave the
// text unset.
struct Loaded {
  std::optional<std::string> text;
  bool ok = false;
  int calls = 0;
};

class CloudSaveTest : public testing_support::RuntimeTest {
protected:
  void SetUp() override {
    RuntimeTest::SetUp();
    emptyScene();
    frames(1);
  }
  tl::LocalGameService& social() {
    return dynamic_cast<tl::LocalGameService&>(*runtime->services().gameService);
  }
  CloudSaveManager& cloud() { return CloudSaveManager::Instance(); }
  // The callback holds a reference, so the Loaded must outlive the request. The tests settle
  // before theirs goes out of scope.
  CloudSaveManager::LoadCallback into(Loaded& l) {
    return [&l](const std::optional<std::string>& text, bool ok) {
      l.text = text;
      l.ok = ok;
      ++l.calls;
    };
  }
  // Stops as soon as the manager is idle. A request that hangs fails the expectation after ten
  // frames instead of blocking the test.
  void settle() {
    for (int i = 0; i < 10 && cloud().isProcessing(); ++i)
      frames(1);
    EXPECT_FALSE(cloud().isProcessing());
  }
};

TEST_F(CloudSaveTest, TheSingletonMakesItsOwnObjectAndSwitchesSavedGamesOn) {
  // Must come before the first call of cloud(), because creating the singleton is what switches
  // saved games on.
  EXPECT_EQ(social().savedGames(), nullptr);
  CloudSaveManager& c = cloud();
  EXPECT_EQ(c.gameObject().name(), "PlayGameCloudData");
  EXPECT_NE(social().savedGames(), nullptr);
  EXPECT_EQ(&CloudSaveManager::Instance(), &c);
}

TEST_F(CloudSaveTest, ASaveWhileSignedOutIsReportedAndStartsASignIn) {
  social().signOut();
  tl::LogCapture log;
  // The refused save itself starts the sign-in, which is done by the time the call returns, so the
  // second save is accepted with no frame between.
  EXPECT_FALSE(cloud().SaveToCloud("lost?"));
  EXPECT_TRUE(log.contains("the save was not kept"));
  EXPECT_TRUE(social().isSignedIn()) << "the sign-in started";
  EXPECT_TRUE(cloud().SaveToCloud("kept"));
  settle();
  Loaded l;
  cloud().LoadFromCloud(into(l));
  settle();
  EXPECT_EQ(l.text, std::optional<std::string>("kept"));
}

TEST_F(CloudSaveTest, Utf8TextRoundTripsAcrossALaunch) {
  // The literal is split because a hex escape takes every hex digit after it: unsplit, the "be" of
  // "ber" would become part of the escape. The escapes cover UTF-8 sequences of two, three and
  // four bytes.
  const std::string text = "Stufe \xC3\xBC"
                           "ber 10 \xE2\x99\xA5 \xF0\x9F\x92\x8E";
  ASSERT_TRUE(cloud().SaveToCloud(text));
  settle();
  // A new runtime holds no text from the earlier one, so the load has to find it in storage.
  makeRuntime();
  emptyScene();
  frames(1);
  Loaded l;
  cloud().LoadFromCloud(into(l));
  settle();
  EXPECT_EQ(l.calls, 1);
  EXPECT_TRUE(l.ok);
  EXPECT_EQ(l.text, std::optional<std::string>(text));
}

TEST_F(CloudSaveTest, NoContentKeepsWhatWasHeldWhileEmptyContentIsTheEmptyText) {
  tl::LogCapture log;
  Loaded none;
  cloud().LoadFromCloud(into(none));
  settle();
  EXPECT_TRUE(log.contains("No Data saved to the cloud"));
  // Finding nothing saved counts as a successful load: the callback gets true together with no
  // text.
  EXPECT_TRUE(none.ok);
  EXPECT_EQ(none.text, std::nullopt);
  cloud().SaveToCloud("");
  settle();
  Loaded empty;
  cloud().LoadFromCloud(into(empty));
  settle();
  EXPECT_EQ(empty.text, std::optional<std::string>(""));
}

TEST_F(CloudSaveTest, ALoadAskedForDuringASaveReadsWhatTheSaveWrote) {
  cloud().SaveToCloud("old");
  settle();
  cloud().SaveToCloud("new");
  EXPECT_TRUE(cloud().isProcessing());
  Loaded l;
  cloud().LoadFromCloud(into(l));
  // The load waits behind the running save. Answered at once, it could have handed over "old".
  EXPECT_EQ(l.calls, 0);
  settle();
  EXPECT_EQ(l.calls, 1);
  EXPECT_EQ(l.text, std::optional<std::string>("new"));
}

TEST_F(CloudSaveTest, OfTwoSavesTheNewerWinsEvenInOneFrame) {
  cloud().SaveToCloud("first");
  // No frame passes between the two calls, so this save arrives while the first is still pending.
  cloud().SaveToCloud("second");
  settle();
  makeRuntime();
  emptyScene();
  frames(1);
  Loaded l;
  cloud().LoadFromCloud(into(l));
  settle();
  EXPECT_EQ(l.text, std::optional<std::string>("second"));
}

TEST_F(CloudSaveTest, AFailedLoadTellsItsCallerAndHandsOverTheTextHeldBefore) {
  cloud().SaveToCloud("before");
  settle();
  Loaded l;
  cloud().LoadFromCloud(into(l));
  // Spoilt between the open and the read.
  testing_support::WriteText(dir.path() + "/saved_games/game_save_data.json", "{\"version\": 1}");
  settle();
  EXPECT_EQ(l.calls, 1);
  EXPECT_FALSE(l.ok);
  // The file no longer contains this text, so it comes from what the manager held. A caller must
  // look at the flag, not at the presence of a text, to know whether the load worked.
  EXPECT_EQ(l.text, std::optional<std::string>("before"));
  social().signOut();
  Loaded signedOut;
  cloud().LoadFromCloud(into(signedOut));
  // No settle is needed: a signed-out load answers inside the call.
  EXPECT_EQ(signedOut.calls, 1);
  EXPECT_FALSE(signedOut.ok);
}

} // namespace
