#pragma once

// Open Workbook: which worksheet and which named range of a workbook to
// read.

#include <QDialog>
#include <QStringList>

class QComboBox;

namespace vorrel {

class OPEN_WORKBOOK_DLG : public QDialog {
  Q_OBJECT

 public:
  enum ControlId { kWorksheetList = 2414, kNamedRangeList = 2415 };

  OPEN_WORKBOOK_DLG(const QStringList& worksheets, const QStringList& namedRanges, QWidget* parent = nullptr);

  // Positions in the given lists after OK; -1 when nothing was chosen.
  int GetWorksheetIndex() const { return m_worksheetIndex; }
  int GetNamedRangeIndex() const { return m_namedRangeIndex; }
  QComboBox* WorksheetList() const { return m_worksheets; }
  QComboBox* NamedRangeList() const { return m_namedRanges; }

  void accept() override;

 private:
  QComboBox* m_worksheets;
  QComboBox* m_namedRanges;
  int m_worksheetIndex = -1;
  int m_namedRangeIndex = -1;
};

}  // namespace vorrel
