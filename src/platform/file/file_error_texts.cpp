/*
 * Holds the English file error texts in a table looked up by ID, and fills an argument such as a
 * file name into their %1 placeholder.
 */
#include "platform/file/file_error_texts.h"

#include <array>

namespace qvp {

namespace {

// Indexed by ID - IDP_FILE_NONE; the last entry is IDS_UNNAMED_FILE.
constexpr std::array<std::string_view, 16> kTexts = {
    "No error occurred.",
    "An unexpected error occurred while accessing %1.",
    "%1 was not found.",
    "%1 contains an invalid path.",
    "%1 could not be opened because there are too many open files.",
    "Access to %1 was denied.",
    "An invalid file handle was associated with %1.",
    "%1 could not be removed because it is the current directory.",
    "%1 could not be created because the directory is full.",
    "Seek failed on %1.",
    "A hardware I/O error was reported while accessing %1.",
    "A sharing violation occurred while accessing %1.",
    "A locking violation occurred while accessing %1.",
    "Disk full while accessing %1.",
    "An attempt was made to access %1 past its end.",
    "an unnamed file",
};

}  // namespace

std::string_view LoadFrameworkString(UINT id) {
  // Keeps the index inside the table: an ID outside the range gives an empty view. The views point
  // to string literals and stay valid for the whole run.
  if (id < IDP_FILE_NONE || id > IDS_UNNAMED_FILE) return {};
  return kTexts[id - IDP_FILE_NONE];
}

std::string FormatString1(std::string_view pattern, std::string_view arg) {
  std::string out;
  out.reserve(pattern.size() + arg.size());
  for (size_t i = 0; i < pattern.size(); ++i) {
    // "%1 was not found." with a.txt gives "a.txt was not found." The inserted argument is not
    // scanned again, so a %1 inside a file name stays as it is, as does a lone % in the pattern.
    if (pattern[i] == '%' && i + 1 < pattern.size() && pattern[i + 1] == '1') {
      out.append(arg);
      ++i;
    } else {
      out.push_back(pattern[i]);
    }
  }
  return out;
}

}  // namespace qvp
