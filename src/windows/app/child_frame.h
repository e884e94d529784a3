#pragma once

// The window of one document inside the main window: it owns the document
// and splits its area between the diagram view and a pane that shows one of
// the Editor, Outline, Data and Analyzer views, switched by command and by
// undo. The split keeps its share when the window is resized, turns between
// side by side and one above the other, and is reported to the main frame
// so that the document stores it. The window knows the document's file,
// whether it changed since it was read or saved, and asks before a changed
// document closes.

#include "engine/document/document_frame.h"
#include "engine/document/zorb_doc.h"
#include "engine/platform/command_ids.h"
#include "windows/widgets/message_box_notice.h"

#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <utility>

namespace vorrel {

class DocumentDialogs;
class DviewBase;
class ViewSwitchSplitter;

class CChildFrame : public QWidget, public DocumentFrame {
  Q_OBJECT

 public:
  // The answers of the question before a changed document closes.
  enum SaveAnswer { kSave, kDiscard, kCancel };
  using SaveQuestion = std::function<SaveAnswer(const QString& documentName)>;
  // Where Save As writes; an empty path cancels.
  using PathQuestion = std::function<QString(const QString& proposed)>;

  // The orientations of the split.
  static constexpr int kSideBySide = 1;
  static constexpr int kStacked = 2;
  // The window's commands.
  static constexpr CommandId kCmdOutlineView = 32806;
  static constexpr CommandId kCmdDataView = 32793;
  static constexpr CommandId kCmdAnalyzerView = 32794;
  static constexpr CommandId kCmdHorizontal = 33405;
  static constexpr CommandId kCmdVertical = 33406;
  static constexpr CommandId kCmdSplitEqual = 33057;
  static constexpr CommandId kCmdSplitDiagram = 33058;
  static constexpr CommandId kCmdSplitText = 33059;
  // The undo action of a view switch.
  static constexpr int kSwitchViewAction = 57;

  explicit CChildFrame(QWidget* parent = nullptr);
  ~CChildFrame() override;

  CZorbDoc& GetDocument() { return *m_document; }
  DviewBase& GetView() { return *m_view; }
  ViewSwitchSplitter& GetSplitter() { return *m_splitter; }

  // The file the document was read from or last saved to; empty for a new
  // document.
  const QString& GetPathName() const { return m_path; }
  void SetPathName(const QString& path);
  // For a document without a file, the name the application gave the new
  // document, else "Untitled".
  QString GetTitle() const;
  // The document's modified flag.
  bool IsModified() const { return m_document->IsModified(); }
  void SetModifiedFlag(bool modified);

  // Once the document holds its layers: the view shows the current layer.
  void OnInitialUpdate();

  // Saves to the document's file, or asks for one; false when nothing was
  // saved (the failure shown, the old file as it was).
  bool Save();
  bool SaveAs(const QString& path);
  // Asks whether a changed document is saved; false when the user cancels
  // or the save failed, so the document stays open.
  bool SaveModified();

  // How failures reach the user; a message box over the window when none
  // is set.
  void SetUserNotice(UserNotice* notice);

  // Replaces the questions; tests answer them without dialogs.
  static void SetSaveQuestion(SaveQuestion question);
  static void SetPathQuestion(PathQuestion question);

  // --- The right pane and the split.
  int GetEditorViewId() const { return m_editorViewId; }
  int GetOutlineViewId() const { return m_outlineViewId; }
  int GetDataViewId() const { return m_dataViewId; }
  int GetAnalyzerViewId() const { return m_analyzerViewId; }
  int GetRightViewId() const { return m_rightViewId; }
  float GetSplitRatio() const { return m_splitRatio; }
  int GetOrientation() const { return m_orientation; }
  // The pane sizes last asked for along the split; the splitter fits them to
  // its extent less its bar.
  std::pair<int, int> GetIdealPaneSizes() const { return m_idealSizes; }
  // Shows that view in the right pane, as one undo step when it changes the
  // view; an id whose view was never made changes nothing.
  void SwitchRightView(int viewId);
  // 33405 puts the panes one above the other, 33406 side by side.
  void ChangeOrientation(CommandId command);
  // Sizes the panes from the split ratio over the window's whole extent.
  void ApplySplitRatio();

  // The window's commands as the main frame runs them and shows their check
  // marks.
  static bool IsFrameCommand(CommandId id);
  void OnFrameCommand(CommandId id);
  bool IsFrameCommandChecked(CommandId id) const;

  LRESULT OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) override;
  bool IsFrameMaximized() const override;
  // A command posted to the diagram view that is the document's (not the
  // view's own) runs on the document when its rule enables it.
  void RunPostedDocumentCommand(CommandId id);

 signals:
  void TitleChanged();

 protected:
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  bool OnCreateClient();
  void UpdateTitle();
  void SplitTo(int first, int second);
  void ResizePanes(int width, int height);
  void OnBarMoved();
  void OnSplitCommand(CommandId id);
  void TurnTo(int orientation, bool report);
  void OnActivate(bool active);
  void PrintAllLayers(int viewKind);
  QWidget* RightView(int viewId) const;
  MessageTarget* MainFrame() const;

  std::unique_ptr<CZorbDoc> m_document;
  std::unique_ptr<DocumentDialogs> m_dialogs;
  ViewSwitchSplitter* m_splitter;
  DviewBase* m_view = nullptr;
  MessageBoxNotice m_boxNotice;
  UserNotice* m_notice;
  QString m_path;
  int m_editorViewId = -1;
  int m_outlineViewId = -1;
  int m_dataViewId = -1;
  int m_analyzerViewId = -1;
  int m_rightViewId = -1;
  float m_splitRatio = 0.5F;
  bool m_clientCreated = false;
  int m_orientation = kSideBySide;
  std::pair<int, int> m_idealSizes;
  bool m_shownOnce = false;
  bool m_active = false;
};

}  // namespace vorrel
