#pragma once

// Writes a browser's Favorites folder as a bookmark file in the classic
// HTML outline, so that the bookmark picker reads favourites and bookmarks
// alike: a heading per folder, one tab deeper per level, and a link line per
// shortcut file (".url" in its name, any case) that names an address. The
// shortcut files are read as initialisation files; the walk never changes
// the current folder and does not follow links to folders.

#include <QFile>
#include <QString>

namespace vorrel {

class FavoritesFileWriter {
 public:
  static constexpr char kFileName[] = "MSFavor.htm";

  // Creates or truncates the file; HasError tells whether that failed.
  explicit FavoritesFileWriter(const QString& path);

  bool HasError() const { return m_error; }
  // The header, then the folder and everything under it.
  void Write(const QString& folder);
  // The "URL" value of the "InternetShortcut" section of a shortcut file;
  // empty when it has none or cannot be read.
  static QString ReadShortcutAddress(const QString& path);

 private:
  void WriteFolder(const QString& folder);
  void WriteLine(const QString& line);

  QFile m_file;
  int m_depth = 0;
  bool m_firstFolder = true;
  bool m_error = false;
};

}  // namespace vorrel
