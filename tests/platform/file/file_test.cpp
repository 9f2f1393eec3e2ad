/*
 * Runs the file object against real files in a temporary folder and checks both results and
 * failures. Failures are seen in two ways: Open returns false and fills in an exception object,
 * while the constructor and the other operations throw. The fixture's helpers write a file, read
 * it back or collect an open error, and they use the same file class, so a fault there can show up
 * in many tests at once. Sharing is tested with two objects open on one path. The last tests need
 * no files and check how causes, system error numbers and message texts belong together.
 */
#include "platform/file/file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/file/file_error_texts.h"

namespace fs = std::filesystem;
using qvp::File;
using qvp::FileException;

namespace {

// Gives each test a fresh folder of its own, so fixed file names cannot clash between tests or
// parallel runs.
class FileObjectTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp overwrites the X characters in place, so this must be a writable array and not a
    // pointer to a literal.
    char tmpl[] = "/tmp/qvp-file-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
  }
  // This also removes the file whose permission bits a test clears, because deleting depends on
  // the rights of the folder and not on those of the file.
  void TearDown() override { fs::remove_all(dir_); }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }
  void WriteText(const std::string& path, const std::string& text) {
    // modeCreate without modeNoTruncate empties an existing file, so the result is exactly the
    // given text. A failed open throws and ends the test.
    File f(path, File::modeCreate | File::modeWrite | File::shareDenyNone);
    f.Write(text.data(), static_cast<qvp::UINT>(text.size()));
    f.Close();
  }
  std::string ReadText(const std::string& path) {
    File f(path, File::modeRead | File::shareDenyNone);
    // The buffer is sized from the file length, and the read must then deliver all of it. An empty
    // file gives a read of 0 bytes and an empty string.
    std::string s(static_cast<size_t>(f.GetLength()), '\0');
    EXPECT_EQ(f.Read(s.data(), static_cast<qvp::UINT>(s.size())), s.size());
    return s;
  }
  // Uses the Open that does not throw and returns the exception it filled in. It also checks that
  // a refused open leaves the object closed.
  FileException OpenError(const std::string& path, qvp::UINT flags) {
    File f;
    FileException e;
    EXPECT_FALSE(f.Open(path, flags, &e));
    EXPECT_FALSE(f.IsOpen());
    return e;
  }

  fs::path dir_;
};

TEST_F(FileObjectTest, MissingFileGivesNotFoundText) {
  const std::string path = Path("missing file.qvp");
  const FileException e = OpenError(path, File::modeRead | File::shareDenyNone);
  EXPECT_EQ(e.GetCause(), FileException::fileNotFound);
  EXPECT_EQ(e.GetOsError(), ENOENT);
  EXPECT_EQ(e.GetErrorMessage(), path + " was not found.");
  EXPECT_STREQ(e.what(), (path + " was not found.").c_str());
}

TEST_F(FileObjectTest, MissingFolderIsABadPath) {
  const FileException e = OpenError(Path("no such folder/x.qri"), File::modeRead);
  // The system reports ENOENT for a missing folder just as for a missing file, so the error number
  // alone cannot tell badPath from fileNotFound.
  EXPECT_EQ(e.GetCause(), FileException::badPath);
  EXPECT_EQ(e.GetErrorMessage(), Path("no such folder/x.qri") + " contains an invalid path.");
}

TEST_F(FileObjectTest, DeniedAccessGivesAccessDeniedText) {
  // A folder opened as a file is refused for every user, root included.
  FileException e = OpenError(dir_.string(), File::modeRead);
  EXPECT_EQ(e.GetCause(), FileException::accessDenied);
  EXPECT_EQ(e.GetErrorMessage(), "Access to " + dir_.string() + " was denied.");

  if (::geteuid() != 0) {  // permission bits bind only ordinary users
    const std::string locked = Path("locked.qvp");
    WriteText(locked, "x");
    // Mode 0 takes away every permission bit, the owner's included, so even the user who created
    // the file is refused.
    ASSERT_EQ(::chmod(locked.c_str(), 0), 0);
    e = OpenError(locked, File::modeRead);
    EXPECT_EQ(e.GetCause(), FileException::accessDenied);
    EXPECT_EQ(e.GetOsError(), EACCES);
  }
}

TEST_F(FileObjectTest, ThrowingConstructorCarriesCauseAndName) {
  const std::string path = Path("nothing.bin");
  try {
    File f(path, File::modeRead);
    FAIL() << "opened a missing file";
  } catch (const FileException& e) {
    EXPECT_EQ(e.GetCause(), FileException::fileNotFound);
    // The exception carries the full path, whereas GetFileName on the file object gives only the
    // last part, as the round-trip test shows.
    EXPECT_EQ(e.GetFileName(), path);
  }
}

