#pragma once

// Export Diagram Logic: the columns, their order, the Version text, the
// four keywords and the layer scope of a step-table export.

#include "engine/data/export_settings.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace vorrel {

class UserNotice;

class EXPORT_DIAGRAM_LOGIC_DLG : public QDialog {
  Q_OBJECT

 public:
  // Control ids of the dialog's resource.
  enum ControlId {
    kAvailableList = 2384,
    kExportedList = 2385,
    kAddButton = 2386,
    kRemoveButton = 2387,
    kDownButton = 2388,
    kUpButton = 2412,
    kVersionEdit = 2418,
    kStartEdit = 2419,
    kStepEdit = 2420,
    kContinueEdit = 2421,
    kOptionEdit = 2422,
    kAllLayersCheck = 2655,
  };

  // A notice of null shows message boxes over the dialog.
  EXPORT_DIAGRAM_LOGIC_DLG(const ExportSettings& settings, const QString& targetPath, QWidget* parent = nullptr,
                           UserNotice* notice = nullptr);
  ~EXPORT_DIAGRAM_LOGIC_DLG() override;

  // What OK wrote back; the caller's values until then.
  const ExportSettings& GetSettings() const { return m_settings; }

  QListWidget* AvailableList() const { return m_available; }
  QListWidget* ExportedList() const { return m_exported; }
  QPushButton* RemoveButton() const { return m_remove; }

  void OnAdd();
  void OnRemove();
  void OnUp();
  void OnDown();
  void accept() override;

 private:
  void UpdateRemoveState();
  static void MoveEntry(QListWidget* from, QListWidget* to, bool keepSource);

  ExportSettings m_settings;
  UserNotice* m_notice;
  std::unique_ptr<UserNotice> m_ownNotice;
  QListWidget* m_available;
  QListWidget* m_exported;
  QPushButton* m_remove;
  QLineEdit* m_version;
  QLineEdit* m_start;
  QLineEdit* m_step;
  QLineEdit* m_continue;
  QLineEdit* m_option;
  QCheckBox* m_allLayers;
};

}  // namespace vorrel
