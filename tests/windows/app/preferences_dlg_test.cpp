// The Preferences sheet: its pages edit copies, OK writes them back, Cancel
// and Enter change nothing, and it reopens where the user left it.

#include "engine/app/dialog_rect_map.h"
#include "engine/app/preference_store.h"
#include "engine/script/default_box_texts.h"
#include "engine/util/palette.h"
#include "engine/view/tool_window.h"
#include "engine/view/window_list.h"
#include "support/selection_broadcast_counter.h"
#include "windows/app/application_commands.h"
#include "windows/app/application_dialogs.h"
#include "windows/app/pref_page_appearance.h"
#include "windows/app/pref_page_dirs_dlg.h"
#include "windows/app/pref_page_general_dlg.h"
#include "windows/app/pref_page_macros_dlg.h"
#include "windows/app/preferences_dlg.h"
#include "windows/widgets/control_messages.h"
#include "windows/widgets/font_name_combo.h"
#include "windows/widgets/font_panel.h"
#include "windows/widgets/font_size_combo.h"
#include "windows/widgets/font_toggle_button.h"
#include "windows/widgets/spiner.h"
#include "zorb_app_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QLineEdit>
#include <QListWidget>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>

namespace vorrel::test {
namespace {

// Exercises the Preferences sheet both through the application command, with the modal run
// replaced by a function, and as a sheet built directly. Data goes in by SetData(), is edited in
// the pages' copies and comes back by GetData() once the sheet was accepted; the default box
// texts, held in a global table, travel the same way. The fixture saves and restores that table
// and the global preferences around each test. This recorder serves the help test, collecting the
// addresses that would otherwise be opened on the desktop.
class PreferencesUrlRecorder : public QObject {
  Q_OBJECT

 public slots:
  // QDesktopServices calls this by its name "Open", so it has to remain a slot of a Q_OBJECT
  // class.
  void Open(const QUrl& url) { opened.append(url); }

 public:
  QList<QUrl> opened;
};

// Searches the page's descendants by control id and answers null when none matches. Callers cast
// the result statically, so the id and the expected widget class must agree.
QWidget* Control(QWidget& page, int id) {
  for (QWidget* child : page.findChildren<QWidget*>())
    if (ControlIdOf(child) == id) return child;
  return nullptr;
}

class PreferencesSheetTest : public ZorbAppFixture {
 protected:
  void SetUp() override {
    ZorbAppFixture::SetUp();
    // Copied before SetDefaults() overwrites the preferences, for TearDown to put back.
    m_savedPreferences = GetPreferences();
    // The appearances as the program starts with them.
    PreferenceStore().SetDefaults();
    // Two copies with different jobs: m_oldTexts is the table as it was before the test and is
    // restored at the end, m_savedTexts is the freshly loaded table that the tests compare with.
    m_oldTexts = DefaultBoxTexts::Global();
    DefaultBoxTexts::Global().Load();
    m_savedTexts = DefaultBoxTexts::Global();
    // Without a remembered rectangle the sheet opens at its own default place, whatever an earlier
    // test left.
    GetDialogRectMap().RemoveAll();
    GetPreferences().general.userName = "Ann";
    GetPreferences().directories.templates = "/srv/templates";
  }
  void TearDown() override {
    // The chooser is static and one test installs a lambda that refers to its local variables, so
    // it must not outlive the test.
    PREF_PAGE_DIRS_DLG::SetFolderChooser(nullptr);
    GetPreferences() = m_savedPreferences;
    DefaultBoxTexts::Global() = m_oldTexts;
    GetDialogRectMap().RemoveAll();
    ZorbAppFixture::TearDown();
  }

