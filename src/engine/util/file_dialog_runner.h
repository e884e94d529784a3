#pragma once

// How FileFilterList reaches a file dialog: the windows install a runner
// that shows the program's file dialog with the option panel of the
// request's mode; without one (headless) every dialog is cancelled.

#include <QString>
#include <QStringList>

namespace vorrel {

struct FileDialogRequest {
  // The option panel beside the file list.
  enum Mode : int { kNoPanel = -1, kExportPanel = 0, kBatchPanel = 1, kImportPanel = 2 };
  int mode = kNoPanel;
  bool save = false;
  bool multiple = false;
  QString title;
  // "description|pattern|" pairs in table order.
  QString filter;
  QString fileName;
};

struct FileDialogResult {
  bool accepted = false;
  // Full paths as chosen or typed, in the dialog's order.
  QStringList paths;
  // One-based position of the filter chosen last.
  int filterIndex = 1;
  int datasheetChosen = 0;
  int batchType = -1;
};

class FileDialogRunner {
 public:
  virtual ~FileDialogRunner() = default;
  virtual FileDialogResult Run(const FileDialogRequest& request) = 0;

  // The runner of the process; null when none is installed.
  static FileDialogRunner* Current();
  static void SetCurrent(FileDialogRunner* runner);
};

}  // namespace vorrel
