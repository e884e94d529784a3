#pragma once

// The modeless "Find and Replace" window. It searches the active document's
// current layer, or all its layers in turn: the view in the right pane of
// the document window (the Editor, the Data view or the Analyzer, each of
// which searches itself), the notes of the boxes, the texts of the drawing
// objects, or all three one after the other. Find Next shows one hit after
// the other, Find All lists them, Replace and Replace All change them.

#include "engine/util/search_state.h"
#include "windows/widgets/message_box_notice.h"
#include "windows/widgets/tool_window_dialog.h"

#include <QList>
#include <QString>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;

namespace vorrel {

class Box;
class CZorbDoc;
class FindResultList;
class FreeShape;
class MemoryBlock;
class TEXT_EDITOR_CTRL;
class UserNotice;
class ViewController;
class WindowList;

class FindReplaceDialog : public ToolWindowDialog {
  Q_OBJECT

 public:
  enum Where { kWhereView = 0, kWhereNotes = 1, kWhereDrawingObjects = 2, kWhereAll = 3 };
  enum Phase { kPhaseView = 0, kPhaseNotes = 1, kPhaseDrawingObjects = 2 };

  // What the user chose, kept for the program's run.
  struct Settings {
    int where = kWhereView;
    int direction = FindReplaceRequest::kDown;
    int matchCase = 0;
    int allLayers = 0;
  };
  static Settings& GetSettings();

  explicit FindReplaceDialog(MessageTarget* owner);
  ~FindReplaceDialog() override;

  // The buttons' commands.
  void OnFindNext();
  void OnFindAll();
  void OnReplace();
  void OnReplaceAll();
  // A row of the result list was clicked; rows beyond the hits are ignored.
  void GoToHit(int row);

  LRESULT OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) override;
  void SetUserNotice(UserNotice* notice) { m_notice = notice; }
  // The notice set, or message boxes over this window.
  UserNotice& Notice() { return m_notice ? *m_notice : m_messageBoxes; }

  QComboBox& GetFindCombo() const { return *m_findCombo; }
  QComboBox& GetReplaceCombo() const { return *m_replaceCombo; }
  QComboBox& GetWhereCombo() const { return *m_whereCombo; }
  QComboBox& GetFieldsCombo() const { return *m_fieldsCombo; }
  QCheckBox& GetMatchCaseBox() const { return *m_matchCase; }
  QCheckBox& GetAllLayersBox() const { return *m_allLayers; }
  QPushButton& GetButton(int id) const;
  FindResultList& GetResultList() const { return *m_resultList; }
  TEXT_EDITOR_CTRL& GetFoundTextEdit() const { return *m_foundEdit; }
  QString GetFoundText() const { return m_foundText; }
  QString GetFoundInLabel() const;
  const QList<FindHit>& GetHits() const { return m_hits; }
  bool IsExpanded() const { return m_expanded; }
  int GetPhase() const { return m_phase; }
  int GetFoundFlag() const { return m_found; }
  int GetReplacedCount() const { return m_request.replacementCount; }

  // The ids of the buttons.
  static constexpr int kFindNextButton = 2347;
  static constexpr int kFindAllButton = 2357;
  static constexpr int kReplaceButton = 2348;
  static constexpr int kReplaceAllButton = 2349;

 protected:
  void showEvent(QShowEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void BuildControls();
  void ConnectControls();
  void FillPlaceLists();
  void UpdateButtons();
  void ReadControls();
  void RecordTexts();
  void OnFindTextChanged();
  void OnWhereChosen();
  void ShowFieldsList();
  void SetExpanded(bool expanded);
  void UpdateFoundInLabel();
  void Reset();
  void ForgetFoundText();

  // The active document and its diagram; null without one.
  CZorbDoc* GetDocument() const;
  ViewController* GetDiagram() const;
  // The Editor, the Data view and the Analyzer while the right pane shows it.
  template <typename View>
  static View* ShownView(View* view) {
    return view && view->IsWindowVisible() ? view : nullptr;
  }
  QString RightPaneName() const;
  bool IsDataViewShown() const;
  QString ChosenField() const;

  // The search (find_replace_search.cpp).
  bool FindInFoundText();
  bool SearchPlaces();
  bool SearchPhase(int phase);
  bool SearchView();
  bool SearchNotes();
  bool SearchDrawingObjects();
  void ShowObjectText(const QString& text, const MemoryBlock* richText);
  void PrepareViewSearch();
  void CopyRequestIn();
  void CopyRequestOut();
  void GoToLayer(int index);
  bool NextLayer();
  void FinishSearch();
  void ReplaceInObject();
  void ReplaceEverywhereOnLayer();
  void CollectHitsOnLayer();
  void CollectTextHits(int area, int index, const QString& text, DiagramObject* object);
  void FillResultList();
  void SelectBoxByIndex(int index);
  void SelectObjectAndShow(DiagramObject* object);
  // The name the result list gives a drawing object of the type.
  static QString FreeShapeKindName(int typeCode);

  // The controls.
  QComboBox* m_findCombo;
  QComboBox* m_replaceCombo;
  QComboBox* m_whereCombo;
  QComboBox* m_directionCombo;
  QCheckBox* m_matchCase;
  QCheckBox* m_allLayers;
  QLabel* m_fieldsLabel;
  QComboBox* m_fieldsCombo;
  QLabel* m_foundInLabel;
  TEXT_EDITOR_CTRL* m_foundEdit;
  FindResultList* m_resultList;
  QWidget* m_foundArea;
  QList<QPushButton*> m_buttons;

  // The search state of this window.
  FindReplaceRequest m_request;
  QString m_foundText;
  int m_found = 0;
  DiagramObject* m_currentObject = nullptr;
  int m_phase = kPhaseView;
  int m_hitPosition = -1;
  int m_layerHops = 1;
  int m_listMode = 0;
  QList<FindHit> m_hits;
  // The path or group item whose description holds the analyzer's hit.
  QString m_descriptionOwner;
  bool m_initialising = true;
  bool m_expanded = false;
  UserNotice* m_notice = nullptr;
  MessageBoxNotice m_messageBoxes{this};
};

void RegisterFindReplaceWindow(WindowList& list);

}  // namespace vorrel
