// The application's own commands in the main window: File, Preferences and
// the defaults, Print Setup, the Batch Processor and Publish to HTML in the
// File menu, Diagram Properties, Diagram Extras, the instant chart and the
// analyzer settings beside the document's Diagram commands, and the Help
// menu.
#include "app/ui/application_commands.h"
#include "app/ui/main_frame.h"
#include "app/ui/zorb_app.h"
#include "platform/string_table.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace vorrel {

namespace {
constexpr int kPreferencesMenuText = 92463;  // "Preferences"
constexpr int kDefaultsMenuText = 92464;     // "Default Properties"
constexpr int kHelpMenuText = 92465;         // "&Help"
}  // namespace

void CMainFrame::CreateApplicationCommands() {
  QMenu* preferences = new QMenu(LoadResourceString(kPreferencesMenuText), this);
  QMenu* defaults = new QMenu(LoadResourceString(kDefaultsMenuText), this);
  QMenu* help = menuBar()->addMenu(LoadResourceString(kHelpMenuText));
  help->setObjectName(QStringLiteral("helpMenu"));
  QMenu* diagram = findChild<QMenu*>(QStringLiteral("diagramMenu"));
  // The File menu's commands go before the recent files.
  QList<QAction*> fileEntries;
  for (const ApplicationCommandEntry& entry : kApplicationCommands) {
    // The text before a line feed is the prompt, the one after it the
    // command's short name.
    const QString text = LoadResourceString(static_cast<int>(entry.id));
    const QString name = text.contains(u'\n') ? text.section(u'\n', 1) : text;
    auto* action = new QAction(name, this);
    action->setObjectName(QStringLiteral("command%1").arg(entry.id));
    action->setStatusTip(text.section(u'\n', 0, 0));
    action->setToolTip(name);
    const CommandId id = entry.id;
    connect(action, &QAction::triggered, this, [this, id] { RunCommand(id); });
    m_actions[entry.id] = action;
    QMenu* menu = nullptr;
    switch (entry.menu) {
      case ApplicationMenu::kFilePreferences:
        menu = preferences;
        break;
      case ApplicationMenu::kFileDefaults:
        menu = defaults;
        break;
      case ApplicationMenu::kHelp:
        menu = help;
        break;
      case ApplicationMenu::kDocument:
        menu = diagram;
        break;
      case ApplicationMenu::kFile:
        if (entry.separatorBefore) {
          auto* separator = new QAction(this);
          separator->setSeparator(true);
          fileEntries.append(separator);
        }
        fileEntries.append(action);
        continue;
      case ApplicationMenu::kNone:
        addAction(action);
        continue;
    }
    if (!menu) continue;
    if (entry.separatorBefore && !menu->isEmpty()) menu->addSeparator();
    menu->addAction(action);
  }
  if (m_fileMenu && m_recentSeparator) {
    m_fileMenu->insertSeparator(m_recentSeparator);
    m_fileMenu->insertMenu(m_recentSeparator, preferences);
    m_fileMenu->insertMenu(m_recentSeparator, defaults);
    m_fileMenu->insertActions(m_recentSeparator, fileEntries);
  }
  for (QMenu* menu : {preferences, defaults, help})
    connect(menu, &QMenu::aboutToShow, this, &CMainFrame::UpdateCommands);
}

}  // namespace vorrel
