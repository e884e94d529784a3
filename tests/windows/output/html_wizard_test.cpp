// The HTML Output Wizard: the folder named like the document, the folder
// checks of Next and Finish, the folders it made and removes again, the
// enabling rules, the summary and the template message.

#include "engine/data/recording_notice.h"
#include "engine/output/html_export_options.h"
#include "engine/output/html_exporter.h"
#include "engine/platform/string_table.h"
#include "windows/output/html_wizard.h"
#include "windows/output/html_wizard_pages.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace vorrel;
using vorrel::test::RecordingNotice;

namespace {

// The document is only a path and is never written. The default folder is that path without its
// suffix, and SetUp does not create it, so a test that wants no question about a missing folder
// makes it first.
class HtmlWizardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(dir.isValid());
    document = dir.filePath("Plan.vrd");
    defaultFolder = dir.filePath("Plan");
    GetHtmlExporter().SetFolders(QString(), QString());
  }

  std::unique_ptr<HTML_WIZARD> Open() {
    // The wizard works on the fixture's options and notice, so a test can read the choices and
    // messages after the wizard is gone.
    auto wizard = std::make_unique<HTML_WIZARD>(document, options, nullptr, &notice);
    wizard->show();
    return wizard;
  }
  static void Click(HTML_WIZARD& wizard, QWizard::WizardButton which) { wizard.button(which)->click(); }
  static QLineEdit* FolderEdit(HTML_WIZARD& wizard) { return wizard.findChild<QLineEdit*>("2180"); }
  template <typename Control>
  static Control* Find(HTML_WIZARD& wizard, int id) {
    // The object name is the control's number as text. Controls on pages not yet visited are found
    // too, so a test can set them without paging through.
    return wizard.findChild<Control*>(QString::number(id));
  }

  QTemporaryDir dir;
  QString document;
  QString defaultFolder;
  HtmlExportOptions options;
  RecordingNotice notice;
};

TEST_F(HtmlWizardTest, ProposesTheFolderNamedLikeTheDocumentAndOffersTheOtherChoicesAgain) {
  // A stored folder that differs from the default, to show that the wizard does not propose it.
  options.outputFolder = dir.filePath("elsewhere");
  options.filePerPage = 0;
  options.pageTemplate = 2;
  options.generateNotes = 0;
  // With the folder in place, Finish has nothing to ask or to create.
  ASSERT_TRUE(QDir().mkdir(defaultFolder));
  {
    auto wizard = Open();
    EXPECT_EQ(wizard->windowTitle(), "Vorrel HTML Output Wizard: Destination Directory");
    EXPECT_EQ(FolderEdit(*wizard)->text(), defaultFolder);
    // The stored options reach the controls: filePerPage 0 ticks 2188, and generateNotes 0 leaves
    // 2416 unticked.
    EXPECT_TRUE(Find<QRadioButton>(*wizard, 2188)->isChecked());
    EXPECT_FALSE(Find<QCheckBox>(*wizard, 2416)->isChecked());
    Find<QCheckBox>(*wizard, 2417)->setChecked(false);
    // Finish on the first page publishes with the other choices as they were.
    Click(*wizard, QWizard::FinishButton);
    EXPECT_EQ(wizard->result(), QDialog::Accepted);
  }
  EXPECT_EQ(options.outputFolder, defaultFolder);
  EXPECT_EQ(options.filePerPage, 0);
  EXPECT_EQ(options.pageTemplate, 2);
  // This comes from unticking 2417, a control on a page that was never shown.
  EXPECT_EQ(options.generateData, 0);
  EXPECT_EQ(options.quality, 100);
  EXPECT_TRUE(notice.messages.isEmpty());

  // The next opening resets the folder only; Cancel keeps the options.
  options.outputFolder = dir.filePath("elsewhere");
  auto again = Open();
  EXPECT_EQ(FolderEdit(*again)->text(), defaultFolder);
  EXPECT_FALSE(Find<QCheckBox>(*again, 2417)->isChecked());
  Click(*again, QWizard::CancelButton);
  // The edit field showed the default folder, but Cancel does not write it back to the options.
  EXPECT_EQ(options.outputFolder, dir.filePath("elsewhere"));

  HTML_WIZARD noDot(dir.filePath("notes/README"), options, nullptr, &notice);
  // A name without a suffix is taken whole. Only the proposal is read, so the folder "notes" need
  // not exist.
  EXPECT_EQ(noDot.GetDefaultFolder(), dir.filePath("notes/README"));
}

