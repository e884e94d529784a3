// The cell editor over a list: what ends an edit and what it reports, its
// widening while typing, and the keys it keeps from the dialog's buttons.

#include "windows/widgets/in_place_edit.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialog>
#include <QFocusEvent>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QVBoxLayout>

#include <optional>

namespace vorrel::test {
namespace {

// What EditEnded last carried; hasText tells a cancelled edit from one that ended with empty text.
struct EndReport {
  int row;
  int column;
  QString text;
  bool hasText;
};

class InPlaceEditTest : public ::testing::Test {
 protected:
  InPlaceEditTest() {
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(list);
    layout->addWidget(okButton);
    // In a dialog, Return normally clicks the default button, so defaultClicks shows whether the
    // editor let the key through.
    okButton->setDefault(true);
    QObject::connect(okButton, &QPushButton::clicked, [this] { ++defaultClicks; });
    dialog.resize(300, 200);
    list->setRowCount(3);
    list->setColumnCount(2);
    dialog.show();
  }
  // Opens an editor for cell 1, 1 inside the list's viewport. The caller must not delete it, since
  // it deletes itself when the edit is over.
  InPlaceEdit* Open(const QString& text, int width = 60) {
    auto* editor = new InPlaceEdit(1, 1, text, list->viewport(), QRect(10, 10, width, 20), Qt::AlignLeft);
    QObject::connect(editor, &InPlaceEdit::EditEnded, [this](int row, int column, const QString& t, bool has) {
      report = EndReport{row, column, t, has};
    });
    return editor;
  }

  // The dialog has to come first: the list and the button are built with it as their parent, in
  // the order of declaration.
  QDialog dialog;
  QTableWidget* list = new QTableWidget(&dialog);
  QPushButton* okButton = new QPushButton(QStringLiteral("OK"), &dialog);
  int defaultClicks = 0;
  std::optional<EndReport> report;
};

TEST_F(InPlaceEditTest, EnterReportsTheTextAndNeverPressesTheDefaultButton) {
  QPointer<InPlaceEdit> editor = Open(QStringLiteral("old"));
  // The old text starts out selected, so typing replaces it instead of adding to it.
  EXPECT_EQ(editor->selectedText(), QStringLiteral("old"));
  QTest::keyClicks(editor, QStringLiteral("new"));
  QTest::keyClick(editor, Qt::Key_Return);
  ASSERT_TRUE(report.has_value());
  EXPECT_EQ(report->row, 1);
  EXPECT_EQ(report->column, 1);
  EXPECT_EQ(report->text, QStringLiteral("new"));
  EXPECT_TRUE(report->hasText);
  EXPECT_EQ(defaultClicks, 0);
  EXPECT_TRUE(dialog.isVisible());
  // The editor's deletion is deferred, so it has to be carried out here before the pointer can
  // turn null.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(editor.isNull()) << "the editor deletes itself";
}

TEST_F(InPlaceEditTest, EscapeReportsNoText) {
  InPlaceEdit* editor = Open(QStringLiteral("old"));
  QTest::keyClicks(editor, QStringLiteral("typed"));
  QTest::keyClick(editor, Qt::Key_Escape);
  ASSERT_TRUE(report.has_value());
  EXPECT_FALSE(report->hasText);
  EXPECT_TRUE(report->text.isEmpty());
  EXPECT_TRUE(dialog.isVisible()) << "Escape stays with the editor";
}

TEST_F(InPlaceEditTest, LeavingTheEditorEndsTheEditWithItsTextOnce) {
  InPlaceEdit* editor = Open(QStringLiteral("kept"));
  QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
  // Sent straight to the editor, so the result does not depend on the window being active.
  QCoreApplication::sendEvent(editor, &out);
  ASSERT_TRUE(report.has_value());
  EXPECT_EQ(report->text, QStringLiteral("kept"));
  report.reset();
  // The editor still exists because its deferred deletion has not run. A second loss of focus must
  // not report the same edit again.
  QCoreApplication::sendEvent(editor, &out);
  EXPECT_FALSE(report.has_value());
}

TEST_F(InPlaceEditTest, TypingWidensTheEditorUpToTheListsEdge) {
  InPlaceEdit* editor = Open(QString(), 20);
  QTest::keyClicks(editor, QStringLiteral("abc"));
  const int grown = editor->width();
  EXPECT_GE(grown, QFontMetrics(editor->font()).horizontalAdvance(QStringLiteral("abc")) + InPlaceEdit::kTextMargin);
  QTest::keyClicks(editor, QString(200, u'w'));
  // 200 wide letters need far more room than the list has, so the right edge stops exactly at the
  // viewport's.
  EXPECT_EQ(editor->x() + editor->width(), list->viewport()->width());
}

}  // namespace
}  // namespace vorrel::test
