// The template picker: its tree, OK's rules, the preview and bad templates.

#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "windows/app/select_template_dlg.h"
#include "windows/app/template_preview_wnd.h"
#include "windows/app/zorb_app_fixture.h"

#include <QCryptographicHash>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace vorrel::test {
namespace {

// Reads the whole file and hashes it, so a changed byte shows up as a different digest. A file
// that can't be opened gives an empty array, which equals another empty one, so compare only files
// known to exist, as SetUp ensures for report.
QByteArray Checksum(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// Searches every level of the tree for an exact label in the first column and takes the first hit,
// so labels used here must be unique in the tree. Gives null when nothing matches.
QTreeWidgetItem* FindItem(QTreeWidget& tree, const QString& label) {
  const auto found = tree.findItems(label, Qt::MatchExactly | Qt::MatchRecursive);
  return found.isEmpty() ? nullptr : found.front();
}

class SelectTemplateTest : public ZorbAppFixture {
 protected:
  void SetUp() override {
    ZorbAppFixture::SetUp();
    // The upper-case extension makes the listing test cover extensions of either case: this file
    // must appear in the tree as plain Report.
    report = templates + QStringLiteral("/Finance/Report.VRD");
    QDir().mkpath(templates + QStringLiteral("/Finance"));
    ASSERT_TRUE(WriteLayeredDocument(report, {"Quarterly"}));
    ASSERT_TRUE(WriteLayeredDocument(templates + QStringLiteral("/Plan.vrd"), {"Plan"}));
    damaged = templates + QStringLiteral("/Damaged.vrd");
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Eight leading bytes and 600 filler bytes make a 608-byte file that exists and opens but
    // doesn't load as a template. The bytes reach the disk at the latest when the QFile closes at
    // the end of SetUp.
    file.write(QByteArray("\xd0\xcf\x11\xe0\xa1\xb1\x1a\xe1", 8) + QByteArray(600, '\x7f'));
  }
  // The notice is set before the folder and the window, so a message raised while the tree fills
  // is recorded too. Events are processed last so that the tree has its final layout before a test
  // asks for item rectangles.
  void Open(SELECT_TEMPLATE_DLG& dialog) {
    dialog.SetUserNotice(&notice);
    dialog.SetTemplateFolder(templates);
    dialog.resize(640, 420);
    dialog.show();
    QCoreApplication::processEvents();
  }

  QString report;
  QString damaged;
};

TEST_F(SelectTemplateTest, ListsTheTemplatesAndEnablesOkOnlyForOneThatLoaded) {
  SELECT_TEMPLATE_DLG dialog;
  Open(dialog);
  QTreeWidget& tree = dialog.GetTree();
  ASSERT_EQ(tree.topLevelItemCount(), 1);
  EXPECT_EQ(tree.topLevelItem(0)->text(0), QStringLiteral("Templates"));
  // The dialog opens on the root, which is a folder, so OK starts disabled.
  EXPECT_EQ(tree.currentItem(), tree.topLevelItem(0));
  EXPECT_FALSE(dialog.IsOkEnabled());
  QTreeWidgetItem* finance = FindItem(tree, QStringLiteral("Finance"));
  ASSERT_NE(finance, nullptr);
  ASSERT_EQ(finance->childCount(), 1);
  EXPECT_EQ(finance->child(0)->text(0), QStringLiteral("Report"));
  EXPECT_TRUE(finance->isExpanded());

  tree.setCurrentItem(finance->child(0));
  EXPECT_TRUE(dialog.IsOkEnabled());
  EXPECT_EQ(dialog.GetChosenPath(), report);
  // Going back to a folder must clear the path as well as disable OK; otherwise the last template
  // would still be returned.
  tree.setCurrentItem(finance);
  EXPECT_FALSE(dialog.IsOkEnabled());
  EXPECT_TRUE(dialog.GetChosenPath().isEmpty());
}

TEST_F(SelectTemplateTest, ADoubleClickOnATemplateChoosesIt) {
  SELECT_TEMPLATE_DLG dialog;
  Open(dialog);
  QTreeWidget& tree = dialog.GetTree();
  QTreeWidgetItem* plan = FindItem(tree, QStringLiteral("Plan"));
  ASSERT_NE(plan, nullptr);
  tree.setCurrentItem(plan);
  // visualItemRect works in viewport coordinates, so the click below goes to the viewport and not
  // to the tree widget itself.
  const QPoint where = tree.visualItemRect(plan).center();
  QTest::mouseDClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, where);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.GetChosenPath(), templates + QStringLiteral("/Plan.vrd"));
}

