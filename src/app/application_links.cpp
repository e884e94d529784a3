/*
 * Composes the targets of the Help menu and the version texts. Help books become local file
 * addresses, while web pages are joined from string table entries. Both version texts come from
 * kProgramVersionText.
 */
#include "app/application_links.h"

#include "app/program_directory.h"
#include "platform/string_table.h"
#include "util/file_functions.h"

#include <QDir>
#include <QFileInfo>

namespace vorrel {

namespace {
constexpr int kMakerSiteId = 319;
constexpr int kProductSiteId = 320;
constexpr int kGatewayPathId = 316;
constexpr int kTrainingPathId = 317;
constexpr int kSupportPathId = 318;
constexpr int kUpgradesPageId = 92400;  // "%1/vrluser/?version=%2"
constexpr int kAboutVersionPrefixId = 92401;
constexpr int kShortVersionLength = 5;
const QString kHelpFolder = QStringLiteral("help");
const QString kContentsPage = QStringLiteral("index.html");

// The two texts are joined with nothing between them, so any slash must come from the entries.
QUrl ProductPage(int pathId) { return QUrl(LoadResourceString(kProductSiteId) + LoadResourceString(pathId)); }
}  // namespace

QUrl GetHelpBookUrl(const QString& book) {
  // With an empty program folder the path would be relative and be looked up in the current
  // directory.
  if (GetProgramDirectory().isEmpty()) return {};
  const QString path = QDir(GetProgramDirectory()).filePath(kHelpFolder + u'/' + book + u'/' + kContentsPage);
  if (!QFileInfo(path).isFile()) return {};
  return QUrl::fromLocalFile(path);
}

QUrl GetWebPageUrl(int command) {
  switch (command) {
    case kCmdMakerHomePage:
      return QUrl(LoadResourceString(kMakerSiteId));
    case kCmdProductHomePage:
      return ProductPage(kGatewayPathId);
    case kCmdTechnicalSupport:
      return ProductPage(kSupportPathId);
    case kCmdOnlineTutorialsPage:
      return ProductPage(kTrainingPathId);
    case kCmdSupportAndUpgrades:
      return QUrl(
          LoadResourceString(kUpgradesPageId)
              .arg(LoadResourceString(kMakerSiteId), ShortVersionDigits(QString::fromLatin1(kProgramVersionText))));
    // The two help book commands end here as well, since their pages are local files.
    default:
      return {};
  }
}

// The points go before the cut: "7.10.03.3000" becomes "710033000" and then "71003". Cutting first
// would leave only "710".
QString ShortVersionDigits(const QString& version) {
  QString digits = version;
  digits.remove(u'.');
  return digits.left(kShortVersionLength);
}

// The build number is treated as a file extension, so 7.10.03 remains.
QString AboutVersionText() {
  return LoadResourceString(kAboutVersionPrefixId) + RemoveFileExtension(QString::fromLatin1(kProgramVersionText));
}

}  // namespace vorrel
