#pragma once

// Reading INI texts (sections in square brackets, then key=value lines) the
// way site configuration files are read: section and key names without
// regard to case, the first of duplicate sections and keys winning, values
// as typed (blanks around them trimmed). Lines of any other shape are
// skipped. The file is read afresh at every call; nothing is cached.

#include <QString>
#include <QStringList>

#include <optional>

namespace vorrel {

class PrivateProfile {
 public:
  // Files larger than this are read only up to it.
  static constexpr qint64 kMaxFileBytes = 4 * 1024 * 1024;

  // The value of key in section, or nothing when the file, the section or
  // the key is missing.
  static std::optional<QString> ReadString(const QString& path, const QString& section, const QString& key);
  // The keys of section in file order (each once), or nothing when the
  // file or the section is missing.
  static std::optional<QStringList> ReadKeys(const QString& path, const QString& section);
};

}  // namespace vorrel
