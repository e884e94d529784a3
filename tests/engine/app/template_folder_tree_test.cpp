/*
 * Builds real folders in a temporary directory and compares the tree that ReadTemplateFolder makes
 * of them. Touch lays out the files, Find picks a node by its label and Describe turns a subtree
 * into one line of text.
 */
#include "engine/app/template_folder_tree.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace vorrel::test {
namespace {

void Touch(const QString& path) {
  // Opening a file for writing does not create its folders, so they are made first.
  QDir().mkpath(QFileInfo(path).path());
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
}

// The tree as one line: labels, with the children of a folder in brackets.
QString Describe(const TemplateTreeItem& item) {
  QString text = item.label;
  if (item.IsFolder()) {
    QStringList children;
    // A folder holding only Report becomes Finance[Report]; one without children would end in [].
    for (const auto& child : item.children) children.append(Describe(*child));
    text += u'[' + children.join(u',') + u']';
  }
  return text;
}

// Searches depth first, starting with the item itself, and returns the first match. The pointer
// leads into the tree and is valid only as long as the tree lives.
const TemplateTreeItem* Find(const TemplateTreeItem& item, const QString& label) {
  if (item.label == label) return &item;
  for (const auto& child : item.children)
    if (const TemplateTreeItem* found = Find(*child, label)) return found;
  return nullptr;
}

TEST(TemplateFolderTree, ListsTemplatesSortedUnderTheirFoldersBelowTemplates) {
  QTemporaryDir dir;
  const QString root = dir.filePath(QStringLiteral("my templates"));
  Touch(root + QStringLiteral("/Zeta.vrd"));
  Touch(root + QStringLiteral("/alpha.VRD"));
  Touch(root + QStringLiteral("/Middle.Vrd"));
  Touch(root + QStringLiteral("/notes.txt"));
  // This name is expected in the list as well, under the label backup.
  Touch(root + QStringLiteral("/backup.vrd.bak"));
  Touch(root + QStringLiteral("/Finance/Report.vrd"));
  Touch(root + QStringLiteral("/.hidden/Secret.vrd"));
  QDir().mkpath(root + QStringLiteral("/Empty"));
  // A link back to the root is not walked a second time.
  ASSERT_TRUE(QFile::link(root, root + QStringLiteral("/Finance/loop")));

  const auto tree = ReadTemplateFolder(root);
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(tree->label, QStringLiteral("Templates"));
  const TemplateTreeItem* finance = Find(*tree, QStringLiteral("Finance"));
  ASSERT_NE(finance, nullptr);
  // The exact text also proves that the loop link left no node in Finance.
  EXPECT_EQ(Describe(*finance), QStringLiteral("Finance[Report]"));
  EXPECT_EQ(finance->children.front()->path, root + QStringLiteral("/Finance/Report.vrd"));
  EXPECT_EQ(Find(*tree, QStringLiteral("Secret")), nullptr);
  EXPECT_EQ(Find(*tree, QStringLiteral("notes.txt")), nullptr);
  // Only the templates are in alphabetical order among themselves.
  QStringList templates;
  for (const auto& child : tree->children)
    if (!child->IsFolder()) templates.append(child->label);
  // The order ignores case; by character code Middle and Zeta would come before alpha.
  EXPECT_EQ(templates, (QStringList{"alpha", "backup", "Middle", "Zeta"}));
  EXPECT_NE(Find(*tree, QStringLiteral("Empty")), nullptr);
}

TEST(TemplateFolderTree, AFolderThatCannotBeEnteredGivesNoTree) {
  QTemporaryDir dir;
  // An empty path, a missing folder and a plain file must each give null, not an empty tree.
  EXPECT_EQ(ReadTemplateFolder(QString()), nullptr);
  EXPECT_EQ(ReadTemplateFolder(dir.filePath(QStringLiteral("missing"))), nullptr);
  Touch(dir.filePath(QStringLiteral("plain.vrd")));
  EXPECT_EQ(ReadTemplateFolder(dir.filePath(QStringLiteral("plain.vrd"))), nullptr);
}

}  // namespace
}  // namespace vorrel::test
