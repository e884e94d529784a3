// Document Properties and Diagram Statistics over a document of one layer:
// what each page shows, what OK writes, the Custom page's steps.

#include "engine/document/zorb_doc.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/platform/file_version.h"
#include "engine/util/preferences.h"
#include "engine/view/view_controller.h"
#include "windows/document/diagram_stats_dlg.h"
#include "windows/document/doc_property_dlg.h"

#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace vorrel::test {
namespace {

// Each test gets a new document with no frame and no views, so the sheets are given the controller
// directly. The general preferences are shared by the whole process, which is why they are saved
// and put back around each test.
class DocumentSheetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    document.OnNewDocument();
    // Two sentences below the title make two boxes joined by one automatic line. The statistics
    // tests below count on these numbers.
    Controller().SetScriptAndApply(QStringLiteral("Plan\r\n\r\nOne.\r\nTwo."));
    // The copy has to be taken before the next two lines overwrite the names, or TearDown would
    // restore the test's own values. The names are set after OnNewDocument, so a new document
    // cannot have picked them up.
    m_preferences = GetPreferences().general;
    GetPreferences().general.userName = QStringLiteral("Ann");
    GetPreferences().general.companyName = QStringLiteral("Kelmont");
  }
  void TearDown() override { GetPreferences().general = m_preferences; }
  ViewController& Controller() { return document.GetViewController(); }
  // Returns the live properties, not a copy, so a test can read here what accept() has just
  // written.
  DocumentProperties& Stored() { return Controller().GetLayerList().GetDocumentProperties(); }
  // Joins the first two columns as "name=value", so that one comparison checks names, values and
  // row order. Each row needs an item in both cells, because item() returns null for a cell that
  // was never set.
  QStringList Rows(QTableWidget* list) {
    QStringList rows;
    for (int row = 0; row < list->rowCount(); ++row)
      rows << list->item(row, 0)->text() + u'=' + list->item(row, 1)->text();
    return rows;
  }

  CZorbDoc document;

 private:
  GeneralPreferences m_preferences;
};

TEST_F(DocumentSheetsTest, OkOnTheGeneralTabWritesNothing) {
  // An empty author is what the Summary page would fill from the preferences. If OK wrote that
  // page without its having been opened, "Ann" would appear in the properties and the last
  // comparison would fail.
  Stored().author.clear();
  Stored().customProperties.Set(QStringLiteral("Client"), QStringLiteral("Acme"));
  // Taken by value. A reference would compare the stored properties with themselves.
  const DocumentProperties before = Stored();
  DOC_PROPERTY_DLG sheet(&Controller(), QString(), kCurrentFileVersion);
  sheet.show();
  EXPECT_EQ(sheet.GetTabs()->currentIndex(), 0);
  // A page makes its fields only when its tab is first opened, and a page never created has
  // nothing for OK to write.
  EXPECT_FALSE(sheet.GetSummaryPage()->IsCreated());
  // Enter neither applies nor closes.
  QTest::keyClick(&sheet, Qt::Key_Return);
  EXPECT_TRUE(sheet.isVisible());
  sheet.accept();
  EXPECT_FALSE(sheet.IsChanged());
  EXPECT_EQ(Stored(), before);
}

TEST_F(DocumentSheetsTest, SummaryFallsBackToThePreferencesAndKeepsTheStoredTitle) {
  Stored().title = QStringLiteral("Stored title");
  Stored().keywords = QStringLiteral("a:b, [x]");
  DOC_PROPERTY_DLG sheet(&Controller(), QString(), kCurrentFileVersion);
  sheet.show();
  sheet.GetTabs()->setCurrentIndex(1);
  DOC_PROP_SUMMARY_DLG* summary = sheet.GetSummaryPage();
  ASSERT_TRUE(summary->IsCreated());
  // The text indexes are the page's field positions: 0 is the title, 2 the author, 4 the company,
  // 6 the keywords and 7 the comments.
  EXPECT_EQ(summary->GetText(0), QStringLiteral("Stored title"));
  EXPECT_EQ(summary->GetText(2), QStringLiteral("Ann"));
  EXPECT_EQ(summary->GetText(4), QStringLiteral("Kelmont"));
  EXPECT_EQ(summary->GetText(6), QStringLiteral("a:b, [x]"));
  summary->SetText(7, QStringLiteral("line one\nline two"));
  sheet.accept();
  EXPECT_TRUE(sheet.IsChanged());
  // The fallback names become stored values on OK although nobody typed in those two fields.
  EXPECT_EQ(Stored().author, QStringLiteral("Ann"));
  EXPECT_EQ(Stored().company, QStringLiteral("Kelmont"));
  EXPECT_EQ(Stored().title, QStringLiteral("Stored title"));
  EXPECT_EQ(Stored().comments, QStringLiteral("line one\nline two"));
}

