#pragma once

// "What IF ?": the modeless window in which the user tries other data
// values for the selected box without changing the diagram. The box's own
// values ("Original Data") stand above its what-if values ("Variation");
// editing a variation recomputes the calculated fields at once, the
// Explorer can total the current path with them, and Apply writes every
// box's variations into its data, with an undo step. Closing the window
// drops what was not applied. Nothing can be edited while the Analyzer is
// off or a run goes on.

#include "windows/widgets/tool_window_dialog.h"

#include <memory>
#include <set>

class QLabel;
class QPushButton;

namespace vorrel {

class Box;
class CZorbDoc;
class GridCtrl;
class UserNotice;
class WindowList;

class WhatIfDialog : public ToolWindowDialog {
  Q_OBJECT

 public:
  // Its key of the remembered dialog places.
  static constexpr int kRectKey = 30;

  explicit WhatIfDialog(MessageTarget* owner, UserNotice* notice = nullptr);
  ~WhatIfDialog() override;

  GridCtrl* GetOriginalGrid() const { return m_original; }
  GridCtrl* GetVariationGrid() const { return m_variation; }
  QPushButton* GetApplyButton() const { return m_apply; }
  QPushButton* GetRestoreButton() const { return m_restore; }
  QPushButton* GetRestoreAllButton() const { return m_restoreAll; }
  QPushButton* GetRecalculateButton() const { return m_recalculate; }
  QPushButton* GetPreviousButton() const { return m_previous; }
  QPushButton* GetNextButton() const { return m_next; }
  QPushButton* GetCloseButton() const { return m_close; }
  Box* GetBox() const { return m_box; }
  // Columns of the Variation row whose text is no value of its field.
  const std::set<int>& GetInvalidCells() const { return m_invalid; }

  void OnVariationEdited(int row, int col);
  void Restore();
  void RestoreAll();
  void Recalculate();
  void Apply();
  void GoToPreviousBox();
  void GoToNextBox();

 protected:
  void OnTargetChanged() override;
  void OnSelectionChanged(int count, DiagramObject* current) override;
  void closeEvent(QCloseEvent* event) override;
  // The document whose boxes are shown: the active one of the main window.
  virtual CZorbDoc* FindActiveDocument() const;

 private:
  void HandleSelection(DiagramObject* current);
  bool IsAvailable() const;
  void SetControlsEnabled(bool enabled);
  void RebuildGrids();
  void FillOriginal();
  void FillVariation();
  // Whether the grids show the box's values: not for a simulation run.
  bool ShowsValues() const;
  Box* StepFrom(bool forward) const;
  void SelectBox(Box* box);
  void UpdateNavigationButtons();
  void TellAnalyzer(unsigned id, unsigned wParam) const;
  bool IsLiveBox(const Box* box) const;

  CZorbDoc* m_document = nullptr;
  Box* m_box = nullptr;
  bool m_changed = false;
  std::set<int> m_invalid;
  GridCtrl* m_original;
  GridCtrl* m_variation;
  QLabel* m_invalidText;
  QPushButton* m_apply;
  QPushButton* m_previous;
  QPushButton* m_next;
  QPushButton* m_restore;
  QPushButton* m_recalculate;
  QPushButton* m_restoreAll;
  QPushButton* m_close;
  std::unique_ptr<UserNotice> m_ownNotice;
  UserNotice* m_notice;
};

// Registers the window with the list under its id.
void RegisterWhatIfWindow(WindowList& list);

}  // namespace vorrel