TEST_F(HtmlWizardTest, NextChecksTheFolderAndCancelRemovesOnlyTheEmptyFoldersItMade) {
  // A blank folder restores the default, with the message, and goes on.
  ASSERT_TRUE(QDir().mkdir(defaultFolder));
  {
    auto wizard = Open();
    FolderEdit(*wizard)->clear();
    Click(*wizard, QWizard::NextButton);
    EXPECT_EQ(notice.messages, QStringList{"Destination Directory is blank:\nDefault is being restored"});
    EXPECT_EQ(FolderEdit(*wizard)->text(), defaultFolder);
    // The restored default exists, so Next moves on at once without a question.
    EXPECT_EQ(wizard->currentId(), HTML_WIZARD::kAttachmentsPage);
    EXPECT_EQ(wizard->windowTitle(), "Vorrel HTML Output Wizard: Box Attachments");
  }
  // A missing folder answered No stays on the page and makes nothing.
  const QString typed = dir.filePath("site/");
  const QString site = dir.filePath("site");
  {
    auto wizard = Open();
    FolderEdit(*wizard)->setText(typed);
    notice.answerYes = false;
    Click(*wizard, QWizard::NextButton);
    EXPECT_EQ(notice.questions,
              QStringList{QStringLiteral("Directory %1 doesn't exist.\nWould you like to create directory?").arg(site)});
    // After No the wizard stays open, so the same folder can be tried again below with the other
    // answer.
    EXPECT_EQ(wizard->currentId(), HTML_WIZARD::kDirectoryPage);
    EXPECT_FALSE(QFileInfo::exists(site));
    // Yes makes it; Cancel after going back and forth removes it again.
    notice.answerYes = true;
    Click(*wizard, QWizard::NextButton);
    EXPECT_TRUE(QFileInfo(site).isDir());
    EXPECT_EQ(wizard->currentId(), HTML_WIZARD::kAttachmentsPage);
    Click(*wizard, QWizard::CancelButton);
    // The wizard made this folder and it is still empty, so Cancel takes it away.
    EXPECT_FALSE(QFileInfo::exists(site));
  }
  // A made folder that came to hold a file is kept whole and named.
  notice.messages.clear();
  {
    auto wizard = Open();
    FolderEdit(*wizard)->setText(site);
    Click(*wizard, QWizard::NextButton);
    // The file is created after Next has made the folder, so on Cancel the folder is no longer
    // empty and cannot be removed.
    QFile kept(dir.filePath("site/kept.txt"));
    ASSERT_TRUE(kept.open(QIODevice::WriteOnly));
    kept.close();
    Click(*wizard, QWizard::CancelButton);
    EXPECT_EQ(notice.messages, QStringList{"Unable to remove new directory\n" + site});
    EXPECT_TRUE(QFile::exists(dir.filePath("site/kept.txt")));
  }
  // A folder that cannot be made (its parent is missing) cancels the wizard.
  notice.messages.clear();
  auto wizard = Open();
  // Several levels are missing, and the wizard does not create parents. The notice still answers
  // Yes, so the attempt is made, fails, and closes the wizard as rejected.
  FolderEdit(*wizard)->setText(dir.filePath("no/such/place"));
  Click(*wizard, QWizard::NextButton);
  EXPECT_EQ(notice.messages, QStringList{"Unable to create directory"});
  EXPECT_EQ(wizard->result(), QDialog::Rejected);
  EXPECT_FALSE(wizard->isVisible());
}

