#pragma once

// Walks every menu command and tool bar button of a main window as a user
// would: each menu is opened (its aboutToShow runs, as when the user clicks
// it), every enabled item is triggered on a freshly opened document, any
// modal dialog or pop-up menu it opens is noted by its title and dismissed,
// and what the program shows before and after is compared. A command that
// is enabled and leaves everything as it was does nothing for its user.

#include "engine/data/recording_notice.h"
#include "engine/document/document_file.h"
#include "engine/document/zorb_doc.h"
#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/model/selection.h"
#include "engine/view/mouse_tracker.h"
#include "engine/view/undo_manager.h"
#include "engine/view/view_controller.h"
#include "engine/view/window_list.h"

#include <gtest/gtest.h>
#include "engine/platform/view_window.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCryptographicHash>
#include <QDialog>
#include <QDir>
#include <QDockWidget>
#include <QFile>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPointer>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QUrl>
#include <QWidgetAction>

#include <functional>
#include <iostream>
#include <map>
#include <vector>

namespace vorrel::test {

// While it lives, dismisses every modal window and pop-up menu as soon as
// it shows, keeping their titles.
class ModalDismisser {
 public:
  ModalDismisser() {
    m_timer.setInterval(5);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { Look(); });
    m_timer.start();
  }
  QStringList seen;

 private:
  static QString TitleOf(QWidget* window) {
    QString title = window->windowTitle();
    if (title.isEmpty()) title = QString::fromLatin1(window->metaObject()->className());
    return title;
  }
  void Look() {
    if (QWidget* popup = QApplication::activePopupWidget()) {
      seen.append(QStringLiteral("pop-up ") + TitleOf(popup));
      popup->close();
      return;
    }
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal) return;
    if (modal != m_last) {
      m_last = modal;
      m_tries = 0;
      seen.append(TitleOf(modal));
    }
    // A dialog that refuses to go when asked is hidden, which ends its loop.
    if (++m_tries > 20) {
      modal->hide();
    } else if (auto* dialog = qobject_cast<QDialog*>(modal)) {
      dialog->reject();
    } else {
      modal->close();
    }
  }

  QTimer m_timer;
  QPointer<QWidget> m_last;
  int m_tries = 0;
};

struct WalkedCommand {
  QString path;
  QPointer<QAction> action;
};

inline QString PlainText(QString text) {
  text = text.section(u'\t', 0, 0);
  text.remove(u'&');
  return text.trimmed();
}

// The items of a menu and its submenus, each menu opened first as the user
// opens it.
inline void ListMenu(QMenu& menu, const QString& prefix, std::vector<WalkedCommand>& commands) {
  emit menu.aboutToShow();
  for (QAction* action : menu.actions()) {
    if (action->isSeparator() || !action->isVisible()) continue;
    const QString path = prefix + QStringLiteral(" > ") + PlainText(action->text());
    if (QMenu* sub = action->menu()) {
      ListMenu(*sub, path, commands);
      continue;
    }
    commands.push_back({path, action});
  }
}

// The menu bar's commands, then the tool bars' buttons that are no menu
// command; boxes on the bars (zoom, layer, font) are not commands.
inline std::vector<WalkedCommand> ListCommands(QMainWindow& frame) {
  std::vector<WalkedCommand> commands;
  for (QAction* top : frame.menuBar()->actions())
    if (top->menu() && top->isVisible()) ListMenu(*top->menu(), PlainText(top->text()), commands);
  QList<QAction*> listed;
  for (const WalkedCommand& command : commands) listed.append(command.action);
  for (QToolBar* bar : frame.findChildren<QToolBar*>()) {
    if (!bar->isVisible()) continue;
    for (QAction* action : bar->actions()) {
      if (action->isSeparator() || qobject_cast<QWidgetAction*>(action) || listed.contains(action)) continue;
      if (!action->isVisible()) continue;
      QString name = PlainText(action->text());
      if (name.isEmpty()) name = action->toolTip();
      commands.push_back({QStringLiteral("Bar ") + bar->windowTitle() + QStringLiteral(" > ") + name, action});
      listed.append(action);
    }
  }
  // Two items of the same name in one menu are told apart by their order.
  std::map<QString, int> seen;
  for (WalkedCommand& command : commands)
    if (const int n = seen[command.path]++; n > 0) command.path += QStringLiteral(" #%1").arg(n + 1);
  return commands;
}