// The steps share one sheet, and each starts from the rows and the empty edit fields that the step
// before left behind. Moving or removing a step changes the row numbers expected later.
TEST_F(DocumentSheetsTest, TheCustomPageStepByStep) {
  Stored().customProperties.Set(QStringLiteral("Client"), QStringLiteral("Acme"));
  Stored().customProperties.Set(QStringLiteral("Status"), QStringLiteral("Draft"));
  DOC_PROPERTY_DLG sheet(&Controller(), QString(), kCurrentFileVersion);
  sheet.show();
  sheet.GetTabs()->setCurrentIndex(3);
  DOC_PROP_CUSTOM_DLG* custom = sheet.GetCustomPage();
  // Stops the test on a wrong count, because item() gives null past the end and the next lines
  // dereference it.
  ASSERT_EQ(custom->GetPredefinedList()->count(), DOC_PROP_CUSTOM_DLG::kPredefinedCount);
  EXPECT_EQ(custom->GetPredefinedList()->item(0)->text(), QStringLiteral("Checked by"));
  EXPECT_EQ(custom->GetPredefinedList()->item(23)->text(), QStringLiteral("Typist"));
  EXPECT_FALSE(custom->GetAddButton()->isEnabled());
  EXPECT_FALSE(custom->GetDeleteButton()->isEnabled());

  // A predefined name that a row holds: Modify, in place.
  custom->ChoosePredefined(QStringLiteral("Client"));
  EXPECT_EQ(custom->GetAddButton()->text(), QStringLiteral("Modify"));
  EXPECT_EQ(custom->GetValueEdit()->text(), QStringLiteral("Acme"));
  // The keys go in after the loaded value, so "Acme" becomes "Acme Ltd".
  QTest::keyClicks(custom->GetValueEdit(), QStringLiteral(" Ltd"));
  ASSERT_TRUE(custom->GetAddButton()->isEnabled());
  custom->GetAddButton()->click();
  EXPECT_EQ(Rows(custom->GetList()), (QStringList{"Client=Acme Ltd", "Status=Draft"}));

  // After a Modify a new typed name is added, not taken for a row.
  QTest::keyClicks(custom->GetNameEdit(), QStringLiteral("client"));
  // "client" differs from the existing "Client" only in case and still counts as a new name. The
  // keys also rely on Modify having emptied the name field, since they add to whatever it holds.
  EXPECT_EQ(custom->GetAddButton()->text(), QStringLiteral("Add"));
  QTest::keyClicks(custom->GetValueEdit(), QStringLiteral("lower"));
  custom->GetAddButton()->click();
  EXPECT_EQ(Rows(custom->GetList()), (QStringList{"Client=Acme Ltd", "Status=Draft", "client=lower"}));

  // One that no row holds: Add at the end, selected.
  custom->ChoosePredefined(QStringLiteral("Owner"));
  EXPECT_EQ(custom->GetAddButton()->text(), QStringLiteral("Add"));
  // A name alone is not enough; the button waits for a value.
  EXPECT_FALSE(custom->GetAddButton()->isEnabled());
  QTest::keyClicks(custom->GetValueEdit(), QStringLiteral("Bo"));
  custom->GetAddButton()->click();
  EXPECT_EQ(custom->GetList()->rowCount(), 4);
  // Three rows were there before, so the new one has index 3.
  EXPECT_EQ(custom->GetList()->currentRow(), 3);
  EXPECT_TRUE(custom->GetNameEdit()->text().isEmpty());

  // A row clicked and deleted.
  custom->ClickRow(1);
  EXPECT_EQ(custom->GetNameEdit()->text(), QStringLiteral("Status"));
  EXPECT_TRUE(custom->IsModifyMode());
  ASSERT_TRUE(custom->GetDeleteButton()->isEnabled());
  custom->GetDeleteButton()->click();
  // Deleting leaves no row chosen, so a second click cannot take the next row too.
  EXPECT_FALSE(custom->GetDeleteButton()->isEnabled());
  EXPECT_EQ(Rows(custom->GetList()), (QStringList{"Client=Acme Ltd", "client=lower", "Owner=Bo"}));

  sheet.accept();
  const CustomPropertyList& stored = Stored().customProperties;
  ASSERT_EQ(stored.GetCount(), 3);
  EXPECT_EQ(stored.GetValue(QStringLiteral("Client")), QStringLiteral("Acme Ltd"));
  // The stored list keeps the order of the table: Client, client, Owner.
  EXPECT_EQ(stored.GetAt(2).name, QStringLiteral("Owner"));
}

