#pragma once

// "Probabilities": the modeless window in which the user edits, for the
// selected box, the percentage and branch group of every outgoing
// connection in a grid. Percentages can be balanced around the row just
// typed so that they add up to 100, or shared equally; Apply writes them
// to the lines and links (as whole numbers, with an undo step) and marks
// the box unbalanced when they do not add up to 99 or 100. The window
// walks to the previous or next box with branches and finds the next
// unbalanced box, applying first; it also sets a plain box's Sum Group.

#include "windows/widgets/tool_window_dialog.h"

#include <memory>
#include <vector>

class QCheckBox;
class QLabel;
class QPushButton;

namespace vorrel {

class Box;
class BranchRecord;
class CZorbDoc;
class GridCtrl;
class UserNotice;
class WindowList;

class ProbabilitiesDialog : public ToolWindowDialog {
  Q_OBJECT

 public:
  // Its key of the remembered dialog places.
  static constexpr int kRectKey = 29;
  enum Column : int { kToBoxColumn, kLineTextColumn, kNextStepColumn, kProbabilityColumn, kGroupColumn };

  struct Row {
    double probability = 0;
    int group = 0;
    // Set by the user while balancing: the row keeps its value.
    bool fixed = false;
  };

  explicit ProbabilitiesDialog(MessageTarget* owner, UserNotice* notice = nullptr);
  ~ProbabilitiesDialog() override;

  GridCtrl* GetGrid() const { return m_grid; }
  QLabel* GetMessageText() const { return m_message; }
  QCheckBox* GetBalanceCheck() const { return m_balance; }
  QCheckBox* GetSumGroupCheck() const { return m_sumGroup; }
  QPushButton* GetApplyButton() const { return m_apply; }
  QPushButton* GetPreviousButton() const { return m_previous; }
  QPushButton* GetNextButton() const { return m_next; }
  QPushButton* GetNextUnbalancedButton() const { return m_nextUnbalanced; }
  QPushButton* GetEqualizeButton() const { return m_equalize; }
  const std::vector<Row>& GetRows() const { return m_rows; }
  Box* GetBox() const { return m_box; }

  // The cell's text was edited: checks it and takes it into the rows.
  void OnCellEdited(int row, int col);
  void Equalize();
  void Apply();
  void GoToPreviousBox();
  void GoToNextBox();
  void GoToNextUnbalancedBox();

  // The rows around row (0 for the first) after the user typed its value:
  // the rows not fixed share what the fixed ones leave of 100.
  static void Balance(std::vector<Row>& rows, int row);

 protected:
  void OnTargetChanged() override;
  void OnSelectionChanged(int count, DiagramObject* current) override;
  // The document whose boxes are shown: the active one of the main window.
  virtual CZorbDoc* FindActiveDocument() const;

 private:
  void HandleSelection(int count, DiagramObject* current);
  void ShowMessageText(int textId);
  void Fill(BranchRecord& record);
  void WriteRows();
  void UpdateNavigationButtons();
  // The box list's record of the box, built with the layer's records when
  // the layer has none yet; null for a box outside a layer.
  BranchRecord* RecordOf(Box* box) const;
  // The boxes of the shown box's layer that have more than one branch,
  // from the one after (or before) the shown box; null when none.
  Box* FindBranchingBox(bool forward, bool unbalancedOnly, bool wrap) const;
  void SelectBox(Box* box);
  bool IsLiveBox(const Box* box) const;

  CZorbDoc* m_document = nullptr;
  Box* m_box = nullptr;
  std::vector<Row> m_rows;
  QString m_savedText;
  GridCtrl* m_grid;
  QLabel* m_message;
  QCheckBox* m_balance;
  QCheckBox* m_sumGroup;
  QPushButton* m_apply;
  QPushButton* m_close;
  QPushButton* m_previous;
  QPushButton* m_next;
  QPushButton* m_nextUnbalanced;
  QPushButton* m_equalize;
  std::unique_ptr<UserNotice> m_ownNotice;
  UserNotice* m_notice;
};

// Registers the window with the list under its id.
void RegisterProbabilitiesWindow(WindowList& list);

}  // namespace vorrel
