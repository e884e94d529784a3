#pragma once

// "Formats": the user picks a value-format kind by its category and, for
// every category but General, by the type within it.

#include "engine/model/number_format_list.h"

#include <QDialog>

class QLabel;
class QListWidget;

namespace vorrel {

class FORMATS_DLG : public QDialog {
  Q_OBJECT

 public:
  static constexpr int kDialogId = 236;

  explicit FORMATS_DLG(QWidget* parent = nullptr);

  // The kind shown when the dialog opens; after OK the kind chosen.
  void SetKind(int kind);
  int GetKind() const { return m_kind; }

  QListWidget& GetCategoryList() { return *m_categoryList; }
  QListWidget& GetTypeList() { return *m_typeList; }
  QLabel& GetGeneralNote() { return *m_generalNote; }

  void OnCategoryChanged();
  void accept() override;

 private:
  int m_kind = 0;
  int m_category = -1;
  int m_typeIndex = 0;
  NumberFormatList m_formats;
  QListWidget* m_typeList;
  QListWidget* m_categoryList;
  QLabel* m_generalNote;
};

}  // namespace vorrel
