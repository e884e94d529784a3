#pragma once

// Relationship Properties: the kind of one join (inner, left outer or
// right outer), each kind a picture button beside the sentence that says
// which rows it keeps, with the two tables' names filled in.

#include <QDialog>

class QAbstractButton;
class QButtonGroup;
class QLabel;

namespace vorrel {

class CJoinProperties : public QDialog {
  Q_OBJECT

 public:
  explicit CJoinProperties(QWidget* parent = nullptr);
  void Init(const QString& firstTable, const QString& secondTable, int kind);
  int GetKind() const { return m_nKind; }
  QAbstractButton* KindButton(int kind) const;
  QLabel* LeftText() const { return m_leftText; }
  QLabel* RightText() const { return m_rightText; }

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  int m_nKind = -1;
  QString m_strSecondTable;
  QString m_strFirstTable;
  QButtonGroup* m_kinds = nullptr;
  QLabel* m_leftText = nullptr;
  QLabel* m_rightText = nullptr;
};

// The 40-pixel pictures of a join line for the kind buttons: thick ends
// for inner, an arrow head at the left end or at the right end.
QPixmap JoinKindPicture(int kind, int height);

}  // namespace vorrel
