// The application's own commands in the main window: File, Preferences and
// the defaults, Print Setup, the Batch Processor and Publish to HTML,
// Diagram Properties, Diagram Extras, the instant chart and the analyzer
// settings, Save Shapes and the Help menu's links. The menu description
// places them.
#include "engine/platform/string_table.h"
#include "windows/app/application_commands.h"
#include "windows/app/main_frame.h"
#include "windows/app/zorb_app.h"

#include <QAction>

namespace vorrel {

void CMainFrame::CreateApplicationCommands() {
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
    // Reached by its key or message while no menu lists it.
    if (entry.menu == ApplicationMenu::kNone) addAction(action);
  }
}

}  // namespace vorrel