TEST_F(DocumentSheetsTest, GeneralAndStatisticsOfASavedFileAndOfNone) {
  QTemporaryDir folder;
  // A name starting with a dot is a hidden file.
  const QString path = folder.filePath(QStringLiteral(".plan.vrl"));
  // The file must exist on disk before the General page is created, because its size, times and
  // attributes are compared with the real file.
  ASSERT_TRUE(document.OnSaveDocument(path));
  DOC_PROPERTY_DLG sheet(&Controller(), path, 6335);
  // The sheet is never shown here, so no tab change creates the page and the test has to do it.
  sheet.GetGeneralPage()->Create();
  DOC_PROP_GENERAL_DLG* general = sheet.GetGeneralPage();
  EXPECT_EQ(general->GetFileName(), QStringLiteral(".plan.vrl"));
  // Qt gives the folder with forward slashes, while the page shows the separators of the platform.
  EXPECT_EQ(general->GetLocation(), QDir::toNativeSeparators(folder.path()));
  EXPECT_EQ(general->GetSize(), QStringLiteral("%1 bytes").arg(QFileInfo(path).size()));
  EXPECT_FALSE(general->GetModified().isEmpty());
  EXPECT_NE(general->GetModified(), QStringLiteral("unknown"));
  // Read only, hidden, archive, system.
  EXPECT_EQ(general->GetAttributes(), (std::array<bool, 4>{!QFileInfo(path).isWritable(), true, false, false}));
  EXPECT_TRUE(general->HasIcon());

  DOC_PROP_STATISTICS_DLG* statistics = sheet.GetStatisticsPage();
  statistics->Create();
  // The page shows its own version text for the 6335 passed in, not the number itself.
  EXPECT_EQ(statistics->GetVersion(), QStringLiteral("46"));
  // The Pages value is taken from the list itself, so only its label and place are checked. The
  // other five rows are compared in full.
  EXPECT_EQ(Rows(statistics->GetList()), (QStringList{"Pages=" + statistics->GetList()->item(0, 1)->text(), "Boxes=2",
                                                       "Automatic Lines=1", "GoTo Lines=0", "Free Boxes=0",
                                                       "Free Lines=0"}));

  // A file that is not there: no file data, no statistics.
  DOC_PROPERTY_DLG missing(&Controller(), folder.filePath(QStringLiteral("gone.vrl")), 6335);
  missing.GetGeneralPage()->Create();
  missing.GetStatisticsPage()->Create();
  EXPECT_TRUE(missing.GetGeneralPage()->GetFileName().isEmpty());
  EXPECT_EQ(missing.GetGeneralPage()->GetCreated(), QStringLiteral("unknown"));
  // The list stays empty although the controller still holds a model with two boxes: without the
  // file the page does not fall back to the open document.
  EXPECT_EQ(missing.GetStatisticsPage()->GetList()->rowCount(), 0);
  EXPECT_TRUE(missing.GetStatisticsPage()->GetVersion().isEmpty());
}

// The C locale keeps the expected text independent of the machine. With the time asked for,
// 14:07:09 comes out as 02:07:09 PM; without it only the date remains, and an invalid time gives
// an empty string.
TEST(DocumentFileTime, UsesTheDayAndTimePatternsOfTheLocale) {
  const QDateTime time(QDate(2026, 3, 5), QTime(14, 7, 9));
  EXPECT_EQ(FormatDocumentFileTime(time, true, QLocale::c()), QStringLiteral("Thursday, March 05, 2026 02:07:09 PM"));
  EXPECT_EQ(FormatDocumentFileTime(time, false, QLocale::c()), QStringLiteral("Thursday, March 05, 2026"));
  EXPECT_TRUE(FormatDocumentFileTime(QDateTime(), true, QLocale::c()).isEmpty());
}

TEST_F(DocumentSheetsTest, DiagramStatisticsOpensOnTheConsistencyCheck) {
  DIAGRAM_STATS_DLG sheet(Controller().GetModel(), 6310);
  EXPECT_EQ(sheet.GetTabs()->currentIndex(), 0);
  EXPECT_EQ(sheet.GetTabs()->tabText(0), QStringLiteral("Consistency Check"));
  // Only the start of the report is compared. The heading is there even though this script makes
  // no GoTo line.
  EXPECT_TRUE(sheet.GetConsistencyPage()->GetReport().startsWith(QStringLiteral("-GoTo used in a TREE structure-\r\n")));
  EXPECT_EQ(sheet.GetObjectsPage()->GetVersionText(), QStringLiteral("21 (7.00.00)"));
  QTableWidget* list = sheet.GetObjectsPage()->GetList();
  // Must hold before the rows are read: the last one used below has index 8.
  ASSERT_EQ(list->rowCount(), 9);
  EXPECT_EQ(list->item(1, 0)->text() + u'=' + list->item(1, 1)->text(), QStringLiteral("Boxes=2"));
  EXPECT_EQ(list->item(8, 0)->text(), QStringLiteral("Deployments"));
  // A null model is allowed and gives an empty report and an empty list.
  DIAGRAM_STATS_DLG none(nullptr, 6310);
  EXPECT_TRUE(none.GetConsistencyPage()->GetReport().isEmpty());
  EXPECT_EQ(none.GetObjectsPage()->GetList()->rowCount(), 0);
}

}  // namespace
}  // namespace vorrel::test
