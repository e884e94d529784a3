#pragma once

// The program's main window with a generated script opened in it, as a user
// who opens the script from the command line gets it: File Open of the
// script into a new document window of the shown main window, up to the
// first paint of the main window. The benchmarks of the document window
// time that open and what a user does in the window afterwards.

#include "../tests/engine/data/recording_notice.h"
#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/platform/program_directory.h"
#include "engine/util/preferences.h"
#include "windows/app/child_frame.h"
#include "windows/app/main_frame.h"
#include "windows/app/zorb_app.h"
#include "windows/view/dview_base.h"

#include <QAbstractEventDispatcher>
#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMouseEvent>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTextEdit>

namespace vorrel::bench {

// A program folder of its own with an empty template folder, the script
// written beside it, and the main window shown at a common desktop size.
struct OpenedScriptWindow {
  QTemporaryDir folder;
  QString script;
  int boxes = 0;
  test::RecordingNotice notice;
  CZorbApp app;
  CMainFrame* frame = nullptr;
  CChildFrame* child = nullptr;

  OpenedScriptWindow(const QString& text, int boxCount) : boxes(boxCount) {
    // The program's settings go where Qt keeps those of tests, not the user's.
    QStandardPaths::setTestModeEnabled(true);
    SetProgramDirectory(folder.path());
    const QString templates = folder.filePath(QStringLiteral("TEMPLATES"));
    QDir().mkpath(templates);
    GetPreferences().directories.templates = templates;
    script = folder.filePath(QStringLiteral("procedure.txt"));
    QFile file(script);
    if (file.open(QIODevice::WriteOnly)) file.write(text.toUtf8());
    app.SetUserNotice(&notice);
    frame = &app.CreateMainFrame();
    frame->resize(1280, 960);
    frame->show();
    QCoreApplication::processEvents();
  }
  ~OpenedScriptWindow() {
    for (CChildFrame* open : app.GetDocumentFrames()) open->SetModifiedFlag(false);
  }

  // File Open of the script up to the first paint of the main window.
  bool Open() {
    child = app.OpenDocumentFile(script);
    if (!child) return false;
    const QImage painted = frame->grab().toImage();
    return !painted.isNull() && child->GetDocument().GetCurrentModel()->GetBoxList()->GetCount() >= boxes;
  }
  DviewBase& View() { return child->GetView(); }

  // The event loop run until the window has no work left from the open, as
  // it has none by the time a user starts to work in it: the Editor lays out
  // the lines of a long script a slice at a time on a timer after the first
  // paint, a fraction of a second in all. A drag changes no line of the
  // script and so does not start that layout again; timed at once, the
  // first drags would carry its slices all the same (and under a profiler,
  // which slows the slices down, every drag would).
  void WaitUntilIdle() {
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    const auto layingOut = [&] {
      for (const QTextEdit* edit : frame->findChildren<QTextEdit*>())
        if (!dispatcher->registeredTimers(edit->document()->documentLayout()).isEmpty()) return true;
      return false;
    };
    QElapsedTimer waited;
    waited.start();
    while (layingOut() && waited.elapsed() < kIdleWaitLimitMs)
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    QCoreApplication::processEvents();
  }
  static constexpr int kIdleWaitLimitMs = 120000;
};

// A mouse event delivered to the widget at once, as the window system's
// would be.
inline void SendMouse(QWidget* widget, QEvent::Type type, QPoint at) {
  const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
  const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
  QMouseEvent event(type, QPointF(at), widget->mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &event);
}

}  // namespace vorrel::bench
