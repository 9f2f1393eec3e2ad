/*
 * Maps errno values to portable causes and builds the description text for each exception.
 * ThrowOsError does the mapping first and then constructs the exception, whose constructor
 * composes the message from cause and file name. The stored copy serves what(), while both
 * GetErrorMessage forms compose the text anew.
 */
#include "platform/file/file_exception.h"

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/file/file_error_texts.h"

namespace qvp {

FileException::FileException(int cause, long osError, std::string fileName)
    : cause_(cause), osError_(osError), fileName_(std::move(fileName)) {
  // Composed here because what() is noexcept and only hands out a pointer into message_; a
  // default-constructed exception keeps an empty message.
  message_ = GetErrorMessage();
}

std::string FileException::GetErrorMessage() const {
  std::string_view pattern = LoadFrameworkString(IDP_FILE_NONE + static_cast<UINT>(cause_));
  // Cause 2 looks up 61856 + 2 = 61858, the not-found text; a cause whose lookup comes back empty
  // gets the generic text.
  if (pattern.empty()) pattern = LoadFrameworkString(IDP_FILE_GENERIC);
  const std::string name = fileName_.empty() ? std::string(LoadFrameworkString(IDS_UNNAMED_FILE)) : fileName_;
  return FormatString1(pattern, name);
}

BOOL FileException::GetErrorMessage(char* buf, UINT maxChars) const {
  if (buf == nullptr || maxChars == 0) return FALSE;
  const std::string text = GetErrorMessage();
  // One byte is kept for the terminator. With a two-byte first character and maxChars 2, n starts
  // at 1, backs up to 0, and the call answers FALSE.
  size_t n = std::min<size_t>(text.size(), maxChars - 1);
  // Never end inside a UTF-8 sequence: back up over continuation bytes.
  if (n < text.size()) {
    while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  }
  std::memcpy(buf, text.data(), n);
  buf[n] = '\0';
  return n > 0 ? TRUE : FALSE;
}

int FileException::OsErrorToCause(int osError) {
  switch (osError) {
    case 0: return none;
    case ENOENT: return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP: return badPath;
    case EMFILE:
    case ENFILE: return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case ETXTBSY: return accessDenied;
    case EBADF: return invalidFile;
    case EBUSY: return sharingViolation;
    case ENOLCK:
    case EDEADLK: return lockViolation;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return diskFull;
    case EIO:
    case ENXIO: return hardIO;
    case ESPIPE:
    case EOVERFLOW: return badSeek;
    default: return genericException;
  }
}

void FileException::ThrowOsError(int osError, const std::string& fileName) {
  throw FileException(OsErrorToCause(osError), osError, fileName);
}

}  // namespace qvp
