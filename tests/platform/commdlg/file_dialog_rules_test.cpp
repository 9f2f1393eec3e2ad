/*
 * Covers the parts of the file dialogs that need no window: filter strings, wildcard matching,
 * folder listings, path helpers and the decision taken when OK is pressed. The filter tests call
 * their functions on literals, while CommdlgFolderTest gives the listing and decision tests a real
 * temporary folder with known contents. DecideFileName only returns a kind, a path and a message,
 * so a whole table of typed names can be checked without a dialog. One decision test changes file
 * permissions, which the fixture's TearDown puts back before it deletes the folder.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/commdlg/commdlg_defs.h"
#include "platform/commdlg/file_filter.h"
#include "platform/commdlg/file_name_check.h"
#include "platform/commdlg/folder_listing.h"

namespace fs = std::filesystem;
using namespace qvp;

namespace {

TEST(CommdlgFilterTest, FrameworkFormGivesDescriptionsAndPatterns) {
  // The closing "||" ends the list without adding an empty fourth filter. The blank after the
  // semicolon is dropped, while the case of "*.QRH" is kept.
  const auto filters = ParseBarFilter("Palette Files (*.qvp)|*.qvp|Curves|*.qri; *.QRH|All Files (*.*)|*.*||");
  ASSERT_EQ(filters.size(), 3u);
  EXPECT_EQ(filters[0].description, "Palette Files (*.qvp)");
  EXPECT_EQ(filters[0].patterns, std::vector<std::string>{"*.qvp"});
  EXPECT_EQ(filters[1].patterns, (std::vector<std::string>{"*.qri", "*.QRH"}));
  EXPECT_EQ(filters[2].patterns, std::vector<std::string>{"*.*"});
  EXPECT_TRUE(ParseBarFilter("").empty());

  const std::string pairs = BarFilterToPairs("A|*.a|B|*.b||");
  // The length is given because the text holds null characters: 2 + 4 bytes for the first pair, 2
  // + 4 for the second and one closing null make 13.
  EXPECT_EQ(pairs, std::string("A\0*.a\0B\0*.b\0\0", 13));
  const auto again = ParsePairFilter(pairs.c_str());
  ASSERT_EQ(again.size(), 2u);
  EXPECT_EQ(again[1].description, "B");
  EXPECT_EQ(again[1].patterns[0], "*.b");
}

TEST(CommdlgFilterTest, PatternsMatchLikeTheClassicDialog) {
  struct Case {
    const char* name;
    const char* pattern;
    bool match;
  };
  // Rows worth knowing: "*.*" also takes a name with no dot, "?" takes one character rather than
  // one byte ("ü" is two bytes in UTF-8), a pattern must reach the end of the name, and "a*a*a"
  // needs three separate letters, so "aa" fails.
  const Case cases[] = {
      {"curve.qri", "*.qri", true},      {"CURVE.QRI", "*.qri", true},  {"curve.qri.bak", "*.qri", false},
      {"README", "*.*", true},           {"README", "*", true},         {"a.qvp", "?.qvp", true},
      {"ü.qvp", "?.qvp", true},          {"ab.qvp", "?.qvp", false},    {"palette 1.qvp", "palette*.qvp", true},
      {"x.qvp", "*.qv", false},          {"aaa", "a*a*a", true},        {"aa", "a*a*a", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MatchesPattern(c.name, c.pattern), c.match) << c.name << " vs " << c.pattern;
  }
}

class CommdlgFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the final name over the X characters, so this must be a writable array and
    // not a pointer to a literal.
    char tmpl[] = "/tmp/qvp-commdlg-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    dir_ = tmpl;
    fs::create_directory(dir_ / "Sub folder");
    fs::create_directory(dir_ / "alpha");
    // The names probe the listing rules: a capital A beside a small b for the order, an upper-case
    // extension for matching, a text file for the filter and a leading dot for hidden files.
    for (const char* n : {"b.qvp", "A.qvp", "notes.txt", "Grün.QVP", ".hidden.qvp"}) std::ofstream(dir_ / n) << "x";
  }
  void TearDown() override {
    // Gives b.qvp back the write permission that OkFollowsTheFlags takes away. Because it adds to
    // the permissions, it also suits tests that never changed them.
    fs::permissions(dir_ / "b.qvp", fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(dir_);
  }
  std::string Dir() const { return dir_.string(); }
  fs::path dir_;
};

TEST_F(CommdlgFolderTest, ListsFoldersFirstThenMatchingFiles) {
  const auto entries = ListFolder(Dir(), FileFilter{"Palettes", {"*.qvp"}});
  std::vector<std::string> names;
  for (const auto& e : entries) names.push_back(e.name + (e.isFolder ? "/" : ""));
  // Folders are listed whatever the pattern says. The order ignores case, as plain byte order
  // would put "Sub folder" before "alpha"; notes.txt and the dot file are left out.
  EXPECT_EQ(names, (std::vector<std::string>{"alpha/", "Sub folder/", "A.qvp", "b.qvp", "Grün.QVP"}));
  EXPECT_TRUE(ListFolder(Dir() + "/missing", FileFilter{"", {"*"}}).empty());
}

TEST_F(CommdlgFolderTest, PathHelpers) {
  // The "." and the doubled slash vanish, ".." cancels "b" and the trailing slash goes, which
  // leaves "/a/c". Going up from the root stays at the root.
  EXPECT_EQ(NormalisePath("/a/./b//../c/"), "/a/c");
  EXPECT_EQ(NormalisePath("/.."), "/");
  EXPECT_EQ(FolderChain("/usr/share/fonts"), (std::vector<std::string>{"/", "/usr", "/usr/share", "/usr/share/fonts"}));
  EXPECT_EQ(JoinPath("/", "x"), "/x");
  // An absolute second part replaces the folder instead of being appended to it.
  EXPECT_EQ(JoinPath("/a", "/b"), "/b");
  EXPECT_EQ(FolderOf("/a/b.txt"), "/a");
  EXPECT_EQ(FolderOf("/b.txt"), "/");
  EXPECT_EQ(NameOf("/a/b.txt"), "b.txt");
}

TEST_F(CommdlgFolderTest, OkFollowsTheFlags) {
  const DWORD loadFlags = OFN_EXPLORER | OFN_NOREADONLYRETURN | OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY;
  const DWORD saveFlags = OFN_EXPLORER | OFN_NOREADONLYRETURN | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
  // Removes write permission for owner, group and others, which makes b.qvp the read-only file
  // that both an open and a save row expect to be refused.
  fs::permissions(dir_ / "b.qvp", fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  using K = FileNameDecision;
  struct Case {
    const char* name;
    bool save;
    DWORD flags;
    const char* ext;
    std::string typed;
    K::Kind kind;
    std::string path;  // expected path, relative to the folder
  };
  // The default extension is added before the checks: "A" becomes "A.qvp", which exists, so the
  // answer is Ask, and "no/x" is refused as "no/x.qvp". A name with its own extension, such as
  // "notes.txt", keeps it. OFN_NOVALIDATE outweighs OFN_FILEMUSTEXIST, so a missing file is
  // accepted.
  const Case cases[] = {
      {"open an existing file", false, loadFlags, "", "A.qvp", K::Accept, "A.qvp"},
      {"open a missing file", false, loadFlags, "", "none.qvp", K::Refuse, "none.qvp"},
      {"open in a missing folder", false, loadFlags, "", "no/none.qvp", K::Refuse, "no/none.qvp"},
      {"open a read-only file", false, loadFlags, "", "b.qvp", K::Refuse, "b.qvp"},
      {"open a folder navigates", false, loadFlags, "", "Sub folder", K::Navigate, "Sub folder"},
      {"dot-dot navigates up", false, loadFlags, "", "alpha/..", K::Navigate, ""},
      {"a pattern filters", false, loadFlags, "", "*.txt", K::ApplyPattern, ""},
      {"quotes are removed", false, loadFlags, "", "\"A.qvp\"", K::Accept, "A.qvp"},
      {"blank does nothing", false, loadFlags, "", "   ", K::Ignore, ""},
      {"save adds the extension", true, saveFlags, "qvp", "new", K::Accept, "new.qvp"},
      {"save asks before replacing", true, saveFlags, "qvp", "A", K::Ask, "A.qvp"},
      {"save keeps a given extension", true, saveFlags, "qvp", "notes.txt", K::Ask, "notes.txt"},
      {"save refuses a read-only file", true, saveFlags, "qvp", "b.qvp", K::Refuse, "b.qvp"},
      {"save into a missing folder", true, saveFlags, "qvp", "no/x", K::Refuse, "no/x.qvp"},
      {"save without prompt replaces", true, OFN_PATHMUSTEXIST, "", "A.qvp", K::Accept, "A.qvp"},
      {"no validation takes the name", false, OFN_FILEMUSTEXIST | OFN_NOVALIDATE, "", "none", K::Accept, "none"},
      {"absolute names stand alone", false, loadFlags, "", Dir() + "/A.qvp", K::Accept, "A.qvp"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const FileNameDecision d = DecideFileName(Dir(), c.typed, FileNameRules{c.save, c.flags, c.ext});
    EXPECT_EQ(d.kind, c.kind);
    // For ApplyPattern and Ignore the path is not compared, so their empty table entries make no
    // promise about it.
    if (c.kind == K::Accept || c.kind == K::Refuse || c.kind == K::Ask || c.kind == K::Navigate) {
      // An empty expected path stands for the folder itself: "alpha/.." must come back as Dir(),
      // and normalising removes the slash added here.
      EXPECT_EQ(d.path, NormalisePath(Dir() + "/" + c.path));
    }
    if (c.kind == K::Refuse || c.kind == K::Ask) {
      EXPECT_NE(d.message.find(d.path), std::string::npos);
    }
  }
  const FileNameDecision missing = DecideFileName(Dir(), "none.qvp", FileNameRules{false, loadFlags, ""});
  EXPECT_EQ(missing.message, Dir() + "/none.qvp\nFile not found.\nPlease verify the correct file name was given.");
  const FileNameDecision replace = DecideFileName(Dir(), "A.qvp", FileNameRules{true, saveFlags, "qvp"});
  EXPECT_EQ(replace.message, Dir() + "/A.qvp already exists.\nDo you want to replace it?");
}

}  // namespace
