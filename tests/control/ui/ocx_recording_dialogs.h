/*
 * Lets commands that would open a dialog run in a test without a user. Results are written to the
 * caller's arguments before the answer is given, so they are filled in even when confirm is false.
 * The counters record each call of their dialog, confirmed or not.
 */
#pragma once

// Dialogs of the control's commands that answer at once and remember what
// they were asked: each confirms unless told to cancel.

#include "engine/document/document_dialogs.h"

#include <QList>
#include <QPair>

namespace vorrel::test {

class OcxRecordingDialogs : public DocumentDialogs {
 public:
  // This dialog and the next three ignore confirm: they answer as cancelled, with false, -1 or an
  // empty name.
  bool RunLayerProperties(std::vector<LayerInfo>&, bool&) override { return false; }
  int RunImportSingleLayer(const std::vector<LayerInfo>&) override { return -1; }
  int RunUndoRedoSelection(const QString&, const QStringList&) override { return -1; }
  QString AskImportLayerFile(const QString&) override { return {}; }
  // Cancels whatever confirm says, so a test learns just the command and layer count passed in.
  PageSetupResult RunPageSetup(PrintSetup&, PageLayout&, int command, int layerCount) override {
    pageSetups.append({command, layerCount});
    return kPageSetupCancelled;
  }
  bool RunPageLayout(DiagramModel&, PageLayout&, LayerList&) override {
    ++pageLayouts;
    return confirm;
  }
  bool RunInsertSuperHeader(int& count) override {
    count = 2;
    ++superHeaders;
    return confirm;
  }
  bool RunInsertDeploymentTable(int&, int& rows, int& columns) override {
    rows = 2;
    columns = 3;
    ++tables;
    return confirm;
  }
  bool RunBoxNumbering(ViewController&) override {
    ++boxNumberings;
    return confirm;
  }

  bool RunTerminationCondition(const QStringList&, QString& condition) override {
    condition = QStringLiteral("Cost > 5");
    return confirm;
  }
  // One entry for each field, all 0: three fields give {0, 0, 0}.
  bool RunFieldVisibility(const QStringList& fields, QList<quint8>& visible) override {
    visible = QList<quint8>(fields.size(), 0);
    return confirm;
  }

  bool confirm = true;
  QList<QPair<int, int>> pageSetups;
  int pageLayouts = 0;
  int superHeaders = 0;
  int tables = 0;
  int boxNumberings = 0;
};

}  // namespace vorrel::test
