#pragma once

// What the application tests share: a temporary program folder with the
// shipped templates and tips, fixture documents of several layers, and a
// frame stand-in that records the messages start-up and the commands send.

#include "engine/app/app_globals.h"
#include "engine/data/recording_notice.h"
#include "engine/document/zorb_doc.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/platform/message_beep.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/program_directory.h"
#include "engine/platform/registry_key.h"
#include "engine/util/preferences.h"
#include "support/answer_next_modal.h"
#include "windows/app/child_frame.h"
#include "windows/app/main_frame.h"
#include "windows/app/zorb_app.h"
#include "windows/view/dview_base.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace vorrel::test {

// Writes a document whose layers hold one box each with the given texts.
inline bool WriteLayeredDocument(const QString& path, const QStringList& boxTexts) {
  CZorbDoc document;
  document.OnNewDocument();
  ViewController& controller = document.GetViewController();
  for (qsizetype i = 0; i < boxTexts.size(); ++i) {
    if (i > 0) controller.CreateLayer();
    // The box is the script's last line: a box line without an end mark
    // would take the empty line after it into its text.
    controller.SetScriptAndApply(QStringLiteral("Layer\r\n\r\n") + boxTexts.at(i));
  }
  controller.GetLayerList().SetCurrentIndex(0);
  return document.OnSaveDocument(path);
}

// The index of the frame's document's current layer.
inline int CurrentLayerIndex(CChildFrame& frame) {
  LayerList& layers = frame.GetView().GetController().GetLayerList();
  for (int i = 0; i < layers.GetLayerCount(); ++i)
    if (layers.GetAt(i) == layers.GetCurrentLayer()) return i;
  return -1;
}

// Stands in for the in-place frame: records commands and answers the
// active-document question as the main window does.
class FrameSpy : public MessageTarget {
 public:
  explicit FrameSpy(CZorbApp& app) : m_app(app) {}
  LRESULT OnMessage(MessageId id, WPARAM wParam, LPARAM lParam) override {
    if (id == kMsgCommand) commands.append(static_cast<int>(wParam));
    if (id == kMsgShowWelcome) ++welcomeRequests;
    if (CMainFrame* frame = m_app.GetMainWindow(); frame && id != kMsgCommand && id != kMsgShowWelcome)
      return frame->OnMessage(id, wParam, lParam);
    return 1;
  }
  QList<int> commands;
  int welcomeRequests = 0;

 private:
  CZorbApp& m_app;
};

class ZorbAppFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(programDir.isValid());
    m_oldProgramDirectory = GetProgramDirectory();
    SetProgramDirectory(programDir.path());
    templates = programDir.filePath(QStringLiteral("TEMPLATES"));
    QDir().mkpath(templates);
    GetPreferences().directories.templates = templates;
    m_oldBeep = SetBeepHandler([this](unsigned) { ++beeps; });
    ClearStore();
  }
  void TearDown() override {
    for (CChildFrame* child : app.GetDocumentFrames()) child->SetModifiedFlag(false);
    SetBeepHandler(m_oldBeep);
    SetProgramDirectory(m_oldProgramDirectory);
    RunByOle = 0;
    ShowWelcomeOnFirstNew = 0;
    app.SetInPlaceFrame(nullptr);
  }
  static void ClearStore() {
    RegistryKey key;
    if (key.Open(QStringLiteral("Software\\KELMONT"))) key.DeleteSubKey(QStringLiteral("VORREL"));
  }
  QString Write(const QString& name, const QByteArray& bytes) {
    const QString path = files.filePath(name);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
    return path;
  }
  QString Document(const QString& name, const QStringList& boxTexts) {
    const QString path = files.filePath(name);
    EXPECT_TRUE(WriteLayeredDocument(path, boxTexts));
    return path;
  }
  // Answers the next modal dialog once it is shown.
  static void WhenModal(std::function<void(QWidget*)> answer) { AnswerNextModal(std::move(answer)); }

  QTemporaryDir programDir;
  QTemporaryDir files;
  QString templates;
  int beeps = 0;
  RecordingNotice notice;
  CZorbApp app;

 private:
  QString m_oldProgramDirectory;
  std::function<void(unsigned)> m_oldBeep;
};

}  // namespace vorrel::test