TEST_F(SelectTemplateTest, ADamagedTemplateIsNamedAndCannotBeChosen) {
  SELECT_TEMPLATE_DLG dialog;
  Open(dialog);
  QTreeWidget& tree = dialog.GetTree();
  // A good template is selected first, so OK is on and a path is set. The checks after the damaged
  // one then prove that a failed load clears both.
  tree.setCurrentItem(FindItem(tree, QStringLiteral("Plan")));
  ASSERT_TRUE(dialog.IsOkEnabled());
  QTreeWidgetItem* bad = FindItem(tree, QStringLiteral("Damaged"));
  ASSERT_NE(bad, nullptr);
  tree.setCurrentItem(bad);
  // The message comes from selecting the item, before any attempt to accept, and begins with the
  // full path of the file.
  ASSERT_EQ(notice.messages.size(), 1);
  EXPECT_TRUE(notice.messages.front().startsWith(damaged));
  EXPECT_FALSE(dialog.IsOkEnabled());
  EXPECT_TRUE(dialog.GetChosenPath().isEmpty());
  // Double-clicking it beeps and keeps the dialog open.
  QTest::mouseDClick(tree.viewport(), Qt::LeftButton, Qt::NoModifier, tree.visualItemRect(bad).center());
  EXPECT_EQ(beeps, 1);
  EXPECT_TRUE(dialog.isVisible());
}

TEST_F(SelectTemplateTest, ThePreviewScalesTheTemplateToTheWindowAndChangesNoFile) {
  const QByteArray before = Checksum(report);
  TEMPLATE_PREVIEW_WND preview;
  preview.resize(200, 260);
  EXPECT_EQ(preview.LoadTemplate(report), 1);
  const QImage image = preview.RenderImage();
  ASSERT_FALSE(image.isNull());
  // The whole page area fits the window: some ink inside, a frame around.
  int ink = 0;
  // Skips a margin of two pixels on each side, so the black frame checked below isn't counted as
  // ink. For an image 200 pixels wide, x runs from 2 to 197.
  for (int y = 2; y < image.height() - 2; ++y)
    for (int x = 2; x < image.width() - 2; ++x) ink += image.pixel(x, y) != qRgb(255, 255, 255);
  EXPECT_GT(ink, 0);
  EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 0));
  EXPECT_LE(preview.GetController().GetZoom().GetPercent(), 100);
  preview.resize(400, 520);
  // Rendered again after the resize, so the zoom read next belongs to the larger window.
  preview.RenderImage();
  EXPECT_GE(preview.GetController().GetZoom().GetPercent(), 1);
  EXPECT_EQ(Checksum(report), before);

  QString message;
  EXPECT_EQ(preview.LoadTemplate(damaged, &message), 0);
  EXPECT_FALSE(message.isEmpty());
  // A file that doesn't exist fails with 0 like a damaged one. The message isn't checked again, as
  // it could still hold the earlier text.
  EXPECT_EQ(preview.LoadTemplate(templates + QStringLiteral("/gone.vrd"), &message), 0);
}

TEST_F(SelectTemplateTest, AMissingFolderGivesAnEmptyTreeThatCanBeCancelled) {
  SELECT_TEMPLATE_DLG dialog;
  dialog.SetTemplateFolder(templates + QStringLiteral("/missing"));
  dialog.show();
  // Not even the Templates root is there when the folder is missing.
  EXPECT_EQ(dialog.GetTree().topLevelItemCount(), 0);
  EXPECT_FALSE(dialog.IsOkEnabled());
  dialog.reject();
  EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST_F(SelectTemplateTest, NewFromTemplateLoadsTheChosenTemplateIntoANewDocument) {
  CMainFrame& frame = app.CreateMainFrame();
  app.SetUserNotice(&notice);
  frame.show();
  // Registered before the command runs, because the picker has to be answered while RunCommand is
  // still busy with it. A failed ASSERT in here leaves only the lambda, not the test.
  WhenModal([this](QWidget* modal) {
    auto* picker = qobject_cast<SELECT_TEMPLATE_DLG*>(modal);
    ASSERT_NE(picker, nullptr);
    picker->GetTree().setCurrentItem(FindItem(picker->GetTree(), QStringLiteral("Report")));
    picker->accept();
  });
  frame.RunCommand(kCmdNewFromTemplate);
  ASSERT_EQ(app.GetDocumentFrames().size(), 1);
  bool found = false;
  for (Box* box : app.GetDocumentFrames().front()->GetDocument().GetCurrentModel()->GetBoxList()->GetBoxes())
    found |= box->GetText() == QStringLiteral("Quarterly");
  EXPECT_TRUE(found);
}

}  // namespace
}  // namespace vorrel::test
