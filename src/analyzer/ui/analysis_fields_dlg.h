#pragma once

// Select Fields For Analysis: a tick for each data field the analysis
// shows.

#include <QDialog>
#include <QList>
#include <QStringList>

class QListWidget;

namespace vorrel {

class ANALYSIS_FIELDS_DLG : public QDialog {
  Q_OBJECT

 public:
  ANALYSIS_FIELDS_DLG(const QStringList& fields, const QList<quint8>& visible, QWidget* parent = nullptr);

  // One flag per field, 1 when ticked.
  QList<quint8> GetVisibility() const;
  QListWidget* FieldList() const { return m_fields; }

 private:
  QListWidget* m_fields;
};

}  // namespace vorrel
