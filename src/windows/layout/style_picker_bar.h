#pragma once

// A bar of picture buttons, one per cluster style of a family, of which at
// most one is pressed: the Cluster Layout dialog's pages and the structure
// tool window's scrolling pages pick styles with it. A click presses the
// clicked button, takes it as the picked index and tells the page (0x801)
// and the dialog over it (0x816); dragging a button tells the page that a
// drag began (0x806).

#include <QImage>
#include <QString>
#include <QWidget>

#include <vector>

class QButtonGroup;
class QGridLayout;
class QToolButton;

namespace vorrel {

class StylePickerBar : public QWidget {
  Q_OBJECT

 public:
  // The families, also the index of their tool-tip base.
  enum Family { kIfFamily, kCaseFamily, kTreeFamily, kLoopFamily, kFishboneFamily, kAssistantFamily, kFamilyCount };
  static constexpr int kButtonSize = 35;
  static constexpr int kCellSize = 42;
  static constexpr int kFirstButtonCommand = 10000;

  // count buttons of the family's pictures, laid out in rows of columns.
  StylePickerBar(int family, int count, int columns, QWidget* parent = nullptr);

  int GetFamily() const { return m_family; }
  int GetCount() const { return static_cast<int>(m_buttons.size()); }
  int GetPickedIndex() const { return m_picked; }
  QToolButton* GetButton(int index) const;
  // The tool-tip text of button i: the family's base string plus i.
  QString GetToolTipText(int index) const;
  static int GetToolTipBase(int family);
  // The picture of button i of the family (35 x 35); pictures past a strip
  // wrap round it.
  static QImage GetPicture(int family, int index);

  // Presses button i (i at or past the count presses the first); -1 only
  // lets go of every button. The picked index follows.
  void Press(int index);
  void ClearChecks();
  // One button, or every button for -1.
  void EnableButtons(int index, bool enable);
  // Shows only the buttons first..first+count-1, in the rows of the bar.
  void ShowButtons(int first, int count);
  // The pressed look of the picked button ends (the end of a drag).
  void ReleasePicked();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void OnClicked(int index);

  int m_family;
  int m_columns;
  int m_picked = -1;
  std::vector<QToolButton*> m_buttons;
  QButtonGroup* m_group;
  QGridLayout* m_grid;
  QPoint m_pressPoint;
  bool m_dragReported = false;
};

}  // namespace vorrel
