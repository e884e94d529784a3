#pragma once

// "Select Fields For Analysis": a tick for each data field of the current
// layer; the ticked fields are the columns the analyzer shows.

#include <QDialog>
#include <QList>
#include <QStringList>

class QListWidget;

namespace vorrel {

class SelectFieldsDialog : public QDialog {
  Q_OBJECT

 public:
  // One flag per name, 1 for visible. Names and flags of different counts
  // list nothing.
  SelectFieldsDialog(const QStringList& fields, const QList<quint8>& visible, QWidget* parent = nullptr);

  // The flags as the ticks left them.
  const QList<quint8>& GetVisibility() const { return m_visible; }
  QListWidget* FieldList() const { return m_fields; }

 private:
  QStringList m_names;
  QList<quint8> m_visible;
  QListWidget* m_fields;
};

}  // namespace vorrel