  // Changes something on every page of the sheet.
  static void ChangeEveryPage(PREFERENCES_DLG& sheet) {
    QTabWidget& tabs = sheet.GetTabs();
    for (int i = 0; i < tabs.count(); ++i) tabs.setCurrentIndex(i);
    QTest::keyClicks(static_cast<QLineEdit*>(Control(sheet.GetGeneralPage(), 2229)), "xyz");
    // Emitting the signal does not in itself move the combo's current index; the page has to take
    // the 2 from the signal, and the OK test expects it as kUnitsPoints.
    static_cast<QComboBox*>(Control(sheet.GetGeneralPage(), 2228))->activated(2);
    PREF_PAGE_DIRS_DLG::SetFolderChooser([](QWidget*, const QString&, const QString&) { return QString("/chosen"); });
    // No row is picked first, so this changes the last one, selected from the start: the bookmark
    // location.
    sheet.GetDirectoriesPage().OnModify();
    // The message carries the colour and the id of the control it was chosen for. Ids are read per
    // page: 2112 is the background on the editor page but the path colour on the analysis page.
    SendMessage(&sheet.GetEditorPage(), kMsgColorChosen, RGB(255, 0, 0), 2112);
    sheet.GetEditorPage().GetFontPanel().GetButton(FontToggleButton::kBold)->click();
    static_cast<QCheckBox*>(Control(sheet.GetEditorPage(), 2345))->click();
    SendMessage(&sheet.GetGridPage(), kMsgColorChosen, RGB(255, 0, 0), 2104);
    SendMessage(&sheet.GetNotesPage(), kMsgColorChosen, RGB(255, 0, 0), 2104);
    QLineEdit* macro = sheet.GetMacrosPage().GetEdit();
    macro->setFocus();
    QTest::keyClicks(macro, "!");
    // The edit does not lose the focus here, so its text is taken over by an explicit call.
    sheet.GetMacrosPage().SaveControls();
    SendMessage(&sheet.GetAnalysisPage(), kMsgColorChosen, RGB(255, 0, 0), 2112);
  }

