// The exception every file object raises: why it failed (a portable cause), the
// operating system's error number, and the file's name for the description text.
#pragma once

#include <exception>
#include <string>

#include "platform/types.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp {

class FileException : public std::exception {
 public:
  // Portable causes; the description of cause c is framework string IDP_FILE_NONE + c.
  enum Cause : int {
    none = 0,
    genericException = 1,  // any error with no better cause
    fileNotFound = 2,
    badPath = 3,           // a folder on the way does not exist or is no folder
    tooManyOpenFiles = 4,
    accessDenied = 5,      // permissions, read-only file system, a folder opened as a file
    invalidFile = 6,       // an operation on a closed file object
    removeCurrentDir = 7,
    directoryFull = 8,
    badSeek = 9,
    hardIO = 10,
    sharingViolation = 11, // another open file object denies this access
    lockViolation = 12,
    diskFull = 13,
    endOfFile = 14,        // a read that needed more bytes than the file has
  };

  FileException() = default;
  FileException(int cause, long osError, std::string fileName);

  int GetCause() const { return cause_; }
  long GetOsError() const { return osError_; }  // errno value, or -1 when none applies
  const std::string& GetFileName() const { return fileName_; }

  // The standard description, with the file name (or "an unnamed file") in place of %1.
  std::string GetErrorMessage() const;
  // The same into buf, cut to at most maxChars - 1 bytes at a character boundary and
  // terminated; answers FALSE (and an empty buf) when there is nothing to say.
  BOOL GetErrorMessage(char* buf, UINT maxChars) const;
  const char* what() const noexcept override { return message_.c_str(); }

  // The cause that describes an errno value best, as users of such a framework expect it.
  static int OsErrorToCause(int osError);
  // Raises the exception for errno value osError on fileName.
  [[noreturn]] static void ThrowOsError(int osError, const std::string& fileName);

 private:
  int cause_ = none;
  long osError_ = -1;
  std::string fileName_;
  std::string message_;
};

}  // namespace qvp
QVP_EXPORT_END
