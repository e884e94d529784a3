#pragma once

// "Start & End Boxes": the modeless window in which the user lists the
// boxes path generation and simulation runs start from and stop at. He
// selects a box on the diagram and adds it to a list; Apply writes both
// lists into the active document's analyzer data. The window is available
// only while the Analyzer is on, its Analysis tab is showing and nothing
// runs; otherwise its lists are empty and only Close works.

#include "windows/widgets/tool_window_dialog.h"

#include <array>
#include <vector>

class QListWidget;
class QPushButton;

namespace vorrel {

class Box;
class CZorbDoc;
class WindowList;

class StartEndBoxesDialog : public ToolWindowDialog {
  Q_OBJECT

 public:
  enum ListIndex : int { kStartList = 0, kEndList = 1 };
  // Its key of the remembered dialog places.
  static constexpr int kRectKey = 1;

  explicit StartEndBoxesDialog(MessageTarget* owner);

  QListWidget* GetList(int list) const { return m_lists.at(static_cast<std::size_t>(list)); }
  QPushButton* GetAddButton(int list) const { return m_add.at(static_cast<std::size_t>(list)); }
  QPushButton* GetRemoveButton(int list) const { return m_remove.at(static_cast<std::size_t>(list)); }
  QPushButton* GetApplyButton() const { return m_apply; }
  QPushButton* GetCloseButton() const { return m_close; }
  // The boxes of a list in the order shown.
  const std::vector<Box*>& GetBoxes(int list) const { return m_boxes.at(static_cast<std::size_t>(list)); }

  void Add(int list);
  void Remove(int list);
  void Apply();

 protected:
  void OnTargetChanged() override;
  void OnSelectionChanged(int count, DiagramObject* current) override;
  // The document whose lists are shown: the active one of the main window.
  virtual CZorbDoc* FindActiveDocument() const;

 private:
  void HandleSelection(DiagramObject* current);
  bool IsAvailable() const;
  void SetControlsEnabled(bool enabled);
  void EmptyLists();
  void Reload();
  void Append(int list, Box* box, int row);
  // The current object when it is a box of the shown document.
  Box* CurrentBox() const;
  bool Lists(int list, const Box* box) const;
  void UpdateAddButton(int list);
  void UpdateRemoveButtons();
  // The box is still one of the document's: a box deleted since it was
  // listed is passed over.
  bool IsLiveBox(const Box* box) const;

  DiagramObject* m_current = nullptr;
  CZorbDoc* m_document = nullptr;
  bool m_reload = true;
  std::array<QListWidget*, 2> m_lists{};
  std::array<std::vector<Box*>, 2> m_boxes;
  std::array<QPushButton*, 2> m_add{};
  std::array<QPushButton*, 2> m_remove{};
  QPushButton* m_apply;
  QPushButton* m_close;
};

// Registers the window with the list under its id.
void RegisterStartEndBoxesWindow(WindowList& list);

}  // namespace vorrel
