/*
 * Runs a file dialog from an OPENFILENAME record and writes the user's choice back into it. Both
 * classic functions go through RunFileDialog, which turns the record into a FileDialogSetup, runs
 * a FileDialogWindow and copies the answer out. FileDialog owns the strings and the buffer its
 * record points to and calls the same two functions. Running dialogs are registered with the
 * object behind Open(), through which the automation calls reach the innermost one.
 */
#include "platform/commdlg/file_dialog.h"

#include <strings.h>

#include <climits>
#include <cstring>
#include <vector>

#include "platform/commdlg/commdlg_error.h"
#include "platform/commdlg/open_dialogs.h"
#include "platform/commdlg/file_dialog_window.h"
#include "platform/commdlg/file_filter.h"
#include "platform/commdlg/folder_listing.h"
#include "platform/msgbox/message_box.h"

namespace qvp {

namespace {

commdlg_detail::OpenDialogs<FileDialogWindow>& Open() {
  static commdlg_detail::OpenDialogs<FileDialogWindow> open;
  return open;
}

BOOL RunFileDialog(OPENFILENAME* ofn, bool save) {
  using commdlg_detail::SetExtendedError;
  // Cleared first because a plain Cancel sets no code: DoModal tells Cancel from failure by this
  // value alone.
  SetExtendedError(0);
  if (ofn == nullptr || ofn->lStructSize != sizeof(OPENFILENAME)) {
    SetExtendedError(CDERR_STRUCTSIZE);
    return FALSE;
  }
  FileDialogSetup setup;
  setup.save = save;
  setup.flags = ofn->Flags;
  setup.title = ofn->lpstrTitle ? ofn->lpstrTitle : "";
  setup.filters = ParsePairFilter(ofn->lpstrFilter);
  // nFilterIndex counts from 1 and the setup from 0, so 2 becomes 1 here and an unchanged choice
  // is written back as 2; 0 picks the first filter.
  setup.filterIndex = ofn->nFilterIndex > 0 ? static_cast<int>(ofn->nFilterIndex) - 1 : 0;
  setup.defaultExt = ofn->lpstrDefExt ? ofn->lpstrDefExt : "";
  // strnlen keeps the read within nMaxFile even when the caller's buffer has no terminator.
  const std::string initial = ofn->lpstrFile && ofn->nMaxFile > 0 ? std::string(ofn->lpstrFile, strnlen(ofn->lpstrFile, ofn->nMaxFile)) : "";
  if (ofn->lpstrInitialDir && *ofn->lpstrInitialDir) setup.folder = ofn->lpstrInitialDir;
  else if (initial.find('/') != std::string::npos) setup.folder = FolderOf(initial);
  setup.fileName = NameOf(initial);

  FileDialogWindow window(std::move(setup));
  FileDialogAnswer answer;
  int result = 0;
  {
    commdlg_detail::OpenDialogs<FileDialogWindow>::Scope open(Open(), &window);
    result = window.Run(ofn->hwndOwner, &answer);
  }
  if (result == 0) {
    SetExtendedError(CDERR_INITIALIZATION);
    return FALSE;
  }
  if (result != IDOK) return FALSE;

  // The + 1 is the terminating NUL: a path of 10 bytes needs an nMaxFile of at least 11. The test
  // comes after the run, so the user has already chosen when it fails.
  if (ofn->lpstrFile == nullptr || answer.path.size() + 1 > ofn->nMaxFile) {
    SetExtendedError(FNERR_BUFFERTOOSMALL);
    return FALSE;
  }
  std::memcpy(ofn->lpstrFile, answer.path.c_str(), answer.path.size() + 1);
  const size_t nameAt = answer.path.find_last_of('/') + 1;
  const size_t dot = answer.path.find_last_of('.');
  ofn->nFileOffset = static_cast<WORD>(std::min<size_t>(nameAt, 0xFFFF));
  // For "/home/a/notes.txt" nameAt is 8 and dot is 13, so nFileExtension becomes 14. A dot in a
  // folder name or at the start of the file name does not count; the offset is then the path's
  // length, where the NUL stands.
  const bool hasExt = dot != std::string::npos && dot > nameAt;
  ofn->nFileExtension = static_cast<WORD>(std::min<size_t>(hasExt ? dot + 1 : answer.path.size(), 0xFFFF));
  if (ofn->lpstrFileTitle && ofn->nMaxFileTitle > 0) {
    const std::string name = answer.path.substr(nameAt);
    const size_t n = std::min<size_t>(name.size(), ofn->nMaxFileTitle - 1);
    std::memcpy(ofn->lpstrFileTitle, name.data(), n);
    ofn->lpstrFileTitle[n] = '\0';
  }
  ofn->nFilterIndex = static_cast<DWORD>(answer.filterIndex + 1);
  ofn->Flags = (ofn->Flags & ~(OFN_READONLY | OFN_EXTENSIONDIFFERENT)) | (answer.readOnly ? OFN_READONLY : 0);
  if (ofn->lpstrDefExt && *ofn->lpstrDefExt &&
      (!hasExt || strcasecmp(answer.path.c_str() + dot + 1, ofn->lpstrDefExt) != 0)) {
    ofn->Flags |= OFN_EXTENSIONDIFFERENT;
  }
  return TRUE;
}

}  // namespace

BOOL GetOpenFileName(OPENFILENAME* ofn) { return RunFileDialog(ofn, false); }
BOOL GetSaveFileName(OPENFILENAME* ofn) { return RunFileDialog(ofn, true); }

FileDialog::FileDialog(bool openFileDialog, const char* defaultExt, const char* fileName, DWORD flags,
                       const char* filter, HWND parent)
    : open_(openFileDialog), defaultExt_(defaultExt ? defaultExt : "") {
  if (filter) filterPairs_ = BarFilterToPairs(filter);
  fileBuffer_.assign(PATH_MAX + 1, '\0');
  if (fileName) fileBuffer_.replace(0, std::min<size_t>(std::strlen(fileName), PATH_MAX), fileName);
  ofn_.hwndOwner = parent;
  ofn_.Flags = flags | OFN_EXPLORER;
  ofn_.lpstrDefExt = defaultExt_.empty() ? nullptr : defaultExt_.c_str();
}

int FileDialog::DoModal() {
  // The pointers are taken afresh for each run, since SetTitle may have moved the title's storage
  // after the last one.
  ofn_.lpstrFilter = filterPairs_.empty() ? nullptr : filterPairs_.c_str();
  ofn_.lpstrFile = fileBuffer_.data();
  ofn_.nMaxFile = static_cast<DWORD>(fileBuffer_.size());
  ofn_.lpstrTitle = title_.empty() ? nullptr : title_.c_str();
  const BOOL ok = open_ ? GetOpenFileName(&ofn_) : GetSaveFileName(&ofn_);
  if (ok) {
    path_ = fileBuffer_.c_str();
    return IDOK;
  }
  return CommDlgExtendedError() != 0 ? 0 : IDCANCEL;
}

std::string FileDialog::GetFileName() const { return NameOf(path_); }

std::string FileDialog::GetFileExt() const {
  const std::string name = GetFileName();
  const size_t dot = name.find_last_of('.');
  // ".profile" has no extension and "a.tar.gz" gives "gz"; GetFileTitle splits at the same dot and
  // gives ".profile" and "a.tar".
  return dot == std::string::npos || dot == 0 ? "" : name.substr(dot + 1);
}

std::string FileDialog::GetFileTitle() const {
  const std::string name = GetFileName();
  const size_t dot = name.find_last_of('.');
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

std::string FileDialog::GetFolderPath() const { return FolderOf(path_); }

HWND GetActiveFileDialog() { return Open().TopWindow(); }

BOOL AnswerFileDialog(const std::string& path, std::string* error) {
  // The lambda only posts the press of OK, so the dialog judges the path later, from its own loop.
  return Open().WithTop("no file dialog is open to answer with \"" + path + "\"", error,
                        [&](FileDialogWindow& w) { w.TypeAndConfirm(path); });
}

BOOL CancelFileDialog(std::string* error) {
  return Open().WithTop("no file dialog is open to cancel", error, [](FileDialogWindow& w) { w.End(IDCANCEL); });
}

}  // namespace qvp
