// Stored files: writes through a temp file of their own that never follow a link, reads of
// regular files only within the size limit, the JSON depth bound, and the data folder lock.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/services/StoredFile.h"
#include "support/Harness.h"

namespace {
namespace fs = std::filesystem;
using testing_support::ReadText;
using testing_support::TempDir;
using testing_support::WriteText;
using tl::FileRead;

// Directory iteration has no fixed order, so the names are sorted to compare with a literal list.
// It does not descend: a subfolder shows up only as its own name.
std::vector<std::string> Names(const std::string& dir) {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(dir))
    out.push_back(e.path().filename().string());
  std::sort(out.begin(), out.end());
  return out;
}

// Builds arrays inside arrays, so Nested(3) is "[[[]]]", valid JSON exactly three levels deep.
std::string Nested(int depth) {
  return std::string(static_cast<std::size_t>(depth), '[') +
         std::string(static_cast<std::size_t>(depth), ']');
}

TEST(StoredFile, AWriteLeavesOnlyThePrivateTargetBehind) {
  TempDir dir;
  const std::string path = dir.path() + "/settings.json";
  // The second and third rounds replace a file that already exists, so both creating and replacing
  // are covered.
  for (int i = 0; i < 3; ++i)
    ASSERT_TRUE(tl::WriteFileAtomically(path, "text " + std::to_string(i)));
  EXPECT_EQ(ReadText(path), "text 2");
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"settings.json"});
  struct stat st {};
  ASSERT_EQ(::stat(path.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u) << "the player's progress is theirs alone";
  EXPECT_FALSE(tl::WriteFileAtomically(dir.path() + "/no-folder/x.json", "x"));
  // The value must still be the one from the failed write, so any cleanup inside the call may not
  // overwrite errno before it returns.
  EXPECT_EQ(errno, ENOENT);
}

// A link planted at the old temp name or at the target itself is never written through:
// what it points at stays as it was and the target becomes a plain file of our own.
TEST(StoredFile, APlantedLinkIsNeverFollowed) {
  TempDir dir;
  const std::string victim = dir.path() + "/victim.txt";
  const std::string path = dir.path() + "/settings.json";
  for (const std::string& link : {path + ".tmp", path}) {
    WriteText(victim, "precious");
    std::error_code ec;
    // In the second round the link's name is taken by the plain file the first round wrote, and
    // create_symlink throws if the name exists. The error_code form keeps remove from throwing.
    fs::remove(link, ec);
    fs::create_symlink(victim, link);
    ASSERT_TRUE(tl::WriteFileAtomically(path, "{}\n")) << link;
    EXPECT_EQ(ReadText(victim), "precious") << link;
    // symlink_status looks at the path itself. Plain status would follow a link to the victim and
    // report a regular file even if the link were still there.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path))) << link;
    EXPECT_EQ(ReadText(path), "{}\n");
    fs::remove(link, ec);
  }
}

// Two writers on one file each take their own temp file: no write fails, none tears.
TEST(StoredFile, TwoWritersAtOnceNeverShareATempFile) {
  TempDir dir;
  const std::string path = dir.path() + "/settings.json";
  // The texts differ in both letter and length, so a cut-off or mixed file equals neither of them.
  const std::string a(3000, 'a'), b(5000, 'b');
  int failures = 0;
  int otherFailures = 0; // the writer thread's own count: a shared one would lose failures
  std::thread other([&] {
    for (int i = 0; i < 200; ++i)
      otherFailures += tl::WriteFileAtomically(path, b) ? 0 : 1;
  });
  int torn = 0;
  for (int i = 0; i < 200; ++i) {
    failures += tl::WriteFileAtomically(path, a) ? 0 : 1;
    // This thread has just written the file, so it exists, but the other writer may have replaced
    // it since. Either whole text is a correct result.
    const std::string now = ReadText(path);
    torn += (now == a || now == b) ? 0 : 1;
  }
  // The join comes before otherFailures is read, since the other thread may write it until then.
  // It also ensures that no temp file is still in use when the folder is listed.
  other.join();
  EXPECT_EQ(failures, 0);
  EXPECT_EQ(otherFailures, 0);
  EXPECT_EQ(torn, 0);
  EXPECT_EQ(Names(dir.path()), std::vector<std::string>{"settings.json"});
}

