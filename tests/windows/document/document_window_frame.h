#pragma once

// A document window for the tests until the child frame makes its five
// views: the diagram view (whose controller the document works through),
// the Editor, and the stand-in Outline, Data and Analyzer views, created in
// that order beside each other; the frame records the messages it hears,
// and a main window stand-in records what the document posts to it. The
// layout engine is replaced by nothing, and questions are answered from a
// queue.

#include "engine/document/document_dialogs.h"
#include "engine/document/document_frame.h"
#include "engine/document/zorb_doc.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/data_view_base.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/platform/message_beep.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/user_notice.h"
#include "engine/view/undo_manager.h"
#include "windows/analyzer/analyzer_view.h"
#include "windows/app/outline_view.h"
#include "windows/script/edit_view.h"
#include "windows/view/dview_base.h"
#include "windows/widgets/stand_in_view.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <deque>
#include <vector>

namespace vorrel::test {

// The Data view as the document sees it, recording what it hears.
class DataViewStandIn : public StandInView<DataViewBase> {
 public:
  using StandInView::StandInView;
  void SetController(ViewController* controller) override { m_controller = controller; }
  ViewController* GetController() const { return m_controller; }

 private:
  ViewController* m_controller = nullptr;
};

struct Heard {
  MessageId id;
  WPARAM wParam;
  LPARAM lParam;
};

class HearingTarget : public MessageTarget {
 public:
  ~HearingTarget() override { DetachMessages(); }
  LRESULT OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) override {
    heard.push_back({id, wParam, lParam});
    return 1;
  }
  int Count(MessageId id) const {
    int n = 0;
    for (const Heard& h : heard) n += h.id == id ? 1 : 0;
    return n;
  }
  const Heard* Last(MessageId id) const {
    for (auto it = heard.rbegin(); it != heard.rend(); ++it)
      if (it->id == id) return &*it;
    return nullptr;
  }
  std::vector<Heard> heard;
};

// Answers questions from a queue (Yes when it is empty) and keeps what was
// asked and shown.
class AnsweringNotice : public UserNotice {
 public:
  void ShowMessage(const QString& text) override { messages.push_back(text); }
  void Beep() override { ++beeps; }
  bool AskYesNo(const QString& text) override {
    questions.push_back(text);
    if (answers.empty()) return true;
    const bool answer = answers.front();
    answers.pop_front();
    return answer;
  }
  std::deque<bool> answers;
  std::vector<QString> questions;
  std::vector<QString> messages;
  int beeps = 0;
};

// The document's dialogs, each cancelled; tests answer the ones they need.
class CancellingDialogs : public DocumentDialogs {
 public:
  bool RunLayerProperties(std::vector<LayerInfo>&, bool&) override { return false; }
  int RunImportSingleLayer(const std::vector<LayerInfo>&) override { return -1; }
  int RunUndoRedoSelection(const QString&, const QStringList&) override { return -1; }
  QString AskImportLayerFile(const QString&) override { return {}; }
  PageSetupResult RunPageSetup(PrintSetup&, PageLayout&, int, int) override { return kPageSetupCancelled; }
  bool RunPageLayout(DiagramModel&, PageLayout&, LayerList&) override { return false; }
};

class TestDocumentFrame : public QWidget, public DocumentFrame {
 public:
  // Fewer views leave the later ones out, as a frame that failed to make
  // them would. A test may give its own diagram view, which the frame owns.
  explicit TestDocumentFrame(int viewCount = CZorbDoc::kViewCount, DviewBase* diagramView = nullptr) {
    auto* layout = new QHBoxLayout(this);
    diagram = diagramView ? diagramView : new DviewBase(this);
    editor = new EditView(this);
    outline = new OutlineView(this, diagram);
    data = new DataViewStandIn(this);
    analyzer = new AnalyzerView(this);
    const std::vector<QWidget*> views = {diagram, editor, outline, data, analyzer};
    for (QWidget* view : views) layout->addWidget(view);
    document.AttachViewController(&diagram->GetController());
    const std::vector<MessageTarget*> targets = {diagram, editor, outline, data, analyzer};
    for (int i = 0; i < viewCount; ++i) document.AddView(targets[static_cast<size_t>(i)]);
    diagram->GetController().SetUserNotice(&notice);
    document.SetUserNotice(&notice);
    document.OnNewDocument();
    document.AttachFrame(this);
    // As a document window does once its document holds its layers; the
    // diagram view starts recording undo steps.
    diagram->OnInitialUpdate();
    if (viewCount > CZorbDoc::kEditView) editor->OnInitialUpdate();
    resize(1000, 500);
  }
  ~TestDocumentFrame() override {
    DetachMessages();
    document.AttachFrame(nullptr);
    document.AttachViewController(nullptr);
    // The right-pane views go before the diagram view that owns the
    // controller they point to.
    for (QWidget* view : std::vector<QWidget*>{analyzer, data, outline, editor}) delete view;
    delete diagram;
  }
  // Only the Editor shows in the right pane, as after opening.
  void ShowEditorPane() {
    show();
    outline->hide();
    data->hide();
    analyzer->hide();
    editor->show();
  }
  void ShowRightView(QWidget* view) {
    for (QWidget* right : std::vector<QWidget*>{editor, outline, data, analyzer}) right->setVisible(right == view);
  }

  LRESULT OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) override {
    heard.push_back({id, wParam, lParam});
    return 1;
  }
  bool IsFrameMaximized() const override { return maximized; }

  ViewController& Controller() { return diagram->GetController(); }
  LayerList& Layers() { return Controller().GetLayerList(); }
  // The current layer built from the script, shown in the Editor, with no
  // undo steps behind it.
  void Build(const QString& script) {
    Controller().SetScriptAndApply(script);
    editor->ReloadScript();
    Controller().GetUndoManager().Clear();
  }
  // The current layer's box of that text (without its label prefix).
  Box* BoxOf(const QString& text) {
    for (Box* box : document.GetCurrentModel()->GetBoxList()->GetBoxes())
      if (box->GetTextWithoutPrefix() == text) return box;
    return nullptr;
  }
  int CurrentIndex() { return Layers().GetCurrentLayerIndex(); }
  int CountHeard(MessageId id) const {
    int n = 0;
    for (const Heard& h : heard) n += h.id == id ? 1 : 0;
    return n;
  }

  AnsweringNotice notice;
  CZorbDoc document;
  DviewBase* diagram;
  EditView* editor;
  OutlineView* outline;
  DataViewStandIn* data;
  AnalyzerView* analyzer;
  std::vector<Heard> heard;
  bool maximized = false;
};

// The fixture: the frame above, the main window stand-in, no layout engine,
// undo steps recorded.
class DocumentWindowTest : public ::testing::Test {
 public:
  DocumentWindowTest() {
    ViewController::SetLayoutRunner([](DiagramModel&, Box*) {});
    ViewController::SetMainWindow(&mainWindow);
    m_oldBeep = SetBeepHandler([this](unsigned) { ++beeps; });
  }
  ~DocumentWindowTest() override {
    QCoreApplication::sendPostedEvents();
    SetBeepHandler(m_oldBeep);
    ViewController::SetMainWindow(nullptr);
    ViewController::SetLayoutRunner(nullptr);
  }
  static void RunEventLoop() { QCoreApplication::sendPostedEvents(); }

  HearingTarget mainWindow;
  int beeps = 0;

 private:
  std::function<void(unsigned)> m_oldBeep;
};

}  // namespace vorrel::test
