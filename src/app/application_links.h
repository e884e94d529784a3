#pragma once

// Where the Help menu leads: the two help books beside the program and the
// product's web pages, each composed from the string table, and the
// program's version as the About box and the support page show it.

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

// The help books, shipped as HTML pages in the program's help folder.
inline constexpr char kMainHelpBook[] = "Vorrel7";
inline constexpr char kQuickStartHelpBook[] = "V71QStart";

// The contents page of a help book in the program's help folder; empty
// when the program folder is unknown or the book is not installed.
QUrl GetHelpBookUrl(const QString& book);

// The web page a Help menu command opens; empty for other commands.
QUrl GetWebPageUrl(int command);

// The version reduced to five digits for the support page: the points
// removed, cut to the first five characters ("71003").
QString ShortVersionDigits(const QString& version);

// The About box's text: "Version     " and the version without its build
// number.
QString AboutVersionText();

}  // namespace vorrel
