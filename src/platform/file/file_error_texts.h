// The framework's standard file-error texts: string table entries 61856-61870, one per
// file-exception cause, each with "%1" standing for the file's name.
#pragma once

#include <string>
#include <string_view>

#include "platform/types.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp {

// String IDs, in cause order: IDP_FILE_NONE + cause is the text of that cause.
constexpr UINT IDP_FILE_NONE = 61856;
constexpr UINT IDP_FILE_GENERIC = 61857;
constexpr UINT IDP_FILE_NOT_FOUND = 61858;
constexpr UINT IDP_FILE_BAD_PATH = 61859;
constexpr UINT IDP_FILE_TOO_MANY_OPEN = 61860;
constexpr UINT IDP_FILE_ACCESS_DENIED = 61861;
constexpr UINT IDP_FILE_INVALID_FILE = 61862;
constexpr UINT IDP_FILE_REMOVE_CURRENT = 61863;
constexpr UINT IDP_FILE_DIR_FULL = 61864;
constexpr UINT IDP_FILE_BAD_SEEK = 61865;
constexpr UINT IDP_FILE_HARD_IO = 61866;
constexpr UINT IDP_FILE_SHARING = 61867;
constexpr UINT IDP_FILE_LOCKING = 61868;
constexpr UINT IDP_FILE_DISKFULL = 61869;
constexpr UINT IDP_FILE_EOF = 61870;
// Stands for %1 when an exception carries no file name.
constexpr UINT IDS_UNNAMED_FILE = 61871;

// The text of one of the entries above; empty for any other ID.
std::string_view LoadFrameworkString(UINT id);

// Replaces every "%1" in pattern by arg ("%%" is not special; other "%n" stay as they are).
std::string FormatString1(std::string_view pattern, std::string_view arg);

}  // namespace qvp
QVP_EXPORT_END
