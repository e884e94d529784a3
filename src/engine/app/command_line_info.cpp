/*
 * Sorts the arguments into start switches, the print switch, a layer and file paths, then derives
 * the shell command and the splash setting from them.
 */
#include "engine/app/command_line_info.h"

#include "engine/platform/string_table.h"
#include "engine/util/string_functions.h"

namespace vorrel {

namespace {
constexpr int kLayerSwitchId = 6766;

// "/LAYER:" followed by anything is the layer switch, never a path, even
// when what follows is no number.
bool IsLayerSwitch(const QString& argument) {
  // Every string starts with an empty prefix, so without the empty test a missing resource string
  // would turn each argument into a layer switch.
  const QString prefix = LoadResourceString(kLayerSwitchId);
  return !prefix.isEmpty() && argument.trimmed().startsWith(prefix, Qt::CaseInsensitive);
}

bool IsStartSwitch(const QString& argument, QLatin1StringView name) {
  // The length test also keeps front() from being called on an empty argument.
  if (argument.size() != name.size() + 1) return false;
  if (argument.front() != u'-' && argument.front() != u'/') return false;
  return argument.mid(1).compare(name, Qt::CaseInsensitive) == 0;
}
}  // namespace

CommandLineInfo CommandLineInfo::Parse(const QStringList& arguments) {
  CommandLineInfo info;
  bool print = false;
  for (qsizetype i = 0; i < arguments.size(); ++i) {
    const QString& argument = arguments.at(i);
    const std::optional<int> layer = ParseLayerSwitch(argument);
    info.layer = layer.value_or(-1);
    if (i == 0 || IsLayerSwitch(argument)) continue;
    if (IsStartSwitch(argument, QLatin1StringView("Embedding"))) {
      info.runEmbedded = true;
    } else if (IsStartSwitch(argument, QLatin1StringView("Automation"))) {
      info.runAutomated = true;
    } else if (argument == QLatin1StringView("-p")) {
      print = true;
    } else {
      info.files.append(argument);
    }
  }
  // A start switch outranks paths and "-p": the paths stay listed, but the command is to open
  // nothing. "-p" without a path leaves kFileNew.
  if (info.runEmbedded || info.runAutomated) {
    info.showSplash = false;
    info.shellCommand = kFileNothing;
  } else if (!info.files.isEmpty()) {
    info.shellCommand = print ? kFilePrint : kFileOpen;
  }
  return info;
}

}  // namespace vorrel
