#pragma once

// The dialogs the document's commands open, as the document needs them:
// each takes and gives plain records, so the commands run the same with the
// real dialogs and with the answers of a test. The windows implement it.

#include <QString>
#include <QStringList>

#include <vector>

namespace vorrel {

class DiagramModel;
class LayerList;
class PageLayout;
struct LayerInfo;
struct PrintSetup;

class DocumentDialogs {
 public:
  // What the page setup gives back.
  enum PageSetupResult { kPageSetupCancelled, kPageSetupUnchanged, kPageSetupChanged };

  virtual ~DocumentDialogs() = default;

  // "Layer Properties": the records in the order the user left them; false
  // for Cancel. edited tells whether a text was changed.
  virtual bool RunLayerProperties(std::vector<LayerInfo>& records, bool& edited) = 0;
  // "Import Single Layer": the position of the chosen name, -1 for Cancel.
  virtual int RunImportSingleLayer(const QStringList& names) = 0;
  // "Undo/Redo Selection": the position of the chosen step, -1 for Cancel.
  virtual int RunUndoRedoSelection(const QString& title, const QStringList& names) = 0;
  // A document file to import layers from; empty for Cancel.
  virtual QString AskImportLayerFile(const QString& title) = 0;
  // The page setup of the layout; command is the Page Setup command that
  // asks (its current-layer form when more than one layer).
  virtual PageSetupResult RunPageSetup(PrintSetup& setup, PageLayout& layout, int command, int layerCount) = 0;
  // "Page Layout Properties" on the current layer; false for Cancel.
  virtual bool RunPageLayout(DiagramModel& layer, PageLayout& layout, LayerList& layers) = 0;
};

}  // namespace vorrel
