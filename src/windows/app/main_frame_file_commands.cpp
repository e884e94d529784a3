// The main frame's File menu commands that the application answers: New
// (the menu item runs New from template, the key Ctrl+N File New), Open,
// Close All and the recent files.
#include "engine/app/recent_file_list.h"
#include "engine/platform/string_table.h"
#include "engine/util/drawing_globals.h"
#include "windows/app/main_frame.h"
#include "windows/app/zorb_app.h"

#include <QAction>
#include <QDir>
#include <QMenu>

namespace vorrel {

namespace {
// Close All takes its menu text from this string and its status tip from the one under its command
// id.
constexpr int kCloseAllMenuTextId = 41412;
// All recent-file items share the prompt stored under the first one's id.
constexpr int kRecentFileTipId = kCmdFirstRecentFile;  // "Open this document"

bool IsRecentFileCommand(CommandId id) {
  // The upper end is excluded: the ids run from kCmdFirstRecentFile for kMaxEntries places.
  return id >= kCmdFirstRecentFile && id < kCmdFirstRecentFile + RecentFileList::kMaxEntries;
}
}  // namespace

void CMainFrame::CreateFileCommands() {
  // The menu's New item opens the template picker; the key goes to File New.
  auto* fromTemplate = new QAction(LoadResourceString(kCmdFileNew) + QStringLiteral("\tCtrl+N"), this);
  fromTemplate->setObjectName(QStringLiteral("command%1").arg(kCmdNewFromTemplate));
  fromTemplate->setStatusTip(LoadResourceString(kCmdNewFromTemplate));
  connect(fromTemplate, &QAction::triggered, this, [this] { RunCommand(kCmdNewFromTemplate); });
  m_actions[kCmdNewFromTemplate] = fromTemplate;
  // The File New action must already be in m_actions, since operator[] would insert a null pointer
  // for a missing id. It belongs to the window so that its key works without a menu item.
  addAction(m_actions[kCmdFileNew]);

  auto* closeAll = new QAction(LoadResourceString(kCloseAllMenuTextId), this);
  closeAll->setObjectName(QStringLiteral("command%1").arg(kCmdCloseAll));
  closeAll->setStatusTip(LoadResourceString(kCmdCloseAll));
  connect(closeAll, &QAction::triggered, this, [this] { RunCommand(kCmdCloseAll); });
  m_actions[kCmdCloseAll] = closeAll;

  for (int i = 0; i < RecentFileList::kMaxEntries; ++i) {
    const CommandId id = kCmdFirstRecentFile + static_cast<CommandId>(i);
    auto* recent = new QAction(this);
    recent->setStatusTip(LoadResourceString(kRecentFileTipId));
    // Hidden and without text until UpdateRecentFileItems finds a path for its place.
    recent->setVisible(false);
    connect(recent, &QAction::triggered, this, [this, id] { RunCommand(id); });
    m_actions[id] = recent;
  }
}

void CMainFrame::UpdateRecentFileItems() {
  // Without an application the list is empty, which hides every item and the separators.
  const QStringList paths = m_app ? m_app->GetRecentFiles().GetPaths() : QStringList();
  for (int i = 0; i < RecentFileList::kMaxEntries; ++i) {
    QAction* item = m_actions[kCmdFirstRecentFile + static_cast<CommandId>(i)];
    const bool used = i < paths.size();
    item->setVisible(used);
    if (used) {
      QString shown = QDir::toNativeSeparators(paths.at(i));
      // A single ampersand would mark a mnemonic: a folder "R&D" becomes "R&&D" and is shown as
      // "R&D".
      shown.replace(u'&', QStringLiteral("&&"));
      // Places count from zero and labels from one, so the first path reads "&1 path". The path is
      // filled in last, so a "%1" inside a file name is not taken for a place marker.
      item->setText(QStringLiteral("&%1 %2").arg(i + 1).arg(shown));
    }
  }
  for (QAction* separator : m_recentSeparators) separator->setVisible(!paths.isEmpty());
}

bool CMainFrame::IsFileCommandEnabled(CommandId id, bool& enabled) const {
  if (IsRecentFileCommand(id)) {
    // Not while the diagram is drawn for printing, preview or a metafile.
    const int index = static_cast<int>(id - kCmdFirstRecentFile);
    // With three files stored, places 0 to 2 can be enabled and place 3 cannot. The command is
    // answered either way.
    enabled = m_app && index < m_app->GetRecentFiles().GetSize() && RenderMode() == kRenderScreen;
    return true;
  }
  switch (id) {
    case kCmdFileNew:
    case kCmdFileOpen:
    case kCmdNewFromTemplate:
      enabled = true;
      return true;
    case kCmdCloseAll:
      enabled = GetActiveChild() != nullptr;
      return true;
    default:
      return false;
  }
}

// Returns false for a command that is not a file command, and for every command while there is no
// application.
bool CMainFrame::RunFileCommand(CommandId id) {
  if (!m_app) return false;
  if (IsRecentFileCommand(id)) {
    // The offset from the first id is the zero-based place that UpdateRecentFileItems used to
    // label the item.
    m_app->OpenRecentFile(static_cast<int>(id - kCmdFirstRecentFile));
    return true;
  }
  switch (id) {
    case kCmdFileNew:
      m_app->OnFileNew();
      return true;
    case kCmdFileOpen:
      m_app->OnFileOpen();
      return true;
    case kCmdNewFromTemplate:
      m_app->OnFileNewFromTemplate();
      return true;
    case kCmdCloseAll:
      m_app->OnCloseAll();
      return true;
    default:
      return false;
  }
}

}  // namespace vorrel
