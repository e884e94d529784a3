#pragma once
// A view controller wired to recording stand-ins of its windows: the diagram
// view, the frame and the three partner views write every message they hear
// into one log, marked sent or posted, with both parameters.

#include "engine/analyzer/analyzer_base.h"
#include "engine/model/data_view_base.h"
#include "engine/platform/message_target.h"
#include "engine/platform/view_window.h"
#include "engine/platform/window_messages.h"
#include "engine/script/editor_partner.h"
#include "engine/view/view_controller.h"

#include <QCoreApplication>
#include <QString>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace vorrel::test {

class MessageLog {
 public:
  void Add(const char* who, MessageId id, WPARAM wParam, LPARAM lParam) {
    entries.push_back(QStringLiteral("%1 %2 %3 %4 %5")
                          .arg(QString::fromLatin1(who), m_draining ? "posted" : "sent")
                          .arg(id, 0, 16)
                          .arg(static_cast<qint64>(wParam))
                          .arg(static_cast<qint64>(lParam))
                          .toStdString());
  }
  void Note(const char* what) { entries.emplace_back(what); }
  // Posted messages are those delivered once the event loop runs.
  void DeliverPosted() {
    m_draining = true;
    QCoreApplication::sendPostedEvents();
    m_draining = false;
  }
  std::vector<std::string> Take() {
    DeliverPosted();
    std::vector<std::string> taken;
    taken.swap(entries);
    return taken;
  }

  std::vector<std::string> entries;

 private:
  bool m_draining = false;
};

class LoggingTarget : public MessageTarget {
 public:
  LoggingTarget(MessageLog& log, const char* who) : m_log(log), m_who(who) {}
  LRESULT OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) override {
    m_log.Add(m_who, id, wParam, lParam);
    return 0;
  }

 protected:
  MessageLog& m_log;
  const char* m_who;
};

class LoggingView : public LoggingTarget, public ViewWindow {
 public:
  explicit LoggingView(MessageLog& log) : LoggingTarget(log, "view") {}
  Point GetScrollPosition() const override { return {}; }
  void InvalidateRect(const Rect&, bool erase) override {
    m_log.Note(erase ? "view invalidate erase" : "view invalidate");
  }
  void BeginWaitCursor() override { m_log.Note("view wait"); }
  void EndWaitCursor() override { m_log.Note("view end wait"); }
  void SetFocus() override { m_log.Note("view focus"); }
};

template <typename Base>
class LoggingPartner : public Base {
 public:
  LoggingPartner(MessageLog& log, const char* who) : m_log(log), m_who(who) {}
  LRESULT OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) override {
    m_log.Add(m_who, id, wParam, lParam);
    return 0;
  }
  bool IsWindowVisible() const override { return visible; }
  bool visible = true;

 private:
  MessageLog& m_log;
  const char* m_who;
};

// The Editor logs a box's new text, which reaches it by a direct call, as
// the message that once told it.
class LoggingEditor : public LoggingPartner<EditorPartner> {
 public:
  using LoggingPartner<EditorPartner>::LoggingPartner;
  void ObjectTextChanged(DiagramObject* object) override {
    OnMessage(kMsgObjectTextChanged, 0, reinterpret_cast<LPARAM>(object));
  }
};
using LoggingDataView = LoggingPartner<DataViewBase>;
using LoggingAnalyzer = LoggingPartner<AnalyzerBase>;

class ControllerTest : public ::testing::Test {
 protected:
  ControllerTest() { log.DeliverPosted(); }
  ~ControllerTest() override { log.DeliverPosted(); }

  // Every window of the controller set.
  void Wire() {
    controller.SetViewWnd(&view);
    controller.SetFrame(&frame);
    controller.SetEditView(&editor);
    controller.SetDataView(&data);
    controller.SetAnalyzerView(&analyzer);
    log.Take();
  }

  MessageLog log;
  LoggingView view{log};
  LoggingTarget frame{log, "frame"};
  LoggingEditor editor{log, "editor"};
  LoggingDataView data{log, "data"};
  LoggingAnalyzer analyzer{log, "analyzer"};
  ViewController controller;
};

}  // namespace vorrel::test