TEST_F(FileObjectTest, WriteSeekReadRoundTripWithSpacesAndUtf8Names) {
  const std::string path = Path("Paletten für Grün.qvp");
  {
    File f(path, File::modeCreate | File::modeReadWrite | File::shareExclusive);
    // 17 is the length of the text without its terminator. With the 4 bytes of the number the file
    // comes to 21 bytes.
    f.Write("QUARVENTO Palette", 17);
    const uint32_t count = 3;
    f.Write(&count, 4);
    EXPECT_EQ(f.GetLength(), 21u);
    EXPECT_EQ(f.GetPosition(), 21u);
    // Four bytes back from 21 is 17, the start of the number just written.
    EXPECT_EQ(f.Seek(-4, File::current), 17u);
    uint32_t back = 0;
    f.ReadExact(&back, 4);
    EXPECT_EQ(back, 3u);
    f.SeekToBegin();
    // One byte more than is read, so the zero left at the end terminates the string for the
    // comparison.
    char sig[18] = {};
    EXPECT_EQ(f.Read(sig, 17), 17u);
    EXPECT_STREQ(sig, "QUARVENTO Palette");
    EXPECT_EQ(f.SeekToEnd(), 21u);
    EXPECT_EQ(f.Read(sig, 4), 0u);  // at the end a read answers 0, it does not throw
    // Cutting to 10 bytes keeps the nine letters of the first word and the space, which is what
    // the file holds when it is read back after the block.
    f.SetLength(10);
    EXPECT_EQ(f.GetLength(), 10u);
    f.Flush();
    f.Close();
    EXPECT_FALSE(f.IsOpen());
    EXPECT_EQ(f.GetFileName(), "Paletten für Grün.qvp");
  }
  EXPECT_EQ(ReadText(path), "QUARVENTO ");
}

TEST_F(FileObjectTest, CreateTruncatesUnlessNoTruncate) {
  const std::string path = Path("a.bin");
  WriteText(path, "0123456789");
  { File f(path, File::modeCreate | File::modeNoTruncate | File::modeWrite); f.Write("ab", 2); }
  // Only the first two bytes are overwritten. The other eight survive because modeNoTruncate keeps
  // the old content.
  EXPECT_EQ(ReadText(path), "ab23456789");
  { File f(path, File::modeCreate | File::modeWrite); }
  // Nothing was written through the second object, so the open alone emptied the file.
  EXPECT_EQ(ReadText(path), "");
}

