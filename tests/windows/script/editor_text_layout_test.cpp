#include "windows/script/editor_text_layout.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFont>
#include <QImage>
#include <QPainter>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>

#include <functional>
#include <memory>

using namespace vorrel;

namespace {

// The same text twice: once under the Editor's layout, once under Qt's
// own, set up as the Editor sets up its document (no wrapping, tab stops,
// a left margin for the outline). Every edit goes to both.
class EditorTextLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (QTextDocument* doc : {&ours, &theirs}) {
      doc->setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 10));
      QTextOption option = doc->defaultTextOption();
      option.setWrapMode(QTextOption::NoWrap);
      option.setTabs({QTextOption::Tab(40, QTextOption::LeftTab), QTextOption::Tab(80, QTextOption::LeftTab)});
      doc->setDefaultTextOption(option);
      doc->setPageSize(QSizeF(0, -1));
    }
    ours.setDocumentLayout(new EditorTextLayout(&ours));
    Edit([](QTextCursor& c) {
      c.insertText(QStringLiteral("Title\n\n[TREE]\nBoss.\n\tFirst\n\t\tDeeper line with more words\n"));
      QTextCharFormat big;
      big.setFontPointSize(18);
      big.setFontWeight(QFont::Bold);
      c.insertText(QStringLiteral("Large"), big);
      c.insertText(QStringLiteral(" and plain\n\u00e9t\u00e9 \u03b1\u03b2\u03b3 \u4e2d\u6587\n"), QTextCharFormat());
      for (int i = 0; i < 300; ++i) c.insertText(QStringLiteral("\tline %1 of the script\n").arg(i));
      c.insertText(QStringLiteral("last"));
    });
    SetLeftMargin(30);
  }

  void Edit(const std::function<void(QTextCursor&)>& edit) {
    for (QTextDocument* doc : {&ours, &theirs}) {
      QTextCursor cursor(doc);
      cursor.movePosition(QTextCursor::End);
      edit(cursor);
    }
  }
  void SetLeftMargin(qreal margin) {
    for (QTextDocument* doc : {&ours, &theirs}) {
      QTextFrameFormat format = doc->rootFrame()->frameFormat();
      format.setLeftMargin(margin);
      doc->rootFrame()->setFrameFormat(format);
    }
  }

  QImage Paint(QTextDocument& doc, const QRectF& clip) {
    QImage image(400, 300, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.translate(-clip.topLeft());
    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = clip;
    context.cursorPosition = doc.findBlockByNumber(5).position() + 3;
    QAbstractTextDocumentLayout::Selection selection;
    selection.cursor = QTextCursor(&doc);
    selection.cursor.setPosition(doc.findBlockByNumber(4).position() + 2);
    selection.cursor.setPosition(doc.findBlockByNumber(7).position() + 4, QTextCursor::KeepAnchor);
    selection.format.setBackground(Qt::darkBlue);
    selection.format.setForeground(Qt::white);
    context.selections.append(selection);
    doc.documentLayout()->draw(&painter, context);
    return image;
  }

  // Block places, hits and pixels as Qt's own layout gives them.
  void ExpectSameAsQt(const char* step) {
    SCOPED_TRACE(step);
    ASSERT_EQ(ours.blockCount(), theirs.blockCount());
    for (int n = 0; n < ours.blockCount(); ++n) {
      const QRectF a = ours.documentLayout()->blockBoundingRect(ours.findBlockByNumber(n));
      const QRectF b = theirs.documentLayout()->blockBoundingRect(theirs.findBlockByNumber(n));
      ASSERT_NEAR(a.top(), b.top(), 0.01) << "block " << n;
      ASSERT_NEAR(a.left(), b.left(), 0.01) << "block " << n;
      ASSERT_NEAR(a.width(), b.width(), 0.01) << "block " << n;
      ASSERT_NEAR(a.height(), b.height(), 0.01) << "block " << n;
    }
    EXPECT_NEAR(ours.size().width(), theirs.size().width(), 0.01);
    EXPECT_NEAR(ours.size().height(), theirs.size().height(), 0.01);
    for (qreal y = -5; y < ours.size().height() + 20; y += 7)
      for (qreal x : {-3.0, 10.0, 31.0, 45.0, 90.0, 160.0, 900.0}) {
        const QPointF p(x, y);
        ASSERT_EQ(ours.documentLayout()->hitTest(p, Qt::FuzzyHit), theirs.documentLayout()->hitTest(p, Qt::FuzzyHit))
            << x << "," << y;
        ASSERT_EQ(ours.documentLayout()->hitTest(p, Qt::ExactHit), theirs.documentLayout()->hitTest(p, Qt::ExactHit))
            << x << "," << y;
      }
    // Selections across line ends, the cursor, fonts and tabs.
    for (const QRectF& clip : {QRectF(0, 0, 400, 300), QRectF(10, 95, 400, 300)})
      EXPECT_TRUE(Paint(ours, clip) == Paint(theirs, clip)) << clip.top();
  }

  QTextDocument ours;
  QTextDocument theirs;
};

