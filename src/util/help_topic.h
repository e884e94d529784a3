#pragma once

// Help topics: the Help buttons and help commands of the dialogs open one page
// of the help folder that ships beside the program, named by the text of a
// string-table entry.

#include <QUrl>

namespace vorrel {

// The page of the topic whose name is the text of string id: a file in the
// folder "help" of the program directory ("\" in the topic separates folders
// as "/" does; a topic without an extension names an ".html" page). Empty
// when the id has no text, the topic would lead out of the help folder, or
// the page does not exist.
QUrl GetHelpTopicUrl(int stringId);

// Opens the topic's page in the desktop's viewer. A missing page opens
// nothing and is not reported.
void ShowHelpTopic(int stringId);

}  // namespace vorrel
