/*
 * Opens the run's files, reads their text and closes them. Files are read and written as raw
 * bytes, and ReadTextChar brings line ends into the form on which ReadTextLine builds.
 * CloseRunFiles clears the shared pointers, so a second call closes nothing twice.
 */
#include "scriptlib/run_files.h"

#include "scriptlib/run_state.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

namespace scrib {

std::FILE* OpenRunFile(const char* path, const char* mode) {
  if (path == nullptr || path[0] == '\0') return nullptr;
  if (mode[0] != 'w') return std::fopen(path, "rb");
  // O_NOFOLLOW makes this fail when the path itself is a symbolic link; the owner-only mode counts
  // only for a file created here.
  const int fd = ::open(path, O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
  if (fd < 0) return nullptr;
  std::FILE* file = ::fdopen(fd, "wb");
  if (file == nullptr) ::close(fd);
  return file;
}

std::FILE* OpenSource(const char* path) { return OpenRunFile(path, "r"); }

int ReadTextChar(std::FILE* file) {
  const int c = std::getc(file);
  if (c != '\r') return c == EOF ? -1 : c;
  if (g_settings.untranslatedSource) return '\n';
  const int next = std::getc(file);
  if (next == '\n') return '\n';
  if (next != EOF) std::ungetc(next, file);
  return '\r';
}

bool ReadTextLine(std::FILE* file, char* buffer, std::size_t size) {
  std::size_t length = 0;
  int c = ReadTextChar(file);
  if (c < 0) return false;
  for (; c >= 0 && c != '\n'; c = ReadTextChar(file)) {
    // The rest of a long line is read and dropped, so one call takes one line: "abcdef" with size
    // 4 gives "abc".
    if (length + 1 < size) buffer[length++] = static_cast<char>(c);
  }
  if (size > 0) buffer[length] = '\0';
  return true;
}

bool CopyPath(char* target, const char* path) {
  const std::size_t length = std::strlen(path);
  // The target must hold kPathLimit bytes; a path that does not fit with its terminator leaves it
  // unchanged.
  if (length >= kPathLimit) return false;
  std::memcpy(target, path, length + 1);
  return true;
}

void CloseRunFiles() {
  std::FILE** files[] = {&g_files.source, &g_files.description, &g_files.link,   &g_files.attachment,
                         &g_files.error,  &g_files.trace,       &g_files.listing};
  for (std::FILE** file : files) {
    if (*file != nullptr) std::fclose(*file);
    *file = nullptr;
  }
}

}  // namespace scrib