TEST_F(HtmlWizardTest, FinishOnTheFirstPageChecksTheFolderAndStaysOnABlankOne) {
  auto wizard = Open();
  FolderEdit(*wizard)->clear();
  Click(*wizard, QWizard::FinishButton);
  EXPECT_EQ(notice.messages.size(), 1);
  // Next goes on after restoring a blank folder, but Finish would end the wizard before the user
  // had seen which folder was put in. It therefore takes a second click.
  EXPECT_TRUE(wizard->isVisible()) << "the restored folder is shown first";
  EXPECT_EQ(FolderEdit(*wizard)->text(), defaultFolder);
  // The default does not exist yet: Finish asks, makes it and ends.
  Click(*wizard, QWizard::FinishButton);
  EXPECT_EQ(notice.questions.size(), 1);
  EXPECT_EQ(wizard->result(), QDialog::Accepted);
  EXPECT_TRUE(QFileInfo(defaultFolder).isDir());
  // The options receive the folder once the wizard is accepted.
  EXPECT_EQ(options.outputFolder, defaultFolder);
}

TEST_F(HtmlWizardTest, TheLinkOptionsAndThePageMapControlsFollowTheirSwitches) {
  // Both switches start off, so the controls that depend on them must be disabled from the
  // beginning.
  options.linkBoxesToDocuments = 0;
  options.filePerPage = 0;
  ASSERT_TRUE(QDir().mkdir(defaultFolder));
  auto wizard = Open();
  Click(*wizard, QWizard::NextButton);
  auto* imageMap = Find<QCheckBox>(*wizard, 2182);
  const QList<QWidget*> linked = {Find<QCheckBox>(*wizard, 2183), Find<QCheckBox>(*wizard, 2184)};
  const QList<QWidget*> always = {Find<QCheckBox>(*wizard, 2416), Find<QCheckBox>(*wizard, 2417)};
  // The first round needs no click and checks the opening state; the next two check switching on
  // and off again. The last leaves the image map off, which the summary below relies on.
  for (const bool ticked : {false, true, false}) {
    // A check box reacts only over its box and text, which may be narrower than the widget. A
    // click 5 pixels from the left edge lands on the box.
    if (imageMap->isChecked() != ticked) QTest::mouseClick(imageMap, Qt::LeftButton, {}, QPoint(5, imageMap->height() / 2));
    ASSERT_EQ(imageMap->isChecked(), ticked);
    for (QWidget* box : linked) EXPECT_EQ(box->isEnabled(), ticked);
    for (QWidget* box : always) EXPECT_TRUE(box->isEnabled());
  }
  Click(*wizard, QWizard::NextButton);
  const QList<QWidget*> pageMap = {Find<QComboBox>(*wizard, 2192), Find<QRadioButton>(*wizard, 2190),
                                   Find<QRadioButton>(*wizard, 2191)};
  for (const int perPage : {0, 1, 0}) {
    // 2189 chooses a file per page and 2188 all pages in one; the template list and both style
    // buttons are enabled only for the former.
    Find<QRadioButton>(*wizard, perPage ? 2189 : 2188)->click();
    for (QWidget* control : pageMap) EXPECT_EQ(control->isEnabled(), perPage == 1);
  }
  auto* templates = Find<QComboBox>(*wizard, 2192);
  ASSERT_EQ(templates->count(), 4);
  EXPECT_EQ(templates->itemText(1), "Page Map in Vertical  Frame");
  // The summary page shows the choices as they stand.
  Find<QRadioButton>(*wizard, 2189)->click();
  templates->setCurrentIndex(3);
  // The summary is built from the controls as they are when its page is reached, not from the
  // options the wizard was opened with.
  Click(*wizard, QWizard::NextButton);
  const QString summary = Find<QPlainTextEdit>(*wizard, 2195)->toPlainText();
  // The image map is off, so "None" stands for the attachment options. The edit control returns
  // plain "\n" where BuildSummary writes "\r\n".
  EXPECT_TRUE(summary.contains("    None\n"));
  EXPECT_TRUE(summary.endsWith("    First Page Map\n")) << summary.toStdString();
  EXPECT_TRUE(Find<QPlainTextEdit>(*wizard, 2195)->isReadOnly());
}

