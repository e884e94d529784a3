#pragma once

// The embeddable control: the diagram engine inside a container's widget,
// without a document or frame of its own. It holds the tool bar strip and a
// two-pane panel with the diagram view on the left and the Editor, Data or
// Analyzer view on the right; the diagram view's controller owns the
// diagram and tells the control (its frame) of selection and layer
// changes. Containers drive it through its dispatch object and hear its
// events as signals. Nothing is stored between runs: a new control is
// editable, has context menus and shows no tool bar.

#include "engine/app/preference_store.h"
#include "engine/platform/command_ids.h"
#include "engine/platform/message_target.h"
#include "windows/widgets/message_box_notice.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

class QPainter;

namespace vorrel {

struct LayerInfo;

class AnalyzerView;
class DIAGRAM_VIEW;
class DataView;
class DiagramView;
class DocumentDialogs;
class DocumentWindowDialogs;
class EditView;
class OCX_SPLIT_WND;
class OCX_TOOL_BAR1;
class ViewController;
class ZorbocxDocumentIO;
class ZorbocxDownloads;
class ZorbocxExports;

class CZorbocxCtrl : public QWidget, public MessageTarget {
  Q_OBJECT

 public:
  // The right pane's views.
  enum RightPane { kEditorPane = 1, kDataPane = 2, kAnalyzerPane = 3 };
  // Where the tool bar strip stands.
  enum ToolBarPosition { kToolBarHidden = 0, kToolBarTop = 1, kToolBarBottom = 2 };
  // The event ids containers listen by.
  enum EventId { kEventRbuttonClick = 1, kEventSelectionChanged = 2, kEventAttachmentClicked = 3,
                 kEventLButtonDblClick = 4 };
  // The diagram and the Editor print each layer once it has had this long,
  // in milliseconds, to be drawn as the current one.
  static constexpr int kPrintLayerPause = 300;

  static constexpr CommandId kCmdApplyScript = 32772;
  static constexpr CommandId kCmdShowDororevuri = 32785;
  static constexpr CommandId kCmdSwitchView = 32791;
  static constexpr CommandId kCmdEditorView = 32792;
  static constexpr CommandId kCmdDataView = 32793;
  static constexpr CommandId kCmdAnalyzerView = 32794;
  // Create Layer without its dialog, for the layers of an XML import.
  static constexpr CommandId kCmdCreateImportedLayer = 2186;
  static constexpr CommandId kCmdCreateLayer = 32851;
  static constexpr CommandId kCmdDeleteLayer = 32855;
  static constexpr CommandId kCmdLayerProperties = 32857;
  static constexpr CommandId kCmdFirstAttachment = 32872;
  static constexpr CommandId kCmdLastAttachment = 32882;
  static constexpr CommandId kCmdSplitEqual = 33057;
  static constexpr CommandId kCmdSplitDiagram = 33058;
  static constexpr CommandId kCmdSplitText = 33059;
  static constexpr CommandId kCmdToolBarTop = 33387;
  static constexpr CommandId kCmdToolBarBottom = 33388;
  static constexpr CommandId kCmdToolBarHide = 33389;
  // The Dororevuri tool window.
  static constexpr int kDororevuriWindowId = 150;
  static constexpr int kToolBarHeight = 30;

  explicit CZorbocxCtrl(QWidget* parent = nullptr);
  ~CZorbocxCtrl() override;

  // The control's windows: the strip, the panel and the four views, in
  // that order; false when they exist already.
  bool Create();
  bool IsCreated() const { return m_controller != nullptr; }

  // --- What the control holds; null before Create.
  ViewController* GetController() const { return m_controller; }
  DiagramView* GetDiagramView() const { return m_diagramView; }
  EditView* GetEditView() const { return m_editView; }
  DataView* GetDataView() const { return m_dataView; }
  AnalyzerView* GetAnalyzerView() const { return m_analyzerView; }
  OCX_TOOL_BAR1* GetToolBar() const { return m_toolBar; }
  OCX_SPLIT_WND* GetSplitWnd() const { return m_split; }
  PreferenceStore& GetSettings() { return m_settings; }
  QWidget* GetRightView() const;
  int GetRightPane() const { return m_rightPane; }

  // --- Diagrams in and out: files, blobs, archives, XML, downloads, and
  // the export and publishing commands.
  ZorbocxDocumentIO& GetDocumentIO() { return *m_documentIO; }
  ZorbocxExports& GetExports() { return *m_exports; }
  ZorbocxDownloads& GetDownloads() { return *m_downloads; }
  // The dialogs of the document commands; the windows' own unless a test
  // sets others (null puts them back).
  DocumentDialogs& GetDialogs();
  void SetDialogs(DocumentDialogs* dialogs) { m_dialogs = dialogs; }

