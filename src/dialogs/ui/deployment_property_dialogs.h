#pragma once

// The property dialogs of deployment tables: a row or column header, a whole
// table and a super header. Each takes the object it edits and answers OK or
// Cancel; the caller redraws the view on any answer but Cancel.

#include <QDialog>

namespace vorrel {

class DeploymentHeader;
class DeploymentTable;

class DEPLOYMENT_HDR_PROPERTIES_DLG : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kDialogId = 401;
  // The mode given when the dialog is opened from a super header's header:
  // the grid lines belong to the super header then and cannot be edited.
  static constexpr int kHeaderMenuMode = 1;

  explicit DEPLOYMENT_HDR_PROPERTIES_DLG(QWidget* parent = nullptr);

  // Called before the modal run.
  void SetHeader(DeploymentHeader* header, DeploymentTable* table);
  void SetMode(int mode) { m_mode = mode; }

  DeploymentHeader* GetHeader() const { return m_header; }
  DeploymentTable* GetTable() const { return m_table; }
  int GetMode() const { return m_mode; }

 private:
  DeploymentHeader* m_header = nullptr;
  DeploymentTable* m_table = nullptr;
  int m_mode = 0;
};

class DEPLOYMENT_PROPERTIES_DLG : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kDialogId = 402;

  explicit DEPLOYMENT_PROPERTIES_DLG(DeploymentTable& table, QWidget* parent = nullptr);
  DeploymentTable& GetTable() const { return m_table; }

 private:
  DeploymentTable& m_table;
};

class SUPER_HEADER_PROPERTIES_DLG : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kDialogId = 414;

  explicit SUPER_HEADER_PROPERTIES_DLG(DeploymentTable& superHeader, QWidget* parent = nullptr);
  DeploymentTable& GetSuperHeader() const { return m_superHeader; }

 private:
  DeploymentTable& m_superHeader;
};

}  // namespace vorrel
