/*
 * Turns a book name or a string-table id into the local URL of an installed help page and shows
 * such a page. A URL is returned only for a file that exists, so an empty URL stands for every
 * failed lookup. Showing tries the desktop first and then the window opener kept in one
 * program-wide slot, which stays empty until SetHelpWindow fills it.
 */
#include "engine/util/help_topic.h"

#include "engine/platform/program_directory.h"
#include "engine/platform/string_table.h"
#include "engine/util/desktop_open.h"

#include <QDir>
#include <QFileInfo>

namespace vorrel {

namespace {
const QString kHelpFolder = QStringLiteral("help");
const QString kContentsPage = QStringLiteral("index.html");
const QString kDefaultSuffix = QStringLiteral(".html");

QString BookFolder(const QString& book) { return QDir(GetProgramDirectory()).filePath(kHelpFolder + u'/' + book); }

HelpWindowOpener& ProgramHelpWindow() {
  static HelpWindowOpener opener;
  return opener;
}
}  // namespace

QUrl GetHelpBookUrl(const QString& book) {
  // With an empty program directory, QDir would resolve the book against the current working
  // directory.
  if (GetProgramDirectory().isEmpty()) return {};
  const QString path = BookFolder(book) + u'/' + kContentsPage;
  if (!QFileInfo(path).isFile()) return {};
  return QUrl::fromLocalFile(path);
}

QUrl GetHelpTopicUrl(int stringId) {
  QString topic = LoadResourceString(stringId).trimmed();
  topic.replace(QLatin1Char('\\'), QLatin1Char('/'));
  if (topic.isEmpty() || GetProgramDirectory().isEmpty()) return {};
  // The text "tools\pen" has become "tools/pen" by now and ends as "tools/pen.html"; "notes.txt"
  // keeps its own suffix.
  if (QFileInfo(topic).suffix().isEmpty()) topic += kDefaultSuffix;
  // A topic is a name inside the book; one that climbs out of it or
  // names an absolute path is no topic of ours.
  const QString relative = QDir::cleanPath(topic);
  // The test needs the cleaned path: "a/../../b.html" shows its climb only once it is reduced to
  // "../b.html".
  if (relative.startsWith(QLatin1Char('/')) || relative == QLatin1String("..") ||
      relative.startsWith(QLatin1String("../")))
    return {};
  const QString path = BookFolder(QString::fromLatin1(kMainHelpBook)) + u'/' + relative;
  if (!QFileInfo(path).isFile()) return {};
  return QUrl::fromLocalFile(path);
}

void ShowHelpTopic(int stringId) {
  const QUrl url = GetHelpTopicUrl(stringId);
  if (url.isValid()) ShowHelpPage(url);
}

bool ShowHelpPage(const QUrl& page) {
  if (OpenWithDesktop(page)) return true;
  const HelpWindowOpener& window = ProgramHelpWindow();
  return window && window(page);
}

void SetHelpWindow(HelpWindowOpener opener) { ProgramHelpWindow() = std::move(opener); }

}  // namespace vorrel
