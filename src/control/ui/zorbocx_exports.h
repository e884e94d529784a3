#pragma once

// The control's output of its diagram and its document commands: export by
// the file's type (XML, script text, step table, metafiles, pictures), the
// Export command with its file dialog, Import Layer, and Publish to HTML,
// which also publishes the documents the boxes link to through a hidden
// second control.

#include "engine/platform/command_ids.h"

#include <QString>

#include <functional>

namespace vorrel {

class CZorbocxCtrl;
class DocumentDialogs;

class ZorbocxExports {
 public:
  static constexpr CommandId kCmdExport = 32803;
  static constexpr CommandId kCmdPublishToHtml = 32850;
  static constexpr CommandId kCmdImportLayer = 32856;
  // The hidden control of a publication's linked documents.
  static constexpr int kAuxiliaryControlId = 7000;

  explicit ZorbocxExports(CZorbocxCtrl& control) : m_control(control) {}

  static bool IsExportCommand(CommandId id);
  void RunCommand(CommandId id);

  // The current layer into the file, by the type its extension names: 0,
  // or -1 when nothing was written (also for a cancelled question or
  // dialog).
  int ExportToGraphics(const QString& path, int perPage);
  // The reason of the last failed export; empty when none.
  const QString& GetLastFailure() const { return m_lastFailure; }

  void OnExport();
  void OnImportLayer();
  void OnPublishToHtml();

  // How Publish to HTML asks for its options: true to publish the
  // document of that path. Tests answer it; the HTML wizard by default.
  using HtmlWizardRunner = std::function<bool(const QString& documentPath)>;
  static void SetHtmlWizardRunner(HtmlWizardRunner runner);

 private:
  int ExportStepTable(const QString& path);
  DocumentDialogs& Dialogs();

  CZorbocxCtrl& m_control;
  QString m_lastFailure;
};

}  // namespace vorrel
