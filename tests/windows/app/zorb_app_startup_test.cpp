// Start-up in-process: the steps in their order with a temporary program
// folder and configuration, the command line and the layer switch.

#include "engine/app/class_factory.h"
#include "engine/app/recent_file_list.h"
#include "engine/model/shape_library.h"
#include "engine/script/default_box_texts.h"
#include "support/temp_config.h"
#include "windows/app/automation_factories.h"
#include "windows/app/splash_window.h"
#include "windows/app/zorb_app_fixture.h"

#include <QMdiArea>

namespace vorrel::test {
namespace {

// Runs the program's start-up with chosen argument lists and reads back what it left behind: the
// trace of steps, the clipboard format, the registered classes, the splash and the document
// windows. Start puts a program path before the caller's arguments and hands over the recording
// notice before InitInstance, so that messages raised during start-up are caught. TearDown hides a
// splash still present before the base fixture takes down the rest. The layer test builds its own
// program object for each case instead of using the fixture's.
class ZorbAppStartup : public ZorbAppFixture {
 protected:
  bool Start(QStringList arguments) {
    arguments.prepend(programDir.filePath(QStringLiteral("zorb")));
    app.SetUserNotice(&notice);
    return app.InitInstance(arguments);
  }
  void TearDown() override {
    if (SplashWindow* splash = SplashWindow::GetSplash()) splash->Hide();
    ZorbAppFixture::TearDown();
  }
};

TEST_F(ZorbAppStartup, RunsItsStepsInOrder) {
  RecentFileList stored(PreferenceStore::DefaultApplicationKey());
  for (const char* path : {"/d.vrd", "/c.vrd", "/b.vrd", "/a.vrd"}) stored.Add(path);
  stored.Save();
  // Emptied here so that the texts counted after the start can only come from its own step.
  DefaultBoxTexts::Global().Clear();
  FrameSpy spy(app);
  // The spy has to be in place before the start, since the command posted at its end is looked for
  // in the spy's list.
  app.SetInPlaceFrame(&spy);
  const QString document = Document(QStringLiteral("two.vrd"), {"First", "Second"});

  ASSERT_TRUE(Start({document}));
  // The whole list is compared, so a step that is missing, repeated or moved fails the test.
  const QStringList expected = {"command line",    "program directory", "cursors",
                                "file version",    "user shapes",       "built-in shapes",
                                "recent files",    "default box texts", "document template",
                                "class factories", "clipboard format",  "main frame",
                                "splash",          "preferences",       "layer switch",
                                "printer",         "class registry",    "shell command",
                                "dororevuri"};
  EXPECT_EQ(app.GetStartupTrace(), expected);
  // Four stored paths and the opened document would make five; the expected 4 means that the list
  // is full and one path drops out.
  EXPECT_EQ(app.GetRecentFiles().GetSize(), 4);
  EXPECT_GT(DefaultBoxTexts::Global().GetSize(), 0);
  EXPECT_NE(ClipboardFormatId, 0u);
  EXPECT_EQ(GetClipboardFormatName(ClipboardFormatId), QStringLiteral("Vorrel Clipboard Internal Format"));
  EXPECT_GT(GetShapeLibrary().GetShapeCount(), 0);
  EXPECT_EQ(RunByOle, 0);
  EXPECT_NE(SplashWindow::GetSplash(), nullptr);
  // The title names the product and the active document.
  EXPECT_TRUE(app.GetMainWindow()->windowTitle().startsWith(QStringLiteral("Vorrel - ")));
  // The command-line file opened and went first in the recent files.
  ASSERT_EQ(app.GetDocumentFrames().size(), 1);
  EXPECT_EQ(app.GetRecentFiles().GetPaths().front(), document);
  // The Dororevuri command is posted, not sent.
  EXPECT_TRUE(spy.commands.isEmpty());
  QCoreApplication::sendPostedEvents();
  EXPECT_TRUE(spy.commands.contains(kCmdShowDororevuri));
}

TEST_F(ZorbAppStartup, EntersEveryAutomationClassInTheUsersComponentRegistry) {
  ConstructGlobalObjects(ProgramGlobalBuilders([] {}));
  // Factories registered earlier in the same process would hide a start that registers nothing, so
  // they are revoked and the stored ProgID is deleted first.
  ClassFactory::RevokeAll();
  RegistryKey classes;
  if (classes.Open(QStringLiteral("Software\\Classes"))) classes.DeleteSubKey(QStringLiteral("zorb.Application"));
  ASSERT_TRUE(ClassFactory::LookUpClassId(QStringLiteral("zorb.Application")).isEmpty());
  ASSERT_TRUE(Start({QStringLiteral("-Automation")}));
  const struct {
    const char* progId;
    const char* classId;
  } entries[] = {
      {"zorb.YarbDocument", "{4C1D7A90-3E52-4B8F-9A61-2D07C5B3E814}"},
      {"zorb.Application", "{A3E95C27-0B84-4D16-8E2F-5B71C9D40A62}"},
      {"zorb.auto_lim_application", "{1B7E3A59-C8D2-4F60-A4B1-97E5D2C08F36}"},
  };
  // Each pair is followed both ways: from the ProgID to the class id, then from the CLSID key back
  // to the ProgID.
  for (const auto& entry : entries) {
    EXPECT_EQ(ClassFactory::LookUpClassId(QString::fromLatin1(entry.progId)), QString::fromLatin1(entry.classId));
    RegistryKey key;
    QString progId;
    ASSERT_TRUE(key.Open(QStringLiteral("Software\\Classes\\CLSID\\") + QString::fromLatin1(entry.classId)));
    EXPECT_TRUE(key.ReadString(QStringLiteral("ProgID"), progId));
    EXPECT_EQ(progId, QString::fromLatin1(entry.progId));
    EXPECT_TRUE(ClassFactory::Find(progId)->IsRegistered());
  }
}

// COM passes -Embedding when it launches a local server for a client, so RunByOle turns 1 and
// neither splash nor document window may appear.
TEST_F(ZorbAppStartup, EmbeddingShowsNoSplashAndOpensNothing) {
  ASSERT_TRUE(Start({QStringLiteral("-Embedding")}));
  EXPECT_EQ(RunByOle, 1);
  EXPECT_EQ(SplashWindow::GetSplash(), nullptr);
  EXPECT_TRUE(app.GetDocumentFrames().isEmpty());
}

TEST_F(ZorbAppStartup, TheLayerSwitchAppliesOnceToTheFirstMainDocument) {
  const QString three = Document(QStringLiteral("three.vrd"), {"One", "Two", "Three"});
  const QString copy = Document(QStringLiteral("copy.vrd"), {"One", "Two", "Three"});
  // The switch counts layers from 1 and CurrentLayerIndex from 0, so /LAYER:3 expects 2. Placed
  // before the file it has no effect, and its letter case does not matter.
  const struct {
    QStringList arguments;
    int firstLayer;
  } cases[] = {
      {{three}, 0},
      {{three, "/LAYER:3"}, 2},
      {{"/LAYER:3", three}, 0},
      {{three, "/layer:2"}, 1},
      {{three, "/LAYER:9"}, 0},  // names no layer: the first
      {{three, copy, "/LAYER:2"}, 1},
  };
  for (const auto& c : cases) {
    // A new program object for each case keeps windows and a pending layer from carrying over to
    // the next.
    CZorbApp local;
    local.SetUserNotice(&notice);
    QStringList arguments = c.arguments;
    arguments.prepend(QStringLiteral("zorb"));
    ASSERT_TRUE(local.InitInstance(arguments));
    const QList<CChildFrame*> frames = local.GetDocumentFrames();
    ASSERT_FALSE(frames.isEmpty()) << notice.messages.join(u';').toStdString();
    EXPECT_EQ(CurrentLayerIndex(*frames.front()), c.firstLayer) << c.arguments.join(u' ').toStdString();
    // Only the first main document is switched.
    for (qsizetype i = 1; i < frames.size(); ++i) EXPECT_EQ(CurrentLayerIndex(*frames.at(i)), 0);
    // -1 means that no layer is pending: the start has used up the switch, or none was given.
    EXPECT_EQ(local.GetCommandLineLayer(), -1);
    // A later open never switches layers.
    CChildFrame* later = local.OpenDocumentFile(copy);
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(CurrentLayerIndex(*later), 0);
    // With the flags cleared, the windows hold no unsaved changes when the local program object
    // goes out of scope.
    for (CChildFrame* frame : local.GetDocumentFrames()) frame->SetModifiedFlag(false);
    if (SplashWindow* splash = SplashWindow::GetSplash()) splash->Hide();
  }
}

TEST_F(ZorbAppStartup, BadArgumentsNeitherCrashNorChangeFiles) {
  const QString text = Write(QStringLiteral("ärger mit leer.txt"), "Title\r\n\r\nOne.\r\n");
  // The length is given explicitly: four leading bytes and eleven characters make 15.
  const QString damaged = Write(QStringLiteral("damaged.vrd"), QByteArray("\xd0\xcf\x11\xe0 not really", 15));
  ASSERT_TRUE(Start({QStringLiteral("/nowhere/missing.vrd"), damaged, QStringLiteral("picture.png"), text,
                     QStringLiteral("/LAYER:x"), QStringLiteral("-EMBEDDINGX")}));
  // The text file became a document; the rest was reported or beeped.
  ASSERT_EQ(app.GetDocumentFrames().size(), 1);
  // The missing and the damaged file account for the two messages; picture.png is refused with a
  // beep.
  EXPECT_EQ(notice.messages.size(), 2) << notice.messages.join(u';').toStdString();
  EXPECT_EQ(notice.beeps, 2);
  QFile file(damaged);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), QByteArray("\xd0\xcf\x11\xe0 not really", 15));
}

}  // namespace
}  // namespace vorrel::test
