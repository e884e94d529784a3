#pragma once

// The program's help: topics by number. The help files are not built yet,
// so asking for a topic shows nothing.

namespace vorrel {

// The file name of a topic, empty for one unknown.
const char* HelpTopicFile(int topic);
void ShowHelpTopic(int topic);

}  // namespace vorrel
