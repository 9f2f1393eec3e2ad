// The framework's file object: a binary file opened for reading and/or writing with a
// share mode, read and written unbuffered. Every failure raises a FileException that
// carries its cause, the errno value and the file's path; none is a crash.
//
// Share modes work as the classic desktop's do between the file objects of this process:
// opening a file that another open file object denies this access to fails with
// FileException::sharingViolation. (Other processes are not asked: POSIX has no
// mandatory share locks.)
#pragma once

#include <cstdint>
#include <string>

#include "platform/file/file_exception.h"
#include "platform/types.h"
#include "qvplatform/qvp_export.h"

QVP_EXPORT_BEGIN
namespace qvp {

class File {
 public:
  // Open flags: one access, one share mode, and the creation bits, or-ed together.
  enum OpenFlags : UINT {
    modeRead = 0x0000,
    modeWrite = 0x0001,
    modeReadWrite = 0x0002,
    shareCompat = 0x0000,     // treated as exclusive
    shareExclusive = 0x0010,  // no other file object may open it
    shareDenyWrite = 0x0020,  // others may read only
    shareDenyRead = 0x0030,   // others may write only
    shareDenyNone = 0x0040,   // others may read and write
    modeNoInherit = 0x0080,   // always so here: descriptors are close-on-exec
    modeCreate = 0x1000,      // create the file, truncating an existing one...
    modeNoTruncate = 0x2000,  // ...unless this is given too
    typeText = 0x4000,        // accepted and ignored: files are binary
    typeBinary = 0x8000,
  };
  enum SeekPosition : UINT { begin = 0, current = 1, end = 2 };

  File() = default;
  // Opens at once; raises FileException on failure.
  File(const std::string& path, UINT openFlags);
  ~File();  // closes; errors on the way are swallowed (call Close to see them)
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  File(File&& other) noexcept;
  File& operator=(File&& other) noexcept;

  // Opens path; on failure answers FALSE and, when error is given, fills it.
  [[nodiscard]] BOOL Open(const std::string& path, UINT openFlags, FileException* error = nullptr);
  // Reads up to count bytes; answers how many were read (fewer only at the end of file).
  UINT Read(void* buffer, UINT count);
  // Reads exactly count bytes or raises FileException::endOfFile.
  void ReadExact(void* buffer, UINT count);
  // Writes all count bytes; a short write raises FileException::diskFull.
  void Write(const void* buffer, UINT count);
  // Moves the position; answers the new position from the start.
  uint64_t Seek(int64_t offset, UINT from);
  void SeekToBegin() { Seek(0, begin); }
  uint64_t SeekToEnd() { return Seek(0, end); }
  uint64_t GetPosition() const;
  uint64_t GetLength() const;
  void SetLength(uint64_t length);
  // Pushes written bytes to the device.
  void Flush();
  // Closes; raises FileException when the system reports a failure (written data lost).
  void Close();
  // Closes and ignores every error (for clean-up after a failure).
  void Abort() noexcept;

  bool IsOpen() const { return fd_ >= 0; }
  const std::string& GetFilePath() const { return path_; }
  std::string GetFileName() const;  // the last component of the path

 private:
  void RequireOpen() const;
  [[noreturn]] void ThrowErrno(int osError) const;
  void Release() noexcept;

  int fd_ = -1;
  UINT access_ = modeRead;         // modeRead, modeWrite or modeReadWrite
  std::string path_;
  uint64_t shareKey_[2] = {0, 0};  // device and inode in the share table
  UINT shareSlot_ = 0;             // this object's entry in the share table; 0 = none
};

}  // namespace qvp
QVP_EXPORT_END
