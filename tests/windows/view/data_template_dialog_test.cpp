// The Load Data Template dialog over a fixture folder of templates.

#include "windows/view/data_template_dialog.h"

#include "engine/document/document_stream.h"
#include "engine/model/data_field.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/view/data_template_fixture.h"
#include "support/file_state.h"
#include "windows/widgets/format_grid.h"

#include <QCheckBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QtEndian>

#include <gtest/gtest.h>

namespace vorrel {
namespace {

// Builds a small tree of template files in a temporary directory and runs the dialog against it.
// SetUp writes the files, each test opens its own dialog on root, and the helpers read the tree
// widget back as plain text. The tests drive the dialog through its widgets and signals and never
// enter its event loop, so the selection, the preview and the OK button must follow each change at
// once. The fixture's files are written only in SetUp, which lets a checksum taken before and
// after show whether the dialog touched them.
class DataTemplateDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    root = folder.filePath("data");
    ASSERT_TRUE(QDir().mkpath(root + "/Finance"));
    ASSERT_TRUE(QDir().mkpath(root + "/.hidden"));
    const QByteArray stream = test::TemplateStreamWithTwoFields();
    // The copy shares its bytes with stream until data() detaches it, so writing 6289 over the
    // first four bytes changes old alone. old.vrd and budget.vrd therefore differ in nothing but
    // that leading little-endian number.
    QByteArray old = stream;
    qToLittleEndian<qint32>(6289, old.data());
    Write("zeta.vrd", stream);
    // These names exercise the filter and the label rule: alpha.VRD has an upper-case extension
    // and is listed as "alpha.", plan.vrd.bak is listed as "plan.", and notes.txt must not appear.
    Write("alpha.VRD", stream);
    Write("plan.vrd.bak", stream);
    Write("notes.txt", "text");
    Write("Finance/old.vrd", old);
    Write("Finance/budget.vrd", stream);
    Write(".hidden/secret.vrd", stream);
  }
  void Write(const char* name, const QByteArray& bytes) {
    ASSERT_TRUE(test::WriteFileBytes(root + "/" + QString::fromLatin1(name), bytes));
  }
  static QStringList Children(const QTreeWidgetItem* item) {
    QStringList names;
    for (int i = 0; i < item->childCount(); ++i) names.append(item->child(i)->text(0));
    return names;
  }
  // Searches all levels by the shown text and gives the first match or null. Template labels end
  // in a dot, so "zeta." finds the file while "Finance" finds the folder.
  QTreeWidgetItem* Find(DataTemplateDialog& dialog, const QString& text) {
    const QList<QTreeWidgetItem*> found = dialog.GetTree().findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
    return found.isEmpty() ? nullptr : found.front();
  }
  // Hashes content and modification time, so a file rewritten with the same bytes still changes
  // the result. Sorting by name keeps the order of the hashed data stable between calls. Files
  // inside subfolders are not covered.
  QByteArray FolderChecksum() {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    const QStringList files = QDir(root).entryList(QDir::Files | QDir::Hidden, QDir::Name);
    for (const QString& name : files) {
      hash.addData(test::FileBytes(root + "/" + name));
      hash.addData(QFileInfo(root + "/" + name).lastModified().toString(Qt::ISODateWithMs).toUtf8());
    }
    return hash.result();
  }

  // Deletes the directory when the fixture is destroyed, after the dialogs local to a test body
  // are gone.
  QTemporaryDir folder;
  QString root;
};

TEST_F(DataTemplateDialogTest, TheTreeShowsFoldersAndSortedTemplatesByTheNameRule) {
  const QString currentBefore = QDir::currentPath();
  const QByteArray before = FolderChecksum();
  DataTemplateDialog dialog(root);
  ASSERT_EQ(dialog.GetTree().topLevelItemCount(), 1);
  const QTreeWidgetItem* top = dialog.GetTree().topLevelItem(0);
  EXPECT_EQ(top->text(0), QStringLiteral("Data Templates"));
  QStringList templates = Children(top);
  // The folder is a child of the same top item. Taking it out leaves the order of the templates to
  // be compared, without fixing where the folder stands among them.
  templates.removeOne(QStringLiteral("Finance"));
  EXPECT_EQ(templates, QStringList({"alpha.", "plan.", "zeta."}));
  const QTreeWidgetItem* finance = Find(dialog, QStringLiteral("Finance"));
  ASSERT_NE(finance, nullptr);
  EXPECT_EQ(Children(finance), QStringList({"budget.", "old."}));
  EXPECT_EQ(Find(dialog, QStringLiteral(".hidden")), nullptr);
  EXPECT_TRUE(top->isExpanded());
  // The label has lost the extension, so the full path has to come from the item itself.
  EXPECT_EQ(DataTemplateDialog::GetItemPath(finance->child(0)), root + "/Finance/budget.vrd");
  EXPECT_EQ(QDir::currentPath(), currentBefore);
  EXPECT_EQ(FolderChecksum(), before);
}

