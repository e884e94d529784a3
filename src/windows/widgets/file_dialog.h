#pragma once

// The program's file dialog: a non-native Qt file dialog whose filters come
// from a "description|pattern|" filter string, with the option panel of its
// mode beside the file list: the export panel ("Output File per Page"), the
// batch panel ("Drill Down", "Batch Type", "Keep Documents Opened") or the
// import panel ("Convert option boxes to line text"). The panels' check
// boxes set the program's file dialog switches at once.

#include "engine/util/file_dialog_runner.h"

#include <QFileDialog>
#include <QHash>
#include <QStringList>

class QCheckBox;
class QComboBox;

namespace vorrel {

class FILE_DIALOG : public QFileDialog {
  Q_OBJECT

 public:
  // Option panels by the child template that holds them.
  static constexpr int kExportTemplate = 176;
  static constexpr int kBatchTemplate = 191;
  static constexpr int kImportTemplate = 371;
  // Controls of the panels.
  static constexpr int kOutputFilePerPageBox = 2073;
  static constexpr int kDrillDownBox = 2201;
  static constexpr int kBatchTypeCombo = 2202;
  static constexpr int kKeepDocumentsOpenedBox = 2208;
  static constexpr int kConvertOptionBoxesBox = 2511;
  enum Mode : int { kExportMode = 0, kBatchMode = 1, kImportMode = 2 };

  FILE_DIALOG(bool open, const QString& defaultExtension, const QString& fileName, int flags, const QString& filter,
              QWidget* parent = nullptr);

  // The child template; -1 for none. SetModeFromTemplate takes the mode
  // from it and builds the panel.
  void SetTemplate(int templateId) { m_templateId = templateId; }
  void SetModeFromTemplate();
  int GetMode() const { return m_mode; }

  // The panel's switches from the settings, the batch types, and the file
  // name of the first filter; the framework's initialisation does it
  // before the dialog shows.
  void OnInitDialog();
  // A filter was chosen: the file name takes its extension, and the export
  // and import panels show what fits the filter.
  void OnTypeChange();
  // The initial name with the extension of the filter at a zero-based
  // position, its file-name part only; empty when the name has no dot.
  void UpdateFileNameForFilter(int position);

  // One-based position of the filter now chosen.
  int GetFilterIndex() const;
  int GetDatasheetChosen() const { return m_datasheetChosen; }
  int GetBatchType() const { return m_batchType; }
  const QStringList& GetFilterExtensions() const { return m_filterExtensions; }
  // A panel control by its id; null when the mode has none.
  QWidget* GetControl(int id) const { return m_controls.value(id); }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void BuildPanel();
  QCheckBox* AddSwitch(QWidget* panel, int id, int textId, int* setting);
  void OnBatchTypeChanged(int selection);

  int m_datasheetChosen = 0;
  QComboBox* m_batchTypeCombo = nullptr;
  QStringList m_filterExtensions;
  int m_mode = kExportMode;
  int m_batchType = -1;
  int m_templateId = -1;
  bool m_initialised = false;
  QString m_initialName;
  QHash<int, QWidget*> m_controls;
};

// Shows FILE_DIALOG for FileFilterList; the windows install one at start.
class FileDialogWindowRunner : public FileDialogRunner {
 public:
  explicit FileDialogWindowRunner(QWidget* parent = nullptr) : m_parent(parent) {}
  FileDialogResult Run(const FileDialogRequest& request) override;

 private:
  QWidget* m_parent;
};

}  // namespace vorrel