TEST_F(FileObjectTest, ShareModesFollowTheClassicRule) {
  const std::string path = Path("shared.bin");
  WriteText(path, "keep me");
  struct Case {
    const char* name;
    qvp::UINT held, asked;
    bool allowed;
  };
  // Each side's share mode must permit the other side's access. In the fourth case the first
  // object allows everything, yet the open fails because the newcomer denies writing while a
  // writer is already there.
  const Case cases[] = {
      {"deny none lets a writer in", File::modeRead | File::shareDenyNone, File::modeWrite | File::shareDenyNone, true},
      {"deny write refuses a writer", File::modeRead | File::shareDenyWrite, File::modeWrite | File::shareDenyNone, false},
      {"deny write lets a reader in", File::modeRead | File::shareDenyWrite, File::modeRead | File::shareDenyNone, true},
      {"a reader must allow the held writer", File::modeWrite | File::shareDenyNone, File::modeRead | File::shareDenyWrite, false},
      {"deny read refuses a reader", File::modeWrite | File::shareDenyRead, File::modeRead | File::shareDenyNone, false},
      {"exclusive refuses a reader", File::modeRead | File::shareExclusive, File::modeRead | File::shareDenyNone, false},
      {"compat is exclusive", File::modeRead | File::shareCompat, File::modeRead | File::shareDenyNone, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both objects live in one process, so the rule must hold there too. Classic fcntl record
    // locks would not do, since they never conflict within a process. The object is closed at the
    // end of each pass, which frees the path for the next case.
    File held(path, c.held);
    File second;
    FileException e;
    EXPECT_EQ(second.Open(path, c.asked, &e), c.allowed ? qvp::TRUE : qvp::FALSE);
    if (!c.allowed) {
      EXPECT_EQ(e.GetCause(), FileException::sharingViolation);
      EXPECT_EQ(e.GetErrorMessage(), "A sharing violation occurred while accessing " + path + ".");
    }
  }
  // Once every holder is closed anyone may open it again.
  File again(path, File::modeReadWrite | File::shareExclusive);
  EXPECT_TRUE(again.IsOpen());
}

TEST_F(FileObjectTest, RefusedCreateDoesNotTruncateAProtectedFile) {
  const std::string path = Path("protected.bin");
  WriteText(path, "precious");
  File reader(path, File::modeRead | File::shareDenyWrite);
  // The sharing check must come before the file is emptied. Truncating as part of the system open
  // would destroy the content even though the caller is then refused.
  const FileException e = OpenError(path, File::modeCreate | File::modeWrite | File::shareDenyNone);
  EXPECT_EQ(e.GetCause(), FileException::sharingViolation);
  reader.Close();
  EXPECT_EQ(ReadText(path), "precious");
}

TEST_F(FileObjectTest, MisuseRaisesFileExceptions) {
  const std::string path = Path("m.bin");
  WriteText(path, "abc");
  struct Case {
    const char* name;
    // The lambdas capture nothing, so they convert to plain function pointers and take the path as
    // an argument.
    void (*run)(const std::string&);
    int cause;
  };
  // The file holds 3 bytes, so ReadExact for 8 throws where Read would return a shorter count.
  const Case cases[] = {
      {"read past the end", [](const std::string& p) { File f(p, File::modeRead); char b[8]; f.ReadExact(b, 8); },
       FileException::endOfFile},
      {"write to a read-only object", [](const std::string& p) { File f(p, File::modeRead); f.Write("x", 1); },
       FileException::accessDenied},
      {"read from a write-only object", [](const std::string& p) { File f(p, File::modeWrite); char b; (void)f.Read(&b, 1); },
       FileException::accessDenied},
      {"seek before the start", [](const std::string& p) { File f(p, File::modeRead); f.Seek(-5, File::begin); },
       FileException::badSeek},
      {"use after close", [](const std::string& p) { File f(p, File::modeRead); f.Close(); (void)f.GetLength(); },
       FileException::invalidFile},
      {"bad access bits", [](const std::string& p) { File f(p, 0x3); }, FileException::genericException},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    try {
      c.run(path);
      ADD_FAILURE() << "no exception";
    } catch (const FileException& e) {
      EXPECT_EQ(e.GetCause(), c.cause);
      // The exception names the file in each case, even after Close and when the constructor
      // itself fails.
      EXPECT_EQ(e.GetFileName(), path);
    }
  }
}

TEST(FileErrorTextTest, EveryCauseHasItsEntry) {
  for (int cause = FileException::none; cause <= FileException::endOfFile; ++cause) {
    SCOPED_TRACE(cause);
    // The string ID is the base ID plus the cause, so the causes and the IDs must stay in the same
    // order without gaps.
    const std::string_view text = qvp::LoadFrameworkString(qvp::IDP_FILE_NONE + cause);
    ASSERT_FALSE(text.empty());
    // The entry for no error is exempt, since it need not name a file. The others must hold the %1
    // that the file name replaces.
    if (cause != FileException::none) {
      EXPECT_NE(text.find("%1"), std::string_view::npos);
    }
  }
  EXPECT_EQ(qvp::LoadFrameworkString(qvp::IDP_FILE_GENERIC), "An unexpected error occurred while accessing %1.");
  EXPECT_EQ(qvp::LoadFrameworkString(qvp::IDP_FILE_DISKFULL), "Disk full while accessing %1.");
  EXPECT_TRUE(qvp::LoadFrameworkString(qvp::IDP_FILE_NONE - 1).empty());
  // An empty file name is replaced by the words "an unnamed file", so the sentence still reads
  // properly.
  EXPECT_EQ(FileException(FileException::accessDenied, EACCES, "").GetErrorMessage(),
            "Access to an unnamed file was denied.");
  EXPECT_EQ(FileException::OsErrorToCause(ENOSPC), FileException::diskFull);
  EXPECT_EQ(FileException::OsErrorToCause(EMFILE), FileException::tooManyOpenFiles);
  // An error number without a mapping of its own falls back to the generic cause.
  EXPECT_EQ(FileException::OsErrorToCause(12345), FileException::genericException);
}

TEST(FileErrorTextTest, MessageBufferIsCutAtACharacterBoundary) {
  // "ü" is two bytes; a 10-byte buffer holds 9 bytes, which would split it.
  const FileException e(FileException::fileNotFound, ENOENT, "/tmp/abcü.qvp");
  char buf[10];
  // A shortened message still counts as success. Only a buffer of size 0, which has no room even
  // for the terminator, is refused.
  EXPECT_TRUE(e.GetErrorMessage(buf, sizeof buf));
  EXPECT_STREQ(buf, "/tmp/abc");
  char big[200];
  EXPECT_TRUE(e.GetErrorMessage(big, sizeof big));
  EXPECT_STREQ(big, "/tmp/abcü.qvp was not found.");
  EXPECT_FALSE(e.GetErrorMessage(big, 0));
}

}  // namespace
