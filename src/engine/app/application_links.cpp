/*
 * Turns Help menu commands into web addresses and shapes the program version for display.
 * Addresses are put together from string table entries on each call, so changing a site or path
 * means changing the table, not this code.
 */
#include "engine/app/application_links.h"

#include "engine/platform/string_table.h"
#include "engine/util/file_functions.h"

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

// The two strings are joined with nothing between them, so any slash needed has to come from the
// table.
QUrl ProductPage(int pathId) { return QUrl(LoadResourceString(kProductSiteId) + LoadResourceString(pathId)); }
}  // namespace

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
      // Both values go in with one arg call, so a percent sequence inside the site text is not
      // taken for a placeholder.
      return QUrl(
          LoadResourceString(kUpgradesPageId)
              .arg(LoadResourceString(kMakerSiteId), ShortVersionDigits(QString::fromLatin1(kProgramVersionText))));
    // The two help book commands of the enum end here as well and give an empty address.
    default:
      return {};
  }
}

// The points go before the cut: "7.10.03.3000" becomes "710033000", then "71003".
QString ShortVersionDigits(const QString& version) {
  QString digits = version;
  digits.remove(u'.');
  return digits.left(kShortVersionLength);
}

// The build number follows the last point, where a file extension would stand, so the file name
// helper removes it.
QString AboutVersionText() {
  return LoadResourceString(kAboutVersionPrefixId) + RemoveFileExtension(QString::fromLatin1(kProgramVersionText));
}

}  // namespace vorrel
