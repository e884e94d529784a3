#include "util/help_topic.h"

#include "app/program_directory.h"
#include "platform/string_table.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>

namespace vorrel {

namespace {
const QString kHelpFolder = QStringLiteral("help");
const QString kDefaultSuffix = QStringLiteral(".html");
}  // namespace

QUrl GetHelpTopicUrl(int stringId) {
  QString topic = LoadResourceString(stringId).trimmed();
  topic.replace(QLatin1Char('\\'), QLatin1Char('/'));
  if (topic.isEmpty() || GetProgramDirectory().isEmpty()) return {};
  if (QFileInfo(topic).suffix().isEmpty()) topic += kDefaultSuffix;
  // A topic is a name inside the help folder; one that climbs out of it or
  // names an absolute path is no topic of ours.
  const QString relative = QDir::cleanPath(topic);
  if (relative.startsWith(QLatin1Char('/')) || relative == QLatin1String("..") ||
      relative.startsWith(QLatin1String("../")))
    return {};
  const QString path = QDir(GetProgramDirectory()).filePath(kHelpFolder + QLatin1Char('/') + relative);
  if (!QFileInfo(path).isFile()) return {};
  return QUrl::fromLocalFile(path);
}

void ShowHelpTopic(int stringId) {
  const QUrl url = GetHelpTopicUrl(stringId);
  if (url.isValid()) QDesktopServices::openUrl(url);
}

}  // namespace vorrel