TEST_F(EditorTextLayoutTest, PlacesHitsAndPaintsLinesAsQtsOwnLayoutThroughEdits) {
  ExpectSameAsQt("loaded");
  // A character typed within a line, a new line, and lines joined.
  Edit([](QTextCursor& c) {
    c.setPosition(c.document()->findBlockByNumber(5).position() + 4);
    c.insertText(QStringLiteral("xyz"));
  });
  ExpectSameAsQt("typed");
  Edit([](QTextCursor& c) {
    c.setPosition(c.document()->findBlockByNumber(3).position() + 2);
    c.insertText(QStringLiteral("\n"));
  });
  ExpectSameAsQt("enter");
  Edit([](QTextCursor& c) {
    c.setPosition(c.document()->findBlockByNumber(2).position());
    c.setPosition(c.document()->findBlockByNumber(9).position() + 3, QTextCursor::KeepAnchor);
    c.removeSelectedText();
  });
  ExpectSameAsQt("lines joined");
  // A taller font over many lines, and a paste of many lines at once.
  Edit([](QTextCursor& c) {
    c.setPosition(c.document()->findBlockByNumber(20).position());
    c.setPosition(c.document()->findBlockByNumber(200).position(), QTextCursor::KeepAnchor);
    QTextCharFormat taller;
    taller.setFontPointSize(14);
    c.mergeCharFormat(taller);
  });
  ExpectSameAsQt("taller lines");
  Edit([](QTextCursor& c) {
    c.setPosition(c.document()->findBlockByNumber(1).position());
    QString lines;
    for (int i = 0; i < 150; ++i) lines += QStringLiteral("pasted %1\n").arg(i);
    c.insertText(lines);
  });
  ExpectSameAsQt("pasted");
  // A right-aligned line, and a wider outline margin.
  Edit([](QTextCursor& c) {
    c.setPosition(c.document()->findBlockByNumber(6).position());
    QTextBlockFormat right;
    right.setAlignment(Qt::AlignRight);
    c.mergeBlockFormat(right);
  });
  ExpectSameAsQt("aligned");
  SetLeftMargin(44);
  ExpectSameAsQt("margin");
  // The document's settings: the page size set again as the view does when
  // its scroll bars come or go, then a larger default font and new tab stops.
  for (QTextDocument* doc : {&ours, &theirs}) doc->setPageSize(QSizeF(0, -1));
  ExpectSameAsQt("same page size");
  for (QTextDocument* doc : {&ours, &theirs}) doc->setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 13));
  ExpectSameAsQt("font");
  for (QTextDocument* doc : {&ours, &theirs}) {
    QTextOption option = doc->defaultTextOption();
    option.setTabStopDistance(55);
    doc->setDefaultTextOption(option);
  }
  ExpectSameAsQt("tab stops");
}

TEST_F(EditorTextLayoutTest, LinesNotYetLaidOutTakeTheirHeightAtOnceAndTheWidthFollowsOnTheTimer) {
  Edit([](QTextCursor& c) {
    QString lines;
    for (int i = 0; i < 3000; ++i) lines += QStringLiteral("\tline %1%2\n").arg(i).arg(QString(i % 97, u'w'));
    c.insertText(lines);
  });
  // The height is exact before any line below the first ones was drawn.
  EXPECT_NEAR(ours.size().height(), theirs.size().height(), 0.01);
  const QTextBlock last = ours.lastBlock();
  EXPECT_NEAR(ours.documentLayout()->blockBoundingRect(last).top(),
              theirs.documentLayout()->blockBoundingRect(theirs.lastBlock()).top(), 0.01);
  // The widest line is found once the event loop has laid out the rest.
  EXPECT_TRUE(QTest::qWaitFor([&] { return qAbs(ours.size().width() - theirs.size().width()) < 0.01; }, 5000));
}

}  // namespace
