#pragma once

// Stands in for the desktop while it lives: every address opened and every
// program started is kept, by its text, and nothing runs.

#include "engine/document/attachment_launcher.h"

#include <QStringList>
#include <QUrl>

namespace vorrel::test {

class AutomationLauncherRecorder : public AttachmentLauncher {
 public:
  AutomationLauncherRecorder() { SetCurrent(this); }
  ~AutomationLauncherRecorder() override { SetCurrent(nullptr); }
  bool OpenUrl(const QUrl& url) override {
    opened.append(url.toString());
    return true;
  }
  bool StartProgram(const QString& program, const QStringList&) override {
    opened.append(program);
    return true;
  }
  QStringList opened;
};

}  // namespace vorrel::test