TEST(StoredFile, OnlyRegularFilesWithinTheLimitAreRead) {
  TempDir dir;
  const std::string fifo = dir.path() + "/fifo";
  // Nothing ever opens this FIFO for writing, so a plain blocking open for reading would hang the
  // test instead of failing it.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string zero = dir.path() + "/zero";
  // The device behind this link never reaches end of file, so it has to be refused by its type.
  // The link to "fits" shows that links as such are accepted on reading: the target decides.
  fs::create_symlink("/dev/zero", zero);
  WriteText(dir.path() + "/big", std::string(2000, 'x'));
  WriteText(dir.path() + "/fits", std::string(1000, 'x'));
  fs::create_symlink(dir.path() + "/fits", dir.path() + "/link-to-fits");
  struct Case {
    std::string name;
    FileRead::Status status;
    const char* reason;
  };
  for (const Case& c :
       {Case{"missing", FileRead::Status::Missing, ""},
        Case{"fifo", FileRead::Status::Unreadable, "not a regular file"},
        Case{"zero", FileRead::Status::Unreadable, "not a regular file"},
        Case{"", FileRead::Status::Unreadable, "not a regular file"}, // the folder
        Case{"big", FileRead::Status::Unreadable, "larger than 1000 bytes"},
        Case{"fits", FileRead::Status::Ok, ""}, Case{"link-to-fits", FileRead::Status::Ok, ""}}) {
    // The limit is inclusive: "fits" has exactly 1000 bytes and is read whole, while "big" with
    // 2000 is refused.
    const FileRead r = tl::ReadRegularFile(dir.path() + "/" + c.name, 1000);
    EXPECT_EQ(r.status, c.status) << c.name;
    // An empty expected reason is found in every string, so only the Unreadable rows pin down the
    // message.
    EXPECT_NE(r.reason.find(c.reason), std::string::npos) << c.name << ": " << r.reason;
    // A refused file yields no text at all, not its first 1000 bytes.
    EXPECT_EQ(r.text.size(), c.status == FileRead::Status::Ok ? 1000u : 0u) << c.name;
  }
}

TEST(StoredFile, JsonDeeperThanTheBoundIsUnreadable) {
  EXPECT_TRUE(tl::ParseStoredJson(Nested(tl::kStoredJsonDepthLimit)));
  // The object counts as a level of its own, so one array fewer inside it lands exactly on the
  // bound, which is still accepted.
  EXPECT_TRUE(tl::ParseStoredJson(R"({"a": )" + Nested(tl::kStoredJsonDepthLimit - 1) + "}"));
  // The large depths must come back as an ordinary refusal with the same reason, without using up
  // the stack on the way.
  for (int depth : {tl::kStoredJsonDepthLimit + 1, 10000, 100000}) {
    std::string reason;
    EXPECT_FALSE(tl::ParseStoredJson(R"({"k": )" + Nested(depth) + "}", &reason)) << depth;
    EXPECT_NE(reason.find("nested deeper"), std::string::npos) << reason;
  }
  std::string reason;
  EXPECT_FALSE(tl::ParseStoredJson("{", &reason));
  EXPECT_EQ(reason, "not valid JSON");
}

TEST(StoredFile, OneGameHoldsAFolderAndClearsWhatAKilledRunLeft) {
  TempDir dir;
  // The leftovers end in ".tmp-" and six letters or digits, one beside the settings and one in a
  // subfolder. The person's file also contains ".tmp-" but goes on with "of-mine", and has to
  // survive the clearing.
  WriteText(dir.path() + "/settings.json.tmp-Ab12Cd", "half a write");
  fs::create_directories(dir.path() + "/saves");
  WriteText(dir.path() + "/saves/slot.json.tmp-zzzzzz", "half a write");
  WriteText(dir.path() + "/settings.json", "{}");
  WriteText(dir.path() + "/notes.tmp-of-mine", "a person's file");
  std::string error;
  auto first = tl::DataFolderLock::Acquire(dir.path(), error);
  ASSERT_TRUE(first) << error;
  EXPECT_EQ(Names(dir.path()),
            (std::vector<std::string>{"instance.lock", "notes.tmp-of-mine", "saves", "settings.json"}));
  EXPECT_TRUE(Names(dir.path() + "/saves").empty());

  // Both attempts come from this one process, so the refusal may not depend on the holder being a
  // different process.
  auto second = tl::DataFolderLock::Acquire(dir.path(), error);
  EXPECT_FALSE(second);
  EXPECT_NE(error.find("another game is running on the data folder " + dir.path()), std::string::npos)
      << error;
  first.reset();
  // The lock taken here is a temporary and is given up again at the end of the statement.
  EXPECT_TRUE(tl::DataFolderLock::Acquire(dir.path(), error)) << "a lock goes with its holder";
  EXPECT_FALSE(tl::DataFolderLock::Acquire(dir.path() + "/no-such-folder", error));
}

} // namespace
