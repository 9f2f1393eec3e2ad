// What pressing OK in a file dialog does with the typed name, by the dialog's flags:
// accept a path, open a folder, apply a typed pattern, refuse with a message, or ask
// first (overwrite or create). Kept apart from the window so that the rules are plain.
#pragma once

#include <string>

#include "platform/types.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp {

struct FileNameRules {
  bool save = false;
  DWORD flags = 0;          // OFN_*
  std::string defaultExt;   // without the dot; empty: none
};

struct FileNameDecision {
  enum Kind {
    Ignore,        // nothing typed
    Accept,        // path is the answer
    Navigate,      // path is a folder to show
    ApplyPattern,  // path is a pattern to filter the list with
    Refuse,        // show message (boxType) and stay
    Ask,           // show message (boxType, Yes/No); Yes accepts path
  };
  Kind kind = Ignore;
  std::string path;
  std::string message;
  UINT boxType = 0;
};

// `folder` is the absolute folder on show; `typed` the name box's text (absolute or
// relative, optionally in double quotes).
FileNameDecision DecideFileName(const std::string& folder, const std::string& typed, const FileNameRules& rules);

}  // namespace qvp
QVP_EXPORT_END
