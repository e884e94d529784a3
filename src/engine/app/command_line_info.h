#pragma once

// What the program's command line asks for, in its Linux form: the switches
// "-Embedding", "-Automation" and "-p" (the two start switches also with "/",
// without regard to case), the layer switch "/LAYER:n", and paths.

#include <QString>
#include <QStringList>

namespace vorrel {

struct CommandLineInfo {
  enum ShellCommand { kFileNew, kFileOpen, kFilePrint, kFileNothing };

  ShellCommand shellCommand = kFileNew;
  // The paths in the order given; every argument that is no switch.
  QStringList files;
  bool runEmbedded = false;
  bool runAutomated = false;
  // Cleared for embedding and automation starts.
  bool showSplash = true;
  // The 1-based layer of the layer switch; -1 without one. The last argument
  // decides, so a path after the switch cancels it.
  int layer = -1;

  // arguments[0] is the program's own path.
  static CommandLineInfo Parse(const QStringList& arguments);
};

}  // namespace vorrel
