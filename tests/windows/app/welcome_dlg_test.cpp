// The welcome screen on its own and as the first File New answers it.

#include "engine/app/recent_file_list.h"
#include "engine/app/tips_file.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "windows/app/welcome_dlg.h"
#include "windows/app/zorb_app_fixture.h"
#include "windows/widgets/item_tip_combo.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

namespace vorrel::test {
namespace {

// A macro, so the key is asked for at each use while a test runs, not once during static
// initialisation.
#define kKey (PreferenceStore::DefaultApplicationKey())

class WelcomeTest : public ZorbAppFixture {
 protected:
  // Truncates, so a second call replaces the earlier tips completely. The file is closed on
  // return, before a dialog built afterwards reads it.
  void WriteTips(const QByteArray& bytes) {
    QFile file(programDir.filePath(QStringLiteral("Tips.tip")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
  }
  // Adds the paths from last to first, so the first one passed is the most recently added. Save
  // must follow, because the dialogs read the list from the store and not from this object.
  static void StoreRecent(const QStringList& paths) {
    RecentFileList list(kKey);
    for (auto it = paths.rbegin(); it != paths.rend(); ++it) list.Add(*it);
    list.Save();
  }
  static QStringList BoxTexts(CChildFrame& child) {
    QStringList texts;
    for (Box* box : child.GetDocument().GetCurrentModel()->GetBoxList()->GetBoxes()) texts << box->GetText();
    return texts;
  }
};

// The result alone doesn't tell the buttons from a plain close: Blank Page ends as Rejected too,
// but with choice 0 and a path, where closing leaves -1 and no path.
TEST_F(WelcomeTest, EachButtonGivesItsChoicePathAndResult) {
  const struct {
    int button;
    int choice;
    const char* templateName;
    int result;
  } cases[] = {
      {WELCOME_DLG::kFlowChartButton, 1, "Blank Flow Chart.vrd", QDialog::Accepted},
      {WELCOME_DLG::kOrgChartButton, 2, "Blank Org Chart.vrd", QDialog::Accepted},
      {WELCOME_DLG::kTemplateButton, 3, nullptr, QDialog::Accepted},
      {WELCOME_DLG::kBlankPageButton, 0, "Blank.vrd", QDialog::Rejected},
      {WELCOME_DLG::kBrowseButton, 4, nullptr, QDialog::Accepted},
  };
  for (const auto& c : cases) {
    // Each case needs a fresh dialog, since the click closes it.
    WELCOME_DLG dialog(templates, kKey);
    dialog.show();
    dialog.GetButton(static_cast<WELCOME_DLG::ButtonId>(c.button))->click();
    EXPECT_EQ(dialog.GetChoice(), c.choice) << c.button;
    EXPECT_EQ(dialog.result(), c.result) << c.button;
    // A null name in the table means that the path must stay empty, as for the two buttons that
    // lead to a further dialog.
    EXPECT_EQ(dialog.GetTemplatePath(),
              c.templateName ? templates + u'/' + QString::fromLatin1(c.templateName) : QString());
    EXPECT_TRUE(dialog.GetRecentPath().isEmpty());
  }
  // Close chooses nothing; Online Tutorials keeps the dialog open and sends
  // its command on.
  WELCOME_DLG dialog(templates, kKey);
  QList<int> commands;
  QObject::connect(&dialog, &WELCOME_DLG::CommandRequested, [&commands](int id) { commands.append(id); });
  dialog.show();
  dialog.GetButton(WELCOME_DLG::kTutorialsButton)->click();
  EXPECT_TRUE(dialog.isVisible());
  EXPECT_EQ(commands, QList<int>{33450});
  dialog.reject();
  EXPECT_EQ(dialog.GetChoice(), -1);
  EXPECT_TRUE(dialog.GetTemplatePath().isEmpty());
}

TEST_F(WelcomeTest, RecentFilesAreSortedWithTheFirstChosen) {
  {
    WELCOME_DLG empty(templates, kKey);
    empty.show();
    EXPECT_TRUE(empty.RecentButtonShowsEmpty());
    // With no recent files the button does nothing: the dialog stays open and no choice is made.
    empty.GetButton(WELCOME_DLG::kRecentButton)->click();
    EXPECT_TRUE(empty.isVisible());
    EXPECT_EQ(empty.GetChoice(), -1);
  }
  // Given out of order to show the sorting: the combo lists a, b, m, z, so index 2 below is
  // /m/middle.vrd.
  StoreRecent({"/z/last.vrd", "/a/first.vrd", "/m/middle.vrd", "/b/second.vrd"});
  WELCOME_DLG dialog(templates, kKey);
  dialog.show();
  EXPECT_FALSE(dialog.RecentButtonShowsEmpty());
  ItemTipCombo& list = dialog.GetRecentList();
  ASSERT_EQ(list.count(), 4);
  EXPECT_EQ(list.itemText(0), QStringLiteral("/a/first.vrd"));
  EXPECT_EQ(list.itemText(3), QStringLiteral("/z/last.vrd"));
  EXPECT_EQ(list.currentIndex(), 0);
  list.setCurrentIndex(2);
  dialog.GetButton(WELCOME_DLG::kRecentButton)->click();
  EXPECT_EQ(dialog.GetChoice(), WELCOME_DLG::kRecentFile);
  EXPECT_EQ(dialog.GetRecentPath(), QStringLiteral("/m/middle.vrd"));
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST_F(WelcomeTest, TipsComeFromTheFileAndTheirPositionIsKept) {
  {
    // No tips file has been written yet, so the panel says so and there is no next tip to go to.
    WELCOME_DLG absent(templates, kKey);
    EXPECT_EQ(absent.GetTipText(), QStringLiteral("Tips File Absent"));
    EXPECT_FALSE(absent.findChild<QPushButton*>(QStringLiteral("nextTip"))->isEnabled());
  }
  // The comment line and the line starting with a tab are both skipped, so the first tip shown is
  // the third line.
  WriteTips("; comment\n\tindented\nFirst tip.\nSecond tip.\n");
  qint64 kept = 0;
  {
    WELCOME_DLG dialog(templates, kKey);
    EXPECT_EQ(dialog.GetTipText(), QStringLiteral("First tip.\n"));
    QPushButton* next = dialog.findChild<QPushButton*>(QStringLiteral("nextTip"));
    ASSERT_TRUE(next->isEnabled());
    next->click();
    EXPECT_EQ(dialog.GetTipText(), QStringLiteral("Second tip.\n"));
    EXPECT_EQ(dialog.GetTipPanel().GetTip(), dialog.GetTipText());
  }
  // Read only after the block above has destroyed the dialog, so a position saved as late as its
  // destruction is seen.
  kept = TipsFile::LoadStoredPosition(kKey);
  EXPECT_GT(kept, 0);
  WELCOME_DLG again(templates, kKey);
  EXPECT_EQ(again.GetTipText(), QStringLiteral("First tip.\n"));  // past the end: the first
  // The tips file has 43 bytes, so this position lies far past its end; the dialog must start over
  // instead of failing.
  TipsFile::StorePosition(kKey, 999999);
  WELCOME_DLG beyond(templates, kKey);
  EXPECT_EQ(beyond.GetTipText(), QStringLiteral("First tip.\n"));
  // A file that exists but holds no tip gets a different text from a missing one.
  WriteTips("; nothing but comments\n");
  WELCOME_DLG corrupted(templates, kKey);
  EXPECT_EQ(corrupted.GetTipText(), QStringLiteral("Tips File Corrupted"));
}

TEST_F(WelcomeTest, TheTipPanelShowsTheBitmapTheHeaderAndTheWrappedTip) {
  WriteTips("A tip long enough to need wrapping over several lines of the white panel of the welcome screen.\n");
  WELCOME_DLG dialog(templates, kKey);
  WelcomeTipPanel& panel = dialog.GetTipPanel();
  // The panel is rendered at the size the dialog's layout gives it: a
  // hidden dialog lays its children out again when one of them renders.
  dialog.show();
  QCoreApplication::processEvents();
  QImage image(panel.size(), QImage::Format_RGB32);
  panel.render(&image);
  // Counts the rows of an area that have at least one pixel that isn't white; a row adds one
  // however much ink it has. The area is cut off at the right and bottom edges of the image, so it
  // may reach past them but must not start at a negative position.
  const auto inkRows = [&image](const QRect& area) {
    int rows = 0;
    for (int y = area.top(); y <= area.bottom() && y < image.height(); ++y) {
      bool ink = false;
      for (int x = area.left(); x <= area.right() && x < image.width(); ++x)
        ink |= image.pixel(x, y) != qRgb(255, 255, 255);
      rows += ink;
    }
    return rows;
  };
  const QRect bitmap = panel.BitmapRect();
  EXPECT_GT(inkRows(bitmap), bitmap.height() / 2);
  // Starts just right of the bitmap, so the bitmap's own ink can't pass for the header.
  const QRect header(bitmap.right() + 8, bitmap.top(), 200, bitmap.height());
  EXPECT_GT(inkRows(header), 8);
  // Wrapped over more than one line of 14-pixel text.
  EXPECT_GT(inkRows(panel.TipRect()), 20);
  ASSERT_EQ(image.size(), panel.size());
  // The far corner lies outside the text and shows that the panel's white background was painted.
  EXPECT_EQ(image.pixel(panel.width() - 2, panel.height() - 2), qRgb(255, 255, 255));
}

TEST_F(WelcomeTest, TheFirstFileNewWaitsForTheAnswerAndCloseGivesTheBlankTemplate) {
  // The text marks the origin: finding it in the new document proves that the blank template was
  // loaded.
  ASSERT_TRUE(WriteLayeredDocument(templates + QStringLiteral("/Blank.vrd"), {"From the blank template"}));
  CMainFrame& frame = app.CreateMainFrame();
  app.SetUserNotice(&notice);
  frame.show();
  // Set together with the preference below, so that this File New is one that brings up the
  // welcome screen.
  ShowWelcomeOnFirstNew = 1;
  GetPreferences().general.showWelcomeDialog = 1;
  frame.RunCommand(kCmdFileNew);
  // The command returns before the question is asked, so there is no document yet.
  EXPECT_TRUE(app.GetDocumentFrames().isEmpty());
  bool answered = false;
  WhenModal([&answered](QWidget* modal) {
    auto* welcome = qobject_cast<WELCOME_DLG*>(modal);
    ASSERT_NE(welcome, nullptr);
    welcome->GetDontShowBox().setChecked(true);
    answered = true;
    welcome->reject();
  });
  // Delivers the queued welcome dialog, whose handler above answers it. The second round below
  // delivers what the answer queued, and only then does the document exist.
  QCoreApplication::sendPostedEvents();
  EXPECT_TRUE(answered);
  QCoreApplication::sendPostedEvents();
  ASSERT_EQ(app.GetDocumentFrames().size(), 1);
  EXPECT_TRUE(BoxTexts(*app.GetDocumentFrames().front()).contains(QStringLiteral("From the blank template")));
  // The tick in the box is stored although the dialog was closed without a choice.
  EXPECT_EQ(GetPreferences().general.showWelcomeDialog, 0);

  // A second File New never shows the dialog.
  frame.RunCommand(kCmdFileNew);
  // This document is there at once, with no posted events to deliver first.
  EXPECT_EQ(app.GetDocumentFrames().size(), 2);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(WelcomeTest, TheChoicesBecomeTheirCommandsAndDocuments) {
  ASSERT_TRUE(WriteLayeredDocument(templates + QStringLiteral("/Blank Flow Chart.vrd"), {"Flow start"}));
  CMainFrame& frame = app.CreateMainFrame();
  app.SetUserNotice(&notice);
  frame.show();
  // Records the commands passed on, so the template and browse answers can be checked without
  // opening their dialogs.
  FrameSpy spy(app);
  app.SetInPlaceFrame(&spy);
  // Sets up the answer before ShowWelcome, since the dialog is answered during that call, then
  // delivers the command or document that the answer queued.
  const auto answerWith = [this](int button, bool dontShow) {
    WhenModal([button, dontShow](QWidget* modal) {
      auto* welcome = qobject_cast<WELCOME_DLG*>(modal);
      ASSERT_NE(welcome, nullptr);
      welcome->GetDontShowBox().setChecked(dontShow);
      welcome->GetButton(static_cast<WELCOME_DLG::ButtonId>(button))->click();
    });
    app.ShowWelcome();
    QCoreApplication::sendPostedEvents();
  };

  answerWith(WELCOME_DLG::kTemplateButton, false);
  EXPECT_EQ(spy.commands, QList<int>{kCmdNewFromTemplate});
  EXPECT_EQ(GetPreferences().general.showWelcomeDialog, 1);
  answerWith(WELCOME_DLG::kBrowseButton, true);
  // The spy keeps its list between answers, so the first command is still in front.
  EXPECT_EQ(spy.commands, (QList<int>{kCmdNewFromTemplate, 57601}));
  EXPECT_EQ(GetPreferences().general.showWelcomeDialog, 0);
  EXPECT_TRUE(app.GetDocumentFrames().isEmpty());

  // The previous answer turned the preference off, yet ShowWelcome called directly still brings up
  // the dialog.
  answerWith(WELCOME_DLG::kFlowChartButton, false);
  ASSERT_EQ(app.GetDocumentFrames().size(), 1);
  EXPECT_TRUE(BoxTexts(*app.GetDocumentFrames().back()).contains(QStringLiteral("Flow start")));

  // A template that is not there leaves the new document empty and says so.
  answerWith(WELCOME_DLG::kOrgChartButton, false);
  EXPECT_EQ(app.GetDocumentFrames().size(), 2);
  // The count covers the whole test, so the flow chart that loaded raised no message.
  EXPECT_EQ(notice.messages.size(), 1);
}

}  // namespace
}  // namespace vorrel::test
