#include "engine/dialogs/favorites_file_writer.h"

#include <QDir>
#include <QFileInfo>

namespace vorrel {

namespace {
// A shortcut file holds a few short lines; more is not a shortcut.
constexpr qint64 kMaxShortcutLine = 4096;
constexpr int kMaxShortcutLines = 200;
constexpr int kMaxAddressLength = 256;
}  // namespace

FavoritesFileWriter::FavoritesFileWriter(const QString& path) : m_file(path) {
  m_error = !m_file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Text);
}

void FavoritesFileWriter::WriteLine(const QString& line) {
  if (!m_error) m_file.write(QString(QString(m_depth, u'\t') + line + u'\n').toUtf8());
}

void FavoritesFileWriter::Write(const QString& folder) {
  if (m_error) return;
  m_file.write("<!DOCTYPE MSIEFavorites-Outline-2>\n"
               "<!-- This is an automatically generated file.\n"
               "It will be read and overwritten.\n"
               "Do Not Edit! -->\n"
               "\n<TITLE>MSIEFavorites Links</TITLE>\n\n");
  if (!folder.isEmpty()) WriteFolder(QDir::cleanPath(folder));
  m_file.flush();
}

void FavoritesFileWriter::WriteFolder(const QString& folder) {
  if (m_firstFolder) {
    WriteLine(QStringLiteral("<H1>") + folder + QStringLiteral("</H1>"));
    m_firstFolder = false;
  } else {
    WriteLine(QStringLiteral("<DT><H3 \"Folder\">") + folder + QStringLiteral("</H3>"));
  }
  WriteLine(QStringLiteral("<DL><p>"));
  ++m_depth;
  const QDir dir(folder);
  for (const QFileInfo& entry : dir.entryInfoList(QDir::Dirs | QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden,
                                                  QDir::Name | QDir::DirsLast)) {
    if (entry.isDir()) {
      if (!entry.fileName().startsWith(u'.') && !entry.isSymLink()) WriteFolder(entry.filePath());
      continue;
    }
    if (!entry.fileName().toUpper().contains(QLatin1StringView(".URL"))) continue;
    const QString address = ReadShortcutAddress(entry.filePath());
    if (address.isEmpty()) continue;
    const QString name = entry.fileName().left(entry.fileName().lastIndexOf(u'.'));
    WriteLine(QStringLiteral("<DT><A HREF=\"") + address + QStringLiteral("\">") + name + QStringLiteral("</A>"));
  }
  --m_depth;
  WriteLine(QStringLiteral("</DL><p>"));
}

QString FavoritesFileWriter::ReadShortcutAddress(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
  bool inSection = false;
  for (int count = 0; count < kMaxShortcutLines && !file.atEnd(); ++count) {
    const QString line = QString::fromUtf8(file.readLine(kMaxShortcutLine)).trimmed();
    if (line.startsWith(u'[')) {
      inSection = line.compare(QLatin1StringView("[InternetShortcut]"), Qt::CaseInsensitive) == 0;
      continue;
    }
    const qsizetype equals = line.indexOf(u'=');
    if (!inSection || equals < 0) continue;
    if (line.left(equals).trimmed().compare(QLatin1StringView("URL"), Qt::CaseInsensitive) != 0) continue;
    // The quotation mark ends the address in the written file: an address
    // never holds one.
    QString address = line.mid(equals + 1).trimmed().left(kMaxAddressLength);
    address.remove(u'"');
    return address;
  }
  return {};
}

}  // namespace vorrel
