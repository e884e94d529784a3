#pragma once

// Where the Help menu leads outside the program: the product's web pages,
// each composed from the string table, and the program's version as the
// About box and the support page show it. The help books are in
// util/help_topic.h.

#include <QString>
#include <QUrl>

namespace vorrel {

// The program's version: major, minor, release and build.
inline constexpr char kProgramVersionText[] = "7.10.03.3000";

// The Help menu's commands that lead out of the program.
enum ApplicationLinkCommand : int {
  kCmdHelpContents = 33070,
  kCmdQuickStartHelp = 33071,
  kCmdMakerHomePage = 33072,
  kCmdProductHomePage = 33073,
  kCmdSupportAndUpgrades = 33454,
  kCmdTechnicalSupport = 33449,
  kCmdOnlineTutorialsPage = 33450,
};

// The web page a Help menu command opens; empty for other commands.
QUrl GetWebPageUrl(int command);

// The version reduced to five digits for the support page: the points
// removed, cut to the first five characters ("71003").
QString ShortVersionDigits(const QString& version);

// The About box's text: "Version     " and the version without its build
// number.
QString AboutVersionText();

}  // namespace vorrel
