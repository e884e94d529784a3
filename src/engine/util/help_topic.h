#pragma once

// The help books and their topics. A book is a folder of HTML pages in the
// folder "help" beside the program, opened at its contents page
// "index.html"; the help requests of the windows and dialogs open one page
// of the main book, named by the text of a string-table entry.

#include <QString>
#include <QUrl>

#include <functional>

namespace vorrel {

// The books: the main help and the Quick Start tutorial.
inline constexpr char kMainHelpBook[] = "Vorrel7";
inline constexpr char kQuickStartHelpBook[] = "V71QStart";

// The contents page of a book; empty when the program folder is unknown or
// the book is not installed.
QUrl GetHelpBookUrl(const QString& book);

// The page of the topic whose name is the text of string id: a file of the
// main book ("\" in the topic separates folders as "/" does; a topic
// without an extension names an ".html" page). Empty when the id has no
// text, the topic would lead out of the book, or the page does not exist.
QUrl GetHelpTopicUrl(int stringId);

// Opens the topic's page (ShowHelpPage). A missing page opens nothing and
// is not reported.
void ShowHelpTopic(int stringId);

// Opens a page of a help book in the desktop's browser where there is one,
// else in the program's own help window (SetHelpWindow). False when
// neither could show it.
bool ShowHelpPage(const QUrl& page);

// The program's own help window, which shows a page where the desktop has
// no browser; the windows set it as they start (none: the desktop alone).
using HelpWindowOpener = std::function<bool(const QUrl& page)>;
void SetHelpWindow(HelpWindowOpener opener);

}  // namespace vorrel