TEST_F(DataTemplateDialogTest, TheRootShowsNoTemplateAndATemplateListsItsFields) {
  DataTemplateDialog dialog(root);
  // isVisible is false for a child of a window that is not shown, so the checks on the text need
  // the dialog on screen.
  dialog.show();
  EXPECT_EQ(dialog.GetTree().currentItem(), dialog.GetTree().topLevelItem(0));
  EXPECT_FALSE(dialog.GetOkButton().isEnabled());
  EXPECT_TRUE(dialog.GetNoTemplateText().isVisible());
  EXPECT_TRUE(dialog.GetNoTemplateText().text().endsWith(QStringLiteral("\n\nNo Template Specified.")));

  dialog.GetTree().setCurrentItem(Find(dialog, QStringLiteral("budget.")));
  EXPECT_TRUE(dialog.GetOkButton().isEnabled());
  EXPECT_FALSE(dialog.GetNoTemplateText().isVisible());
  // The reference is kept across the next selection, so the later row count shows the same grid
  // being emptied.
  FormatGrid& preview = dialog.GetPreview();
  ASSERT_EQ(preview.GetRowCount(), 2);
  EXPECT_EQ(preview.GetText(0, 0), QStringLiteral("Cost"));
  EXPECT_NE(preview.GetText(0, 1), QString());
  EXPECT_EQ(preview.GetText(1, 0), QStringLiteral("Owner"));
  EXPECT_EQ(preview.GetText(1, 1), QStringLiteral("General"));
  EXPECT_EQ(preview.headerItem()->text(0), QStringLiteral("Data Field Name"));
  EXPECT_EQ(dialog.GetDataFields().GetFieldCount(), 2);

  // A template of an old version: no preview, and nothing stale for OK.
  dialog.GetTree().setCurrentItem(Find(dialog, QStringLiteral("old.")));
  EXPECT_EQ(preview.GetRowCount(), 0);
  EXPECT_EQ(dialog.GetDataFields().GetFieldCount(), 0);
  // OK depends on a template being selected, not on whether its fields could be read.
  EXPECT_TRUE(dialog.GetOkButton().isEnabled());
}

TEST_F(DataTemplateDialogTest, DoubleClickConfirmsATemplateOnlyAndReplaceIsKept) {
  DataTemplateDialog dialog(root);
  dialog.show();
  dialog.GetReplaceBox().click();
  EXPECT_EQ(dialog.GetReplaceExisting(), 1);
  QTreeWidgetItem* finance = Find(dialog, QStringLiteral("Finance"));
  // Emitting the signal stands in for the mouse. On a folder the dialog must stay open; the same
  // signal on zeta below accepts it.
  emit dialog.GetTree().itemDoubleClicked(finance, 0);
  EXPECT_TRUE(dialog.isVisible());
  QTreeWidgetItem* zeta = Find(dialog, QStringLiteral("zeta."));
  dialog.GetTree().setCurrentItem(zeta);
  emit dialog.GetTree().itemDoubleClicked(zeta, 0);
  EXPECT_EQ(dialog.result(), QDialog::Accepted);
  EXPECT_EQ(dialog.GetDataFields().GetFieldCount(), 2);
}

TEST_F(DataTemplateDialogTest, AFolderThatCannotBeReadGivesAnEmptyTree) {
  // SetUp never creates this path. Even the top item is left out, so the tree has no items at all.
  DataTemplateDialog missing(folder.filePath("nowhere"));
  EXPECT_EQ(missing.GetTree().topLevelItemCount(), 0);
  EXPECT_FALSE(missing.GetOkButton().isEnabled());
}

TEST_F(DataTemplateDialogTest, FoldersShowOpenPicturesWhileExpanded) {
  DataTemplateDialog dialog(root);
  QTreeWidgetItem* finance = Find(dialog, QStringLiteral("Finance"));
  // The cache key identifies the picture's content, so equal keys mean the same picture. Finance
  // has to start expanded, as this first key is taken as the open one and must come back after
  // collapsing and expanding.
  const qint64 open = finance->icon(0).cacheKey();
  finance->setExpanded(false);
  EXPECT_NE(finance->icon(0).cacheKey(), open);
  finance->setExpanded(true);
  EXPECT_EQ(finance->icon(0).cacheKey(), open);
}

}  // namespace
}  // namespace vorrel