TEST(HtmlWizardSummary, ListsTheChoicesInTheirOrder) {
  struct Case {
    // The initialisers below depend on this order. For example, {1, 0, 1, 1, 0, 2, 75} means links
    // on, attached diagrams off, underlining on, a file per page, text labels, the horizontal
    // frame and medium quality.
    int links, attached, underline, perPage, style, pageTemplate, quality;
    QString expected;
  };
  // The parts common to all cases, so each case spells out only the lines its own values decide.
  // In the third case links are off, and "None" appears although the attached and underline values
  // are both 1.
  const QString head = "Destination Directory:\r\n    /out/site\r\n\r\nBox Attachment Options:\r\n";
  const QString graphics = "\r\nGraphics Files Options:\r\n    JPG Format\r\n";
  const Case cases[] = {
      {1, 1, 1, 1, 1, 1, 100,
       head + "    Create Image Map\r\n    Generate HTML for All Attached Diagrams\r\n"
              "    Underline Text of Boxes with Attachments\r\n" +
           graphics +
           "    Quality: High\r\n\r\nMulti-Page Options:\r\n    File per Page\r\n\r\nPage Map Style:\r\n"
           "    Thumbnails\r\n\r\nTemplate:\r\n    Vertical Frame\r\n"},
      {1, 0, 1, 1, 0, 2, 75,
       head + "    Create Image Map\r\n    Underline Text of Boxes with Attachments\r\n" + graphics +
           "    Quality: Medium\r\n\r\nMulti-Page Options:\r\n    File per Page\r\n\r\nPage Map Style:\r\n"
           "    Text Labels\r\n\r\nTemplate:\r\n    Horizontal Frame\r\n"},
      {0, 1, 1, 1, 1, 0, 50,
       head + "    None\r\n" + graphics +
           "    Quality: Low\r\n\r\nMulti-Page Options:\r\n    File per Page\r\n\r\nPage Map Style:\r\n"
           "    Thumbnails\r\n\r\nTemplate:\r\n    No Map\r\n"},
      // Without "File per Page" no page-map lines, whatever the template.
      {1, 1, 0, 0, 1, 3, 100,
       head + "    Create Image Map\r\n    Generate HTML for All Attached Diagrams\r\n" + graphics +
           "    Quality: High\r\n\r\nMulti-Page Options:\r\n    All Pages in One File\r\n"},
  };
  for (const Case& c : cases) {
    HtmlExportOptions options;
    options.outputFolder = "/out/site";
    options.linkBoxesToDocuments = c.links;
    options.publishLinkedDocuments = c.attached;
    options.underlineAttachedBoxes = c.underline;
    options.filePerPage = c.perPage;
    options.pageMapStyle = c.style;
    options.pageTemplate = c.pageTemplate;
    options.quality = c.quality;
    // The template number differs in every case, so it is enough to name the one that fails.
    EXPECT_EQ(HTML_WIZARD_FINAL_PAGE_DLG::BuildSummary(options), c.expected) << c.pageTemplate;
  }
}

TEST_F(HtmlWizardTest, ReportsDamagedTemplatesOnceAndGoesOn) {
  QTemporaryDir program;
  ASSERT_TRUE(QDir(program.path()).mkdir("html"));
  // Four templates are damaged but a single message is expected, so the report must cover them
  // together.
  for (const char* name : {"diagram_page.html", "one_page.html", "vertical_frame.html", "page_map_vertical.html"}) {
    QFile broken(program.filePath(QStringLiteral("html/") + name));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("<html>no markers</html>");
  }
  // Must come before Open, since the message is expected as soon as the wizard has opened.
  GetHtmlExporter().SetFolders(program.path(), QString());
  auto wizard = Open();
  EXPECT_EQ(notice.messages, QStringList{LoadResourceString(6189)});
  EXPECT_TRUE(wizard->isVisible());
  // The exporter is shared by the process and must not keep pointing at a temporary folder that is
  // deleted when this test ends.
  GetHtmlExporter().SetFolders(QString(), QString());
}

}  // namespace
