#pragma once

// The dialogs of the document's commands in the running program: Layer
// Properties, Import Single Layer, Undo/Redo Selection, the file to import
// layers from, the page setup over the platform's page setup dialog and
// Page Layout Properties, and those of the commands on what a layer holds
// (Title Properties, More Attachments, the palette's name, Insert Super
// Header, Insert Deployment Table, Box Numbering), those of the output and
// Analyzer commands, and the publishing progress window, each modal over
// the document window.

#include "engine/document/document_dialogs.h"

#include <memory>

class QProgressDialog;
class QWidget;

namespace vorrel {

class DocumentWindowDialogs : public DocumentDialogs {
 public:
  explicit DocumentWindowDialogs(QWidget* parent);
  ~DocumentWindowDialogs() override;

  bool RunLayerProperties(std::vector<LayerInfo>& records, bool& edited) override;
  int RunImportSingleLayer(const std::vector<LayerInfo>& records) override;
  int RunUndoRedoSelection(const QString& title, const QStringList& names) override;
  QString AskImportLayerFile(const QString& title) override;
  PageSetupResult RunPageSetup(PrintSetup& setup, PageLayout& layout, int command, int layerCount) override;
  bool RunPageLayout(DiagramModel& layer, PageLayout& layout, LayerList& layers) override;
  bool RunTitleProperties(ObjectFormat& format) override;
  int RunMoreAttachments(const QStringList& paths) override;
  std::optional<QString> AskPaletteName() override;
  bool RunInsertSuperHeader(int& count) override;
  bool RunInsertDeploymentTable(int& style, int& rows, int& columns) override;
  bool RunBoxNumbering(ViewController& controller) override;
  bool RunDefaultClusterLayout() override;
  bool RunLoadDataTemplate(DataFieldList& fields, int& replace) override;
  bool RunPrintBoxInformation(BoxInformationChoice& choice) override;
  void RunPreviewBoxInformation(const QString& path, int mask) override;
  bool RunExportDiagramLogic(ExportSettings& settings, const QString& path) override;
  void OpenExportedFile(const QString& path) override;
  void BeginProgress(const QString& title, int maximum) override;
  void StepProgress() override;
  void EndProgress() override;
  void RunDiagramStatistics(ViewController& controller) override;
  bool RunDocumentProperties(ViewController& controller, const QString& documentPath) override;
  bool RunAnalysisSettings(ViewController& controller, int& tab) override;
  bool RunTerminationCondition(const QStringList& fields, QString& condition) override;
  bool RunFieldVisibility(const QStringList& fields, QList<quint8>& visible) override;

 private:
  QWidget* m_parent;
  std::unique_ptr<QProgressDialog> m_progress;
};

}  // namespace vorrel