// What the user can see of the program and its document, as text.
inline QStringList ProgramState(QMainWindow& frame, CZorbDoc* document, const QString& workFolder,
                                const RecordingNotice& notice) {
  QStringList state;
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window->isVisible())
      state << QStringLiteral("window %1 %2 %3")
                   .arg(QString::fromLatin1(window->metaObject()->className()), window->windowTitle())
                   .arg(window->isMinimized());
  state << QStringLiteral("frame %1 %2").arg(frame.windowTitle()).arg(int(frame.windowState()));
  for (QWidget* widget : frame.findChildren<QWidget*>())
    if (widget->isVisible())
      state << QStringLiteral("shows %1 %2 %3,%4 %5x%6 cursor %7")
                   .arg(QString::fromLatin1(widget->metaObject()->className()), widget->objectName())
                   .arg(widget->x())
                   .arg(widget->y())
                   .arg(widget->width())
                   .arg(widget->height())
                   .arg(widget->testAttribute(Qt::WA_SetCursor) ? int(widget->cursor().shape()) : -1);
  for (QAction* action : frame.findChildren<QAction*>())
    if (action->isCheckable() && action->isChecked()) state << QStringLiteral("checked ") + action->text();
  for (QAction* top : frame.menuBar()->actions()) state << QStringLiteral("menu ") + top->text();
  if (auto* area = frame.findChild<QMdiArea*>()) {
    for (QMdiSubWindow* sub : area->subWindowList())
      state << QStringLiteral("document window %1 %2").arg(sub->windowTitle()).arg(int(sub->windowState()));
    if (area->activeSubWindow()) state << QStringLiteral("active ") + area->activeSubWindow()->windowTitle();
  }
  if (QWidget* focus = QApplication::focusWidget())
    state << QStringLiteral("focus ") + QString::fromLatin1(focus->metaObject()->className());
  if (frame.statusBar()) state << QStringLiteral("status ") + frame.statusBar()->currentMessage();
  if (const QMimeData* clip = QApplication::clipboard()->mimeData()) {
    for (const QString& format : clip->formats())
      state << QStringLiteral("clipboard %1 %2").arg(format).arg(qHash(clip->data(format)));
  }
  for (const QFileInfo& file : QDir(workFolder).entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot))
    state << QStringLiteral("file %1 %2 %3")
                 .arg(file.fileName())
                 .arg(file.size())
                 .arg(file.lastModified().toMSecsSinceEpoch());
  state << QStringLiteral("messages %1 questions %2 beeps %3")
               .arg(notice.messages.size())
               .arg(notice.questions.size())
               .arg(notice.beeps);
  if (document) {
    ViewController& controller = document->GetViewController();
    state << QStringLiteral("modified %1 undo %2 redo %3")
                 .arg(document->IsModified())
                 .arg(controller.GetUndoManager().GetUndoCount())
                 .arg(controller.GetUndoManager().GetRedoCount());
    state << QStringLiteral("zoom %1").arg(controller.GetZoom().GetPercent());
    LayerList& layers = controller.GetLayerList();
    state << QStringLiteral("tool %1").arg(controller.GetTracker().GetTool());
    state << QStringLiteral("layers %1 current %2").arg(layers.GetLayerCount()).arg(layers.GetCurrentLayerIndex());
    Selection& selection = controller.GetSelection();
    state << QStringLiteral("selected %1 current %2")
                 .arg(selection.GetCount())
                 .arg(reinterpret_cast<quintptr>(selection.GetCurrentObject()));
    if (ViewWindow* view = document->GetFirstView())
      state << QStringLiteral("scrolled %1,%2").arg(view->GetScrollPosition().x).arg(view->GetScrollPosition().y);
    // The document as it would be written: any change of its content.
    QTemporaryDir folder;
    const QString written = folder.filePath(QStringLiteral("state.vrd"));
    QString message;
    if (SaveDocumentFile(written, layers, &message)) {
      QFile file(written);
      if (file.open(QIODevice::ReadOnly))
        state << QStringLiteral("content ") +
                     QString::fromLatin1(QCryptographicHash::hash(file.readAll(), QCryptographicHash::Md5).toHex());
    }
  }
  return state;
}

// What a command changed: the lines of the state that differ, each counted
// as often as it stands (two items of one name may both show a check).
inline QString StateChange(const QStringList& before, const QStringList& after) {
  std::map<QString, int> count;
  for (const QString& line : after) ++count[line];
  for (const QString& line : before) --count[line];
  QStringList changed;
  for (const auto& [line, n] : count)
    if (n != 0) changed << QStringLiteral("%1%2").arg(n > 0 ? QStringLiteral("+") : QStringLiteral("-"), line);
  return changed.join(QStringLiteral("; "));
}

struct WalkResult {
  QStringList answered;   // "path: what happened"
  QStringList disabled;   // paths shown disabled
  QStringList silent;     // enabled commands that changed nothing
  QStringList left;       // left out by the table
  QStringList repeated;   // commands that showed one dialog again after it was closed
};

// Between two commands: the tool windows and every other window the
// command left open go.
inline void CloseOtherWindows(const QWidget& frame) {
  WindowList::Global().CloseAll();
  for (QWidget* window : QApplication::topLevelWidgets())
    if (window != &frame && window->isVisible() && !window->parentWidget()) window->close();
}

