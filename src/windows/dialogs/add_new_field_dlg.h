#pragma once

// "Add New Field": asks for one process-information field name; in change
// mode its caption is "Change Field". OK with an empty name beeps and keeps
// the dialog open.

#include <QDialog>

class QLineEdit;

namespace vorrel {

class UserNotice;

class ADD_NEW_FIELD_DLG : public QDialog {
  Q_OBJECT

 public:
  ADD_NEW_FIELD_DLG(const QString& name, bool changeMode, QWidget* parent = nullptr);

  QString GetName() const;
  QLineEdit& GetEdit() { return *m_edit; }
  void SetUserNotice(UserNotice* notice) { m_notice = notice; }

  void accept() override;

 private:
  QLineEdit* m_edit;
  UserNotice* m_notice = nullptr;
};

}  // namespace vorrel