  Preferences m_savedPreferences;
  DefaultBoxTexts m_savedTexts;
  DefaultBoxTexts m_oldTexts;
};

TEST_F(PreferencesSheetTest, CancelAfterChangingEveryPageChangesNothing) {
  app.CreateMainFrame();
  const Preferences before = GetPreferences();
  const DefaultBoxTexts textsBefore = DefaultBoxTexts::Global();
  int shown = 0;
  // Takes the place of the modal loop, so the sheet is filled in here and the returned value
  // decides as the user's button would.
  app.GetDialogs().runModal = [&](QDialog& dialog) {
    auto& sheet = static_cast<PREFERENCES_DLG&>(dialog);
    sheet.show();
    ChangeEveryPage(sheet);
    ++shown;
    return static_cast<int>(QDialog::Rejected);
  };
  app.RunAppCommand(kCmdGeneralPreferences);
  // Without this count the test would also pass if the command never opened the sheet.
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(GetPreferences(), before);
  EXPECT_EQ(DefaultBoxTexts::Global().GetSize(), textsBefore.GetSize());
  for (int i = 0; i < textsBefore.GetSize(); ++i) EXPECT_EQ(DefaultBoxTexts::Global()[i].text, textsBefore[i].text);
}

TEST_F(PreferencesSheetTest, OkTakesTheChangesRefreshesAndBroadcastsTheSelection) {
  app.CreateMainFrame();
  SelectionBroadcastCounter listener;
  WindowList::Global().Add(&listener, 9001);
  const Preferences before = GetPreferences();
  app.GetDialogs().runModal = [&](QDialog& dialog) {
    auto& sheet = static_cast<PREFERENCES_DLG&>(dialog);
    sheet.show();
    ChangeEveryPage(sheet);
    // accept() sets the result that is returned next; without it result() would still be 0, which
    // is Rejected.
    sheet.accept();
    return sheet.result();
  };
  app.RunAppCommand(kCmdGeneralPreferences);
  // The listener is a local object, so it has to leave the global list before the test ends.
  WindowList::Global().Remove(&listener);
  const Preferences& after = GetPreferences();
  EXPECT_EQ(after.general.userName, "Annxyz");
  EXPECT_EQ(after.general.units, kUnitsPoints);
  EXPECT_EQ(after.directories.bookmarkLocation, "/chosen");
  // Only the selected folder row was modified; the other folders must come back as they went in.
  EXPECT_EQ(after.directories.templates, before.directories.templates);
  EXPECT_EQ(after.editor.backgroundColor, GetPaletteIndex(RGB(255, 0, 0)));
  EXPECT_NE(after.editor.font.weight, before.editor.font.weight);
  EXPECT_NE(after.editor.activateMacros, before.editor.activateMacros);
  EXPECT_EQ(after.grid.fontColor, GetPaletteIndex(RGB(255, 0, 0)));
  EXPECT_EQ(after.analysis.pathColor, GetPaletteIndex(RGB(255, 0, 0)));
  EXPECT_EQ(DefaultBoxTexts::Global()[0].text, m_savedTexts[0].text + "!");
  // Several pages changed, yet the selection is broadcast once for the whole sheet.
  EXPECT_EQ(listener.heard, 1);
}

TEST_F(PreferencesSheetTest, OkWithOnlyTheGeneralPageLeavesTheRestUnchanged) {
  Preferences& preferences = GetPreferences();
  // Values set apart from the defaults, so that a page nobody touched would be noticed if it wrote
  // something else back.
  preferences.editor.backgroundColor = 12;
  preferences.analysis.delay = 70;
  preferences.general.splitterRatio = 31000;
  // A copy, since preferences refers to the global object that GetData() writes into.
  const Preferences before = preferences;
  PREFERENCES_DLG sheet("Preferences");
  sheet.SetData(preferences);
  sheet.show();
  QTest::keyClicks(static_cast<QLineEdit*>(Control(sheet.GetGeneralPage(), 2230)), "Acme");
  sheet.GetOkButton()->click();
  ASSERT_EQ(sheet.result(), QDialog::Accepted);
  sheet.GetData(preferences);
  Preferences expected = before;
  expected.general.companyName += "Acme";
  EXPECT_EQ(preferences.general.companyName, expected.general.companyName);
  EXPECT_EQ(preferences.general, expected.general);
  EXPECT_EQ(preferences.directories, expected.directories);
  EXPECT_EQ(preferences.editor, expected.editor);
  EXPECT_EQ(preferences.grid, expected.grid);
  EXPECT_EQ(preferences.notes, expected.notes);
  EXPECT_EQ(preferences.analysis, expected.analysis);
  // The comparisons by page name the part that differs; this one covers the structure as a whole.
  EXPECT_EQ(preferences, expected);
}

TEST_F(PreferencesSheetTest, TheUnitsItemFollowsTheStoredValue) {
  for (const qint16 units : {kUnitsInches, kUnitsCentimeters, kUnitsPoints}) {
    GetPreferences().general.units = units;
    PREFERENCES_DLG sheet("Preferences");
    sheet.SetData(GetPreferences());
    auto* combo = static_cast<QComboBox*>(Control(sheet.GetGeneralPage(), 2228));
    // The stored value is itself the item's index, so the order of the combo's items must match
    // the unit constants.
    EXPECT_EQ(combo->currentIndex(), units);
    EXPECT_EQ(combo->count(), 3);
  }
}

TEST_F(PreferencesSheetTest, EnterInAnEditDoesNotCloseTheSheet) {
  PREFERENCES_DLG sheet("Preferences");
  sheet.SetData(GetPreferences());
  sheet.show();
  QWidget* edit = Control(sheet.GetGeneralPage(), 2229);
  edit->setFocus();
  QTest::keyClick(edit, Qt::Key_Return);
  // Return and the keypad's Enter are separate keys in Qt. Visibility is the deciding check,
  // because a result of 0 is also what a rejected dialog has.
  QTest::keyClick(edit, Qt::Key_Enter);
  EXPECT_TRUE(sheet.isVisible());
  EXPECT_EQ(sheet.result(), 0);
}

TEST_F(PreferencesSheetTest, ColoursBecomePaletteIndexesWithBlackForOthers) {
  PREFERENCES_DLG sheet("Preferences");
  GetPreferences().notes.backgroundColor = 5;
  sheet.SetData(GetPreferences());
  PREF_PAGE_NOTES_DLG& notes = sheet.GetNotesPage();
  struct Case {
    COLORREF chosen;
    qint32 stored;
  };
  // A colour outside the palette is stored as black and a palette colour as its index. The third
  // value has its high byte set, unlike a plain RGB colour, and must give 5, the index the sheet
  // was loaded with.
  for (const Case& c :
       {Case{RGB(1, 2, 3), kPaletteBlack}, Case{GetPaletteColor(kPaletteRed), kPaletteRed}, Case{0xFF000000u, 5}}) {
    EXPECT_EQ(SendMessage(&notes, kMsgColorChosen, c.chosen, 2112), 1);
    EXPECT_EQ(notes.GetValues().backgroundColor, c.stored) << std::hex << c.chosen;
  }
}

TEST_F(PreferencesSheetTest, TheDelaySpinnerTakesItsRangeFromItsText) {
  GetPreferences().analysis.delay = 70;
  PREFERENCES_DLG sheet("Preferences");
  sheet.SetData(GetPreferences());
  SPINER& spin = sheet.GetAnalysisPage().GetSpin();
  EXPECT_EQ(spin.GetMinimum(), 10);
  EXPECT_EQ(spin.GetMaximum(), 600);
  EXPECT_EQ(spin.GetStep(), 20);
  // One step up from 70 is 70 + 20 = 90, within the range of 10 to 600.
  spin.stepBy(1);
  AnalysisPreferences values;
  sheet.GetAnalysisPage().GetValues(values);
  EXPECT_EQ(values.delay, 90);
}

TEST_F(PreferencesSheetTest, MacroTextIsTakenWhenTheEditLosesTheFocus) {
  PREFERENCES_DLG sheet("Preferences");
  sheet.SetData(GetPreferences());
  sheet.show();
  sheet.activateWindow();
  // Focus changes reach the widgets only while their window is active, and this test depends on
  // the edit losing the focus.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&sheet));
  sheet.GetTabs().setCurrentWidget(&sheet.GetMacrosPage());
  PREF_PAGE_MACROS_DLG& page = sheet.GetMacrosPage();
  page.GetList()->setCurrentRow(2);
  EXPECT_EQ(page.GetEdit()->text(), m_savedTexts[2].text);
  page.GetEdit()->setFocus();
  page.GetEdit()->selectAll();
  QTest::keyClicks(page.GetEdit(), "Maybe");
  page.GetList()->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(page.GetTexts()[2].text, "Maybe");
  EXPECT_EQ(page.GetList()->item(2)->text(), "Maybe");
  EXPECT_EQ(page.GetList()->currentRow(), 0);
  // The list is back on row 0 while the edit still shows the text of row 2. If the next loss of
  // focus stored it blindly, "Maybe" would overwrite the first line.
  EXPECT_EQ(page.GetEdit()->text(), "Maybe");
  // The line then selected keeps its text when the focus goes again.
  page.GetEdit()->setFocus();
  page.GetList()->setFocus();
  EXPECT_EQ(page.GetTexts()[0].text, m_savedTexts[0].text);
  // Only OK puts it into the program's table.
  EXPECT_EQ(DefaultBoxTexts::Global()[2].text, m_savedTexts[2].text);
  sheet.accept();
  // Besides filling the preferences, GetData() puts the pages' macro texts into the global table.
  sheet.GetData(GetPreferences());
  EXPECT_EQ(DefaultBoxTexts::Global()[2].text, "Maybe");
}

TEST_F(PreferencesSheetTest, ModifyReplacesTheSelectedFolderUnlessCancelled) {
  PREFERENCES_DLG sheet("Preferences");
  sheet.SetData(GetPreferences());
  PREF_PAGE_DIRS_DLG& page = sheet.GetDirectoriesPage();
  QTreeWidget* list = page.GetList();
  ASSERT_EQ(list->topLevelItemCount(), 4);
  // The last row is selected at the start.
  EXPECT_EQ(list->currentItem(), list->topLevelItem(3));
  list->setCurrentItem(list->topLevelItem(1));
  QString title;
  QString offered;
  // Empty at first, which the page treats as a cancelled choice. The lambda refers to this
  // variable, so assigning it later changes what the next call answers.
  QString answer;
  PREF_PAGE_DIRS_DLG::SetFolderChooser([&](QWidget*, const QString& caption, const QString& folder) {
    title = caption;
    offered = folder;
    return answer;
  });
  page.OnModify();
  EXPECT_EQ(title, "Modify Location");
  EXPECT_EQ(offered, "/srv/templates");
  EXPECT_EQ(page.GetValues().templates, "/srv/templates");
  answer = "/home/ann/templates";
  page.OnModify();
  EXPECT_EQ(page.GetValues().templates, "/home/ann/templates");
  EXPECT_EQ(list->topLevelItem(1)->text(1), "/home/ann/templates");
}

TEST_F(PreferencesSheetTest, TheSheetReopensWhereItWasMovedAlsoAfterARestart) {
  QPoint first;
  {
    // The sheet is destroyed at the end of the block, so the second one can know the position only
    // from what is stored outside it.
    PREFERENCES_DLG sheet("Preferences");
    sheet.show();
    first = sheet.pos();
    sheet.move(first + QPoint(37, 23));
    QApplication::processEvents();
  }
  {
    PREFERENCES_DLG sheet("Preferences");
    sheet.show();
    EXPECT_EQ(sheet.pos(), first + QPoint(37, 23));
  }
  PreferenceStore store;
  store.Save();
  // Emptying the map after saving means that the position can only come back through Load(), as
  // after a restart.
  GetDialogRectMap().RemoveAll();
  store.Load();
  PREFERENCES_DLG sheet("Preferences");
  sheet.show();
  EXPECT_EQ(sheet.pos(), first + QPoint(37, 23));
}

TEST_F(PreferencesSheetTest, EachPageAnswersTheHelpRequestWithItsTopic) {
  PreferencesUrlRecorder urls;
  // Takes over addresses of the file scheme, so no browser starts and the recorder gets them
  // instead.
  QDesktopServices::setUrlHandler(QStringLiteral("file"), &urls, "Open");
  QDir(programDir.path()).mkpath("help/Vorrel7");
  const QStringList topics = {"generalpreferences.htm", "changinggeneralpreferences.directories.htm",
                              "changinggeneralpreferenceseditordatanotesmacrotextanalysis.htm"};
  for (const QString& topic : topics) {
    // The topic files stay empty, because only the names of the opened addresses are compared.
    QFile page(programDir.filePath("help/Vorrel7/" + topic));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
  }
  PREFERENCES_DLG sheet("Preferences");
  QTabWidget& tabs = sheet.GetTabs();
  ASSERT_EQ(tabs.count(), 7);
  for (int i = 0; i < tabs.count(); ++i)
    EXPECT_EQ(SendMessage(dynamic_cast<MessageTarget*>(tabs.widget(i)), kMsgHelpRequest), 1);
  // Removed while urls still exists, so the service keeps no handler that points at a local
  // object.
  QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
  ASSERT_EQ(urls.opened.size(), 7);
  // The first two pages have topics of their own and pages 2 to 6 share the third, hence min(i,
  // 2).
  for (int i = 0; i < 7; ++i) EXPECT_EQ(urls.opened.at(i).fileName(), topics.at(std::min(i, 2))) << i;
}

}  // namespace
}  // namespace vorrel::test

#include "preferences_dlg_test.moc"
