/*
 * Runs the typed text through ordered checks, and the first one that applies decides the result.
 * The text is unquoted, tested for blanks and wildcards, then joined to the folder and normalised,
 * so that later steps work on one absolute path. The default extension is settled before the
 * folder and file tests, so messages and answers name the final file. The disk is only queried,
 * never changed.
 */
#include "platform/commdlg/file_name_check.h"

#include <sys/stat.h>

#include "platform/commdlg/commdlg_defs.h"
#include "platform/commdlg/file_filter.h"
#include "platform/commdlg/folder_listing.h"
#include "platform/system/beep.h"

namespace qvp {

namespace {

enum class Kind { Missing, Folder, File };

// stat follows symbolic links, so a link to a folder counts as Folder, while a dangling link
// counts as Missing. *mode is written only on success.
Kind KindOf(const std::string& path, mode_t* mode = nullptr) {
  struct stat st{};
  if (::stat(path.c_str(), &st) != 0) return Kind::Missing;
  if (mode) *mode = st.st_mode;
  return S_ISDIR(st.st_mode) ? Kind::Folder : Kind::File;
}

// A dot in first place does not count: ".profile" has no extension, "a.b" has one.
bool HasExtension(const std::string& name) {
  const size_t dot = name.find_last_of('.');
  return dot != std::string::npos && dot != 0;
}

FileNameDecision Make(FileNameDecision::Kind kind, std::string path, std::string message = {}, UINT type = 0) {
  FileNameDecision d;
  d.kind = kind;
  d.path = std::move(path);
  d.message = std::move(message);
  d.boxType = type;
  return d;
}

}  // namespace

FileNameDecision DecideFileName(const std::string& folder, const std::string& typed, const FileNameRules& rules) {
  std::string text = typed;
  if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
  if (text.find_first_not_of(" \t") == std::string::npos) return Make(FileNameDecision::Ignore, {});
  if (HasWildcards(text) && text.find('/') == std::string::npos) return Make(FileNameDecision::ApplyPattern, text);

  std::string path = NormalisePath(JoinPath(folder, text));
  // Tested before the extension is added, so that "docs" opens an existing folder of that name.
  if (KindOf(path) == Kind::Folder) return Make(FileNameDecision::Navigate, path);

  // A name without an extension gets the default one: always when saving, and when
  // opening only if the name as typed does not exist.
  if (!rules.defaultExt.empty() && !HasExtension(NameOf(path)) && path.back() != '.') {
    if (rules.save || KindOf(path) == Kind::Missing) path += "." + rules.defaultExt;
  }
  // The default extension has been applied by now; only the checks below are skipped.
  if (rules.flags & OFN_NOVALIDATE) return Make(FileNameDecision::Accept, path);

  constexpr UINT kRefusal = MB_OK | MB_ICONEXCLAMATION;
  // OFN_FILEMUSTEXIST brings the folder check with it, so a missing folder is reported as such and
  // not as a missing file.
  if ((rules.flags & (OFN_PATHMUSTEXIST | OFN_FILEMUSTEXIST)) && KindOf(FolderOf(path)) != Kind::Folder) {
    return Make(FileNameDecision::Refuse, path,
                path + "\nPath does not exist.\nPlease verify the correct path was given.", kRefusal);
  }
  mode_t mode = 0;
  const Kind kind = KindOf(path, &mode);
  if (!rules.save && kind == Kind::Missing) {
    // Comes before OFN_CREATEPROMPT, so with both flags set the name is refused without an offer
    // to create it.
    if (rules.flags & OFN_FILEMUSTEXIST) {
      return Make(FileNameDecision::Refuse, path,
                  path + "\nFile not found.\nPlease verify the correct file name was given.", kRefusal);
    }
    if (rules.flags & OFN_CREATEPROMPT) {
      return Make(FileNameDecision::Ask, path, path + "\nThis file does not exist.\nDo you want to create the file?",
                  MB_YESNO | MB_ICONQUESTION);
    }
  }
  // Read-only means no write bit at all, like a read-only attribute (root's power to write
  // anyway is not what the user asked about).
  if ((rules.flags & OFN_NOREADONLYRETURN) && kind == Kind::File && (mode & 0222) == 0) {
    return Make(FileNameDecision::Refuse, path,
                path + "\nThis file exists with Read Only attributes.\nPlease use a different file name.", kRefusal);
  }
  if (rules.save && (rules.flags & OFN_OVERWRITEPROMPT) && kind == Kind::File) {
    return Make(FileNameDecision::Ask, path, path + " already exists.\nDo you want to replace it?",
                MB_YESNO | MB_ICONEXCLAMATION);
  }
  return Make(FileNameDecision::Accept, path);
}

}  // namespace qvp
