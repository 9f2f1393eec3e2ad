// The file open and save dialogs: the classic functions over OPENFILENAME, and the
// framework's file-dialog object built from the "desc|pattern|...||" filter form.
#pragma once

#include <string>

#include "platform/commdlg/commdlg_defs.h"
#include "platform/dialog/dialog_defs.h"  // IDOK, IDCANCEL
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp {

// Run the dialog described by *ofn; TRUE after OK with lpstrFile (and the other out fields)
// filled. FALSE after Cancel (CommDlgExtendedError 0) or on failure (a nonzero code:
// CDERR_STRUCTSIZE, CDERR_INITIALIZATION, FNERR_BUFFERTOOSMALL).
BOOL GetOpenFileName(OPENFILENAME* ofn);
BOOL GetSaveFileName(OPENFILENAME* ofn);

// The framework's file dialog. Explorer style is always on; the default flags hide the
// read-only box and ask before overwriting, as the framework's do.
class FileDialog {
 public:
  FileDialog(bool openFileDialog, const char* defaultExt = nullptr, const char* fileName = nullptr,
             DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, const char* filter = nullptr,
             HWND parent = nullptr);

  // IDOK or IDCANCEL (or 0 when the dialog could not be shown).
  int DoModal();

  std::string GetPathName() const { return path_; }        // the chosen path
  std::string GetFileName() const;                         // its last part
  std::string GetFileExt() const;                          // the extension, without the dot
  std::string GetFileTitle() const;                        // the name without the extension
  std::string GetFolderPath() const;
  bool GetReadOnlyPref() const { return (ofn_.Flags & OFN_READONLY) != 0; }
  void SetTitle(const std::string& title) { title_ = title; }
  OPENFILENAME& ofn() { return ofn_; }  // the record DoModal runs, for the flags' fine tuning

 private:
  bool open_;
  std::string defaultExt_, filterPairs_, title_, path_;
  std::string fileBuffer_;
  OPENFILENAME ofn_;
};

// For the automation driver and tests: the file dialog open now (the innermost), and an
// answer typed into it as a user would, with the dialog's checks applied.
HWND GetActiveFileDialog();
BOOL AnswerFileDialog(const std::string& path, std::string* error);
BOOL CancelFileDialog(std::string* error);

}  // namespace qvp
QVP_EXPORT_END