  // --- The last error: a string id, 0 for none; shared with the views'
  // automation objects.
  int GetLastErrorCode() const { return m_lastError; }
  void SetLastErrorCode(int code) { m_lastError = code; }
  int& LastErrorCode() { return m_lastError; }

  // --- Layout, views and split.
  int GetToolBarPosition() const { return m_toolBarPosition; }
  void SetToolBarPosition(int position);
  // The tool bar strip above or below the panel, the panel in the rest.
  void LayOut();
  // Shows the Editor (32792), Data (32793) or Analyzer (32794) view in the
  // right pane.
  void SwitchView(CommandId id);
  // The split commands and settings: 0 equal, 1 diagram only, 2 right pane
  // only.
  void SplitWindow(int how);
  // Makes the layer current in the diagram view unless it is already.
  void ActivateLayer(int index);

  // --- Commands: the control's own, then routed to the views.
  bool IsCommandEnabled(CommandId id) const;
  bool IsCommandChecked(CommandId id) const;
  void RunCommand(CommandId id);

  // --- Flags a container sets; nothing keeps them between runs.
  bool IsReadOnly() const { return m_readOnly; }
  void SetReadOnly(bool readOnly);
  bool IsPopupMenuEnabled() const { return m_popupMenu; }
  void EnablePopupMenu(bool enabled) { m_popupMenu = enabled; }
  const QString& GetRootUrl() const { return m_rootUrl; }
  void SetRootUrl(const QString& url) { m_rootUrl = url; }
  // What an attachment path opens as: the root URL in front of a path
  // naming the server's document page; upper case for that rule only.
  static QString AttachmentTarget(const QString& path, const QString& rootUrl);

  // A container's rendering: the diagram without its grid, framed.
  using QWidget::render;
  void render(QPainter* painter, const QRect& bounds);

  // Questions and messages go here; message boxes over the control when
  // none is set.
  void SetUserNotice(UserNotice* notice) { m_notice = notice; }
  UserNotice& GetNotice() { return m_notice ? *m_notice : m_boxNotice; }

  // How the Layer Properties dialog runs: true unless cancelled, with
  // edited set when a text changed. Tests answer it; the dialog by default.
  using LayerPropertiesRunner = std::function<bool(std::vector<LayerInfo>& records, bool& edited)>;
  static void SetLayerPropertiesRunner(LayerPropertiesRunner runner);

  // Closes the open tool windows.
  void OnClose();
  // Each event by its id, for containers that listen so.
  using EventListener = std::function<void(int eventId, const QVariantList& arguments)>;
  void SetEventListener(EventListener listener) { m_eventListener = std::move(listener); }

  LRESULT OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) override;

 signals:
  void RbuttonClick();
  void SelectionChanged();
  void AttachmentClicked(int id, const QString& attachment, const QString& params, const QString& description);
  void LButtonDblClick();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  // The diagram view as the control made it.
  DIAGRAM_VIEW* OcxDiagramView() const;
  void OnSelectionNotice();
  void OnAttachmentCommand(CommandId id);
  void OnApplyScript();
  void ToggleDororevuri();
  void OnLayerCommand(CommandId id);
  void Fire(int eventId, const QVariantList& arguments = {});
  bool IsActiveKeyView() const;
  // The views a command is offered to, in order.
  std::vector<QWidget*> RoutingOrder() const;

  int m_rightPane = kEditorPane;
  int m_toolBarPosition = kToolBarHidden;
  OCX_TOOL_BAR1* m_toolBar = nullptr;
  OCX_SPLIT_WND* m_split = nullptr;
  PreferenceStore m_settings;
  QString m_rootUrl;
  ViewController* m_controller = nullptr;
  DiagramView* m_diagramView = nullptr;
  EditView* m_editView = nullptr;
  DataView* m_dataView = nullptr;
  AnalyzerView* m_analyzerView = nullptr;
  int m_lastError = 0;
  bool m_readOnly = false;
  bool m_popupMenu = true;
  EventListener m_eventListener;
  MessageBoxNotice m_boxNotice{this};
  UserNotice* m_notice = nullptr;
  std::unique_ptr<ZorbocxDocumentIO> m_documentIO;
  std::unique_ptr<ZorbocxExports> m_exports;
  std::unique_ptr<ZorbocxDownloads> m_downloads;
  std::unique_ptr<DocumentWindowDialogs> m_windowDialogs;
  DocumentDialogs* m_dialogs = nullptr;
};

}  // namespace vorrel
