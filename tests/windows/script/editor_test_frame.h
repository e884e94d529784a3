#pragma once

// A small document window for the Editor: a real view controller with one
// layer, the Editor view, a frame that records what it hears, and a diagram
// view stand-in that records its messages and forwards the controller's
// after-rebuild message to the Editor, as the real diagram view does.

#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/platform/message_beep.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/view_window.h"
#include "engine/view/undo_manager.h"
#include "engine/view/view_controller.h"
#include "windows/script/edit_view.h"

#include <QCoreApplication>
#include <QTest>
#include <QTextBlock>

#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

namespace vorrel::test {

struct HeardMessage {
  MessageId id;
  WPARAM wParam;
  LPARAM lParam;
};

class RecordingFrame : public MessageTarget {
 public:
  LRESULT OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) override {
    heard.push_back({id, wParam, lParam});
    return 1;
  }
  int Count(MessageId id) const {
    int n = 0;
    for (const HeardMessage& m : heard) n += m.id == id ? 1 : 0;
    return n;
  }
  const HeardMessage* Last(MessageId id) const {
    for (auto it = heard.rbegin(); it != heard.rend(); ++it)
      if (it->id == id) return &*it;
    return nullptr;
  }
  std::vector<HeardMessage> heard;
};

class ForwardingDiagramView : public RecordingFrame, public ViewWindow {
 public:
  LRESULT OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) override {
    RecordingFrame::OnMessage(id, wParam, lParam);
    // What the diagram view must do: pass the rebuild on to the Editor.
    if (id == kMsgAfterRebuild && editor) SendMessage(editor, kMsgAfterRebuild, wParam, lParam);
    return 1;
  }
  Point GetScrollPosition() const override { return {}; }
  void InvalidateRect(const Rect&, bool) override {}

  MessageTarget* editor = nullptr;
};

// The Editor with its clipboard hook open to the tests.
class TestEditView : public EditView {
 public:
  using EditView::insertFromMimeData;
};

// Public throughout: the tables of cases act on the fixture from lambdas.
class EditorTest : public ::testing::Test {
 public:
  EditorTest() {
    QCoreApplication::sendPostedEvents();
    ViewController::SetLayoutRunner([](DiagramModel&, Box*) {});
    m_oldBeep = SetBeepHandler([this](unsigned) { ++beeps; });
    view.editor = &editor;
    controller.SetViewWnd(&view);
    controller.SetFrame(&frame);
    editor.SetController(&controller);
    editor.resize(500, 400);
    controller.GetUndoManager().OpenSnapshotFile();
  }
  ~EditorTest() override {
    QCoreApplication::sendPostedEvents();
    SetBeepHandler(m_oldBeep);
    ViewController::SetLayoutRunner(nullptr);
  }

  // The layer takes the script and the Editor loads it as a document would;
  // whatever the layer held before goes.
  void Load(const QString& script) {
    controller.ClearDiagram();
    controller.GetModel()->SetScriptText(script);
    editor.OnInitialUpdate();
    RunEventLoop();
  }
  static void RunEventLoop() { QCoreApplication::sendPostedEvents(); }

  DiagramModel* Model() { return controller.GetModel(); }
  BoxList* Boxes() { return Model()->GetBoxList(); }
  // The box whose text, without its "(label)", is text; null when none.
  Box* BoxOf(const QString& text) {
    for (Box* box : Boxes()->GetBoxes())
      if (box->GetTextWithoutPrefix() == text) return box;
    return nullptr;
  }
  std::pair<int, int> LinesOf(const QString& text) {
    Box* box = BoxOf(text);
    return box ? std::pair{box->GetFirstScriptLine(), box->GetLastScriptLine()} : std::pair{-1, -1};
  }
  QString Text() const { return editor.Lines().GetScriptText(); }
  void PlaceCaret(int position) { Select(position, position); }
  void Select(int from, int to) {
    QTextCursor cursor(editor.document());
    cursor.setPosition(from);
    cursor.setPosition(to, QTextCursor::KeepAnchor);
    editor.setTextCursor(cursor);
  }
  void PlaceCaretInLine(int line, int column) { PlaceCaret(editor.Lines().GetLineStart(line) + column); }
  void Type(const QString& text) { QTest::keyClicks(&editor, text); }
  void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(&editor, key, modifiers);
  }

  RecordingFrame frame;
  ForwardingDiagramView view;
  ViewController controller;
  TestEditView editor;
  int beeps = 0;

 private:
  std::function<void(unsigned)> m_oldBeep;
};

}  // namespace vorrel::test
