#pragma once

// The dialogs the document's commands open, as the document needs them:
// each takes and gives plain records, so the commands run the same with the
// real dialogs and with the answers of a test. The windows implement it.

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace vorrel {

class DataFieldList;
class DiagramModel;
class LayerList;
class ObjectFormat;
class ViewController;
struct ExportSettings;
class PageLayout;
struct LayerInfo;
struct PrintSetup;

class DocumentDialogs {
 public:
  // What the page setup gives back; kPageSetupNoPrinter when it cannot open
  // for want of a printer.
  enum PageSetupResult { kPageSetupCancelled, kPageSetupUnchanged, kPageSetupChanged, kPageSetupNoPrinter };

  virtual ~DocumentDialogs() = default;

  // "Layer Properties": the records in the order the user left them; false
  // for Cancel. edited tells whether a text was changed.
  virtual bool RunLayerProperties(std::vector<LayerInfo>& records, bool& edited) = 0;
  // "Import Single Layer": the position of the chosen record, -1 for Cancel
  // or no choice.
  virtual int RunImportSingleLayer(const std::vector<LayerInfo>& records) = 0;
  // "Undo/Redo Selection": the position of the chosen step, -1 for Cancel.
  virtual int RunUndoRedoSelection(const QString& title, const QStringList& names) = 0;
  // A document file to import layers from; empty for Cancel.
  virtual QString AskImportLayerFile(const QString& title) = 0;
  // The page setup of the layout; command is the Page Setup command that
  // asks (its current-layer form when more than one layer).
  virtual PageSetupResult RunPageSetup(PrintSetup& setup, PageLayout& layout, int command, int layerCount) = 0;
  // "Page Layout Properties" on the current layer; false for Cancel.
  virtual bool RunPageLayout(DiagramModel& layer, PageLayout& layout, LayerList& layers) = 0;

  // The dialogs of the commands on what a layer holds; each answers Cancel
  // unless the windows give it.
  // "Title Properties" on the snapshot of the title box, which it writes
  // into on OK; false for Cancel.
  virtual bool RunTitleProperties(ObjectFormat& /*format*/) { return false; }
  // "More Attachments": the position of the chosen path, -1 for Cancel.
  virtual int RunMoreAttachments(const QStringList& /*paths*/) { return -1; }
  // The Text Editor with its spelling button on an empty text, asking for a
  // palette's name; nothing for Cancel.
  virtual std::optional<QString> AskPaletteName() { return std::nullopt; }
  // "Insert Super Header": the number of headers (1 to 30); false for Cancel.
  virtual bool RunInsertSuperHeader(int& /*count*/) { return false; }
  // "Insert Deployment Table": opens on the header style given; then the
  // style chosen (0 to 8, 9 for none), rows and columns (1 to 99 each);
  // false for Cancel.
  virtual bool RunInsertDeploymentTable(int& /*style*/, int& /*rows*/, int& /*columns*/) { return false; }
  // "Box Numbering" on the controller's current layer: OK records the undo
  // step and writes the settings itself; false for Cancel.
  virtual bool RunBoxNumbering(ViewController& /*controller*/) { return false; }
  // "Default Cluster Layout": the default style and element count of each
  // cluster family; false for Cancel.
  virtual bool RunDefaultClusterLayout() { return false; }
  // "Load Data Template" over the data-template folder: the chosen
  // template's fields and whether they replace the layer's; false for
  // Cancel.
  virtual bool RunLoadDataTemplate(DataFieldList& /*fields*/, int& /*replace*/) { return false; }

  // The dialogs and windows of the output commands; each answers Cancel
  // unless the windows give it.
  // "Print Box Information": which kinds exist (enabling their check boxes)
  // and, on OK, which are ticked.
  struct BoxInformationChoice {
    bool notesExist = false;
    bool attachmentsExist = false;
    bool dataExist = false;
    bool notes = false;
    bool attachments = false;
    bool data = false;
  };
  virtual bool RunPrintBoxInformation(BoxInformationChoice& /*choice*/) { return false; }
  // "Preview Box Information" on the box information file (Print, Export,
  // Cancel).
  virtual void RunPreviewBoxInformation(const QString& /*path*/, int /*mask*/) {}
  // "Export Diagram Logic" for a step table written to the path; false for
  // Cancel.
  virtual bool RunExportDiagramLogic(ExportSettings& /*settings*/, const QString& /*path*/) { return false; }
  // Opens an exported file in the program the desktop gives its type.
  virtual void OpenExportedFile(const QString& /*path*/) {}
  // The progress window of a publication: a bar from 0 to maximum.
  virtual void BeginProgress(const QString& /*title*/, int /*maximum*/) {}
  virtual void StepProgress() {}
  virtual void EndProgress() {}
  // The "Diagram Statistics" and "Document Properties" sheets.
  virtual void RunDiagramStatistics(ViewController& /*controller*/) {}
  // Document Properties: true when OK changed them.
  virtual bool RunDocumentProperties(ViewController& /*controller*/, const QString& /*documentPath*/) { return false; }
  // The Analyzer's dialogs: "Analysis & Simulation Settings" on the
  // controller's current layer (tab: 0 Analysis, 1 Simulation; in the tab
  // shown first, out the tab it was closed on; Run stores the settings into
  // the layer), "Condition for Termination" on the current layer's data
  // fields, "Select Fields For Analysis" on their visibility flags; false
  // for Cancel.
  virtual bool RunAnalysisSettings(ViewController& /*controller*/, int& /*tab*/) { return false; }
  virtual bool RunTerminationCondition(const QStringList& /*fields*/, QString& /*condition*/) { return false; }
  virtual bool RunFieldVisibility(const QStringList& /*fields*/, QList<quint8>& /*visible*/) { return false; }
};

}  // namespace vorrel
