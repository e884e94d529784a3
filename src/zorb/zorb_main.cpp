// Entry point of zorb, the main program: the globals in their fixed order,
// the application's start-up, the event loop and the end.
#include "engine/app/application_lock.h"
#include "engine/app/command_line_info.h"
#include "engine/app/global_objects.h"
#include "engine/platform/heap_pages.h"
#include "engine/platform/message_beep.h"
#include "engine/platform/string_table.h"
#include "engine/view/window_list.h"
#include "windows/app/automation_factories.h"
#include "windows/app/instance_channel.h"
#include "windows/app/main_frame.h"
#include "windows/app/program_tool_windows.h"
#include "windows/app/zorb_app.h"
#include "windows/widgets/message_box_notice.h"

#include <QApplication>
#include <QFileInfo>
#include <QIcon>

#include <cstdio>
#include <optional>

namespace {

constexpr int kNotTakenText = 91440;  // "zorb: the running program did not take %1"

// Hands the files to the running program: 0 when it took every one, else the
// files it did not take are named on standard error.
int HandOverFiles(const QString& socketPath, const vorrel::CommandLineInfo& commandLine) {
  const bool print = commandLine.shellCommand == vorrel::CommandLineInfo::kFilePrint;
  QStringList commands;
  for (const QString& file : commandLine.files)
    commands.append(vorrel::InstanceChannel::ShellCommand(QFileInfo(file).absoluteFilePath(), print));
  const QStringList refused = vorrel::InstanceChannel::HandOver(socketPath, commands);
  for (const QString& command : refused)
    std::fprintf(stderr, "%s\n", qPrintable(vorrel::LoadResourceString(kNotTakenText).arg(command)));
  return refused.isEmpty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  vorrel::UseLargeHeapPages();
  QApplication qtApplication(argc, argv);
  // Per-user data lies in $XDG_DATA_HOME/vorrel, beside the settings in
  // $XDG_CONFIG_HOME/vorrel; the desktop entry and the window class share
  // the name.
  QApplication::setOrganizationName(QString());
  QApplication::setApplicationName(QStringLiteral("vorrel"));
  QApplication::setApplicationDisplayName(QStringLiteral("Vorrel"));
  QGuiApplication::setDesktopFileName(QStringLiteral("vorrel"));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/vorrel/ICONS/105")));
  vorrel::SetBeepHandler([](unsigned) { QApplication::beep(); });

  std::optional<vorrel::CZorbApp> program;
  vorrel::ConstructGlobalObjects(vorrel::ProgramGlobalBuilders([&program] { program.emplace(); }));
  vorrel::RegisterProgramToolWindows(vorrel::WindowList::Global());

  // Files for a program of this user that already runs go to it; a program
  // started without files, or for embedding or automation, keeps to itself.
  const vorrel::CommandLineInfo commandLine = vorrel::CommandLineInfo::Parse(QApplication::arguments());
  const QString socketPath = vorrel::InstanceChannel::SocketPath();
  vorrel::InstanceChannel channel;
  const bool handsOver = !commandLine.files.isEmpty() && !commandLine.runEmbedded && !commandLine.runAutomated;
  if (!channel.Listen(socketPath) && handsOver &&
      vorrel::InstanceChannel::WaitUntilServed(socketPath, vorrel::InstanceChannel::kAnswerTimeoutMs))
    return HandOverFiles(socketPath, commandLine);

  if (!program->InitInstance(QApplication::arguments())) return program->ExitInstance(0);
  vorrel::CMainFrame* frame = program->GetMainWindow();
  channel.SetCommandHandler([frame](const QString& command) { return frame->OnDdeExecute(command); });
  channel.SetAutomationEnabled(true);
  // When the last automation client lets go of a program whose window the
  // user closed (or never saw), the program ends.
  vorrel::ApplicationLock::SetReleasedHandler([frame] {
    if (!frame->isVisible()) QApplication::quit();
  });
  // Tool windows that lie off the main window are brought back onto it.
  vorrel::WindowList::Global().SetMainWindowRect([frame]() -> std::optional<vorrel::Rect> {
    const QRect r = frame->frameGeometry();
    return vorrel::Rect(r.left(), r.top(), r.left() + r.width(), r.top() + r.height());
  });
  const int result = QApplication::exec();
  vorrel::ApplicationLock::SetReleasedHandler(nullptr);
  vorrel::WindowList::Global().SetMainWindowRect(nullptr);
  return program->ExitInstance(result);
}
