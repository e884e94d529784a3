#pragma once

// The window of one document in the viewer: the diagram view on the left,
// and on the right one of the Editor, Data and Analyzer views, switched by
// command. The split keeps its ratio when the window is resized; the split
// commands set it and the Analysis preferences keep it. The window owns the
// shared document and the viewer's document over it.

#include "engine/document/document_frame.h"
#include "engine/document/zorb_doc.h"
#include "engine/platform/command_ids.h"
#include "viewer/ui/zorb_doc.h"
#include "windows/widgets/message_box_notice.h"

#include <QWidget>

#include <memory>

namespace vorrel {
class DocumentDialogs;
class ViewSwitchSplitter;
}  // namespace vorrel

namespace vorrel::viewer {

class VDiagramView;

class VChildFrame : public QWidget, public DocumentFrame {
  Q_OBJECT

 public:
  static constexpr CommandId kCmdEditorView = 32792;
  static constexpr CommandId kCmdDataView = 32793;
  static constexpr CommandId kCmdAnalyzerView = 32794;
  static constexpr CommandId kCmdSplitEqual = 33057;
  static constexpr CommandId kCmdSplitDiagram = 33058;
  static constexpr CommandId kCmdSplitText = 33059;

  explicit VChildFrame(QWidget* parent = nullptr);
  ~VChildFrame() override;

  CZorbDoc& GetViewerDocument() { return m_viewerDocument; }
  vorrel::CZorbDoc& GetDocument() { return *m_document; }
  VDiagramView& GetView() { return *m_view; }
  ViewSwitchSplitter& GetSplitter() { return *m_splitter; }
  // How failures reach the user; a message box over the window by default.
  void SetUserNotice(UserNotice* notice);
  UserNotice& GetUserNotice() { return *m_notice; }

  // Reads the file; false (the reason told) when it was refused.
  bool Open(const QString& path);
  const QString& GetPathName() const { return m_path; }

  int GetEditorViewId() const { return m_editorViewId; }
  int GetDataViewId() const { return m_dataViewId; }
  int GetAnalyzerViewId() const { return m_analyzerViewId; }
  int GetShownViewId() const { return m_shownViewId; }
  float GetSplitRatio() const { return m_splitRatio; }

  // The frame's commands: the right pane's view and the split.
  static bool IsFrameCommand(CommandId id);
  void OnFrameCommand(CommandId id);
  bool IsFrameCommandChecked(CommandId id) const;
  void SwitchRightView(int viewId);

  LRESULT OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  // Stands for the Outline view, which the viewer has not, so that the
  // shared document finds the other views at their places.
  class NoOutlineView : public MessageTarget {
   public:
    LRESULT OnMessage(MessageId, WPARAM, LPARAM) override { return 0; }
  };

  void OnCreateClient();
  void SplitTo(int left, int right);
  void OnActivate(bool active);
  QWidget* RightView(int viewId) const;

  std::unique_ptr<vorrel::CZorbDoc> m_document;
  CZorbDoc m_viewerDocument;
  std::unique_ptr<DocumentDialogs> m_dialogs;
  ViewSwitchSplitter* m_splitter;
  VDiagramView* m_view = nullptr;
  NoOutlineView m_noOutline;
  MessageBoxNotice m_boxNotice;
  UserNotice* m_notice;
  QString m_path;
  int m_editorViewId = -1;
  int m_dataViewId = -1;
  int m_analyzerViewId = -1;
  int m_shownViewId = -1;
  float m_splitRatio = 0.5F;
  bool m_created = false;
  bool m_shownOnce = false;
};

}  // namespace vorrel::viewer