// A freshly opened document gets its second box selected, as most commands
// work on one; false when it has no second box or the selection did not
// take.
inline bool SelectSecondBox(CZorbDoc& document) {
  QTest::qWait(10);
  ViewController& controller = document.GetViewController();
  const std::vector<Box*> boxes = controller.GetModel()->GetBoxList()->GetBoxes();
  if (boxes.size() < 2) return false;
  controller.GetSelection().SelectObject(boxes.at(1), 0);
  QCoreApplication::processEvents();
  return controller.GetSelection().GetCurrentObject() == boxes.at(1);
}

// A command the walk leaves out: the start of its path and why.
struct LeftOutCommand {
  const char* path;
  const char* why;
};

template <std::size_t N>
QString WhyLeftOut(const LeftOutCommand (&table)[N], const QString& path) {
  for (const LeftOutCommand& left : table)
    if (path.startsWith(QLatin1String(left.path))) return QString::fromLatin1(left.why);
  return QString();
}

// Writes down what each command did, and fails for an enabled command that
// did nothing or showed one dialog again after it was closed.
inline void ExpectEveryCommandAnswers(const WalkResult& result, qsizetype leastAnswered) {
  for (const QString& line : result.answered) std::cout << "answered " << line.toStdString() << "\n";
  for (const QString& line : result.disabled) std::cout << "disabled " << line.toStdString() << "\n";
  for (const QString& line : result.left) std::cout << "left out " << line.toStdString() << "\n";
  EXPECT_GT(result.answered.size(), leastAnswered);
  EXPECT_TRUE(result.silent.isEmpty()) << result.silent.join(u'\n').toStdString();
  EXPECT_TRUE(result.repeated.isEmpty()) << result.repeated.join(u'\n').toStdString();
}

struct WalkHooks {
  // Closes every document and opens the fixture afresh.
  std::function<void()> openFixture;
  // The active document, null without one.
  std::function<CZorbDoc*()> activeDocument;
  // What else the program did that the walk cannot see by itself (pages
  // handed to the desktop, work done by the test's stand-ins).
  std::function<QStringList()> moreState;
  // Why a command is left out, or empty to walk it.
  std::function<QString(const QString& path)> leaveOut;
};

inline WalkResult WalkCommands(QMainWindow& frame, const WalkHooks& hooks, const QString& workFolder,
                               RecordingNotice& notice) {
  WalkResult result;
  const auto state = [&] {
    return ProgramState(frame, hooks.activeDocument(), workFolder, notice) + hooks.moreState();
  };
  hooks.openFixture();
  QStringList paths;
  for (const WalkedCommand& command : ListCommands(frame)) paths << command.path;
  for (const QString& path : paths) {
    if (const QString why = hooks.leaveOut(path); !why.isEmpty()) {
      result.left << path + QStringLiteral(": ") + why;
      continue;
    }
    hooks.openFixture();
    QAction* action = nullptr;
    for (const WalkedCommand& command : ListCommands(frame))
      if (command.path == path) action = command.action;
    if (!action) continue;  // a list that changes with the document (windows)
    if (!action->isEnabled()) {
      result.disabled << path;
      continue;
    }
    const QStringList before = state();
    const int messages = static_cast<int>(notice.messages.size());
    const bool checkedBefore = action->isChecked();
    QStringList dialogs;
    {
      ModalDismisser dismisser;
      action->trigger();
      QTest::qWait(30);
      dialogs = dismisser.seen;
    }
    const QStringList after = state();
    for (qsizetype i = 1; i < dialogs.size(); ++i)
      if (dialogs.at(i) == dialogs.at(i - 1)) {
        result.repeated << path + QStringLiteral(": ") + dialogs.at(i);
        break;
      }
    QString what;
    if (!dialogs.isEmpty()) what = QStringLiteral("dialog ") + dialogs.join(QStringLiteral(", "));
    if (notice.messages.size() > messages)
      what += QStringLiteral(" message ") + notice.messages.mid(messages).join(QStringLiteral(" / "));
    if (what.isEmpty()) {
      what = StateChange(before, after);
      // An undo step that changes nothing else is no change for the user.
      bool onlyUndo = !what.isEmpty();
      for (const QString& line : what.split(QStringLiteral("; ")))
        onlyUndo &= line.mid(1).startsWith(QLatin1String("modified "));
      if (onlyUndo) what.clear();
    }
    // A choice already made (the view on show, the tool in use) stays so.
    if (what.isEmpty() && action->isCheckable() && (checkedBefore || action->isChecked())) what = QStringLiteral("already chosen");
    if (what.isEmpty())
      result.silent << path + QStringLiteral(" (") + action->objectName() + QString::fromLatin1(action->isCheckable() ? " checkable" : "") + QStringLiteral(")");
    else
      result.answered << path + QStringLiteral(": ") + what;
  }
  hooks.openFixture();
  return result;
}

}  // namespace vorrel::test
