#include "util/help_topic.h"

namespace vorrel {

namespace {
constexpr int kDiagramWindowTopic = 275;
}

const char* HelpTopicFile(int topic) { return topic == kDiagramWindowTopic ? "usingthediagramwindow.htm" : ""; }

void ShowHelpTopic(int) {}

}  // namespace vorrel
