// An XML document opened through File Open in the program's own windows:
// its lines keep their attributes and its free objects come back, also
// after the document is saved and opened again.

#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/connector_line.h"
#include "engine/model/free_line_list.h"
#include "engine/model/free_shape.h"
#include "engine/model/free_shape_list.h"
#include "engine/model/layer_free_objects.h"
#include "engine/model/line_list.h"
#include "engine/script/editor_partner.h"
#include "support/temp_config.h"
#include "windows/app/zorb_app.h"
#include "windows/app/zorb_app_fixture.h"

#include <QImage>
#include <QPainter>
#include <QRegularExpression>

namespace vorrel::test {
namespace {

using F = LineAttributes::Field;

// The box whose text ends so: the Editor keeps a line's text as the end
// box's "(text)" prefix.
Box* FindBox(DiagramModel& model, const QString& text) {
  for (Box* box : model.GetBoxList()->GetBoxes())
    if (box->GetText().endsWith(text)) return box;
  return nullptr;
}

class ZorbAppXmlOpen : public ZorbAppFixture {
 protected:
  void SetUp() override {
    ZorbAppFixture::SetUp();
    frame = &app.CreateMainFrame();
    app.SetUserNotice(&notice);
    frame->resize(1000, 700);
    frame->show();
  }
  // The line texts, colours and widths and the free objects of the
  // fixture's first layer.
  void ExpectFixtureContent(CChildFrame& child) {
    DiagramModel& model = *child.GetView().GetController().GetLayerList().GetAt(0);
    ConnectorLine* order = OrderLine(model);
    ASSERT_NE(order, nullptr);
    EXPECT_EQ(order->GetStyle().lineWidth, 3);
    EXPECT_EQ(order->GetText(), "checked");
    EXPECT_EQ(GetFreeLines(&model)->GetCount(), 3);
    FreeShapeList& shapes = *GetFreeShapes(&model);
    ASSERT_EQ(shapes.GetCount(), 4);
    const FreeShape* note = shapes.FirstShape();
    while (FreeShapeList::NextShape(note)) note = FreeShapeList::NextShape(note);
    EXPECT_EQ(note->GetText(), "Remember");
    EXPECT_EQ(note->GetAnchor().boxIndex, 2);
  }
  static ConnectorLine* OrderLine(DiagramModel& model) {
    return model.GetConnectorLines()->FindBetween(FindBox(model, "Receive order."), FindBox(model, "In stock?"));
  }
  CChildFrame* OpenFixture() {
    CChildFrame* opened = app.OpenDocumentFile(vorrel::test::FixturePath(QStringLiteral("xml/two_layers.vrx")));
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    return opened;
  }

  CMainFrame* frame = nullptr;
};

TEST_F(ZorbAppXmlOpen, AnXmlDocumentKeepsItsLinesAndFreeObjectsThroughOpenSaveAndOpen) {
  CChildFrame* opened = OpenFixture();
  ASSERT_NE(opened, nullptr);
  EXPECT_TRUE(notice.messages.isEmpty());
  ExpectFixtureContent(*opened);

  // What the window shows, for a look by eye when the test is run by hand.
  if (qEnvironmentVariableIsSet("VORREL_XML_OPEN_PICTURE")) {
    QImage picture(frame->size(), QImage::Format_ARGB32);
    picture.fill(Qt::white);
    frame->render(&picture);
    picture.save(qEnvironmentVariable("VORREL_XML_OPEN_PICTURE"));
  }

  const QString saved = files.filePath(QStringLiteral("opened.vrd"));
  ASSERT_TRUE(opened->GetDocument().OnSaveDocument(saved));
  CChildFrame* again = app.OpenDocumentFile(saved);
  ASSERT_NE(again, nullptr);
  ASSERT_NE(again, opened);
  QCoreApplication::sendPostedEvents();
  ExpectFixtureContent(*again);
}

// Showing the first layer after the import builds its GOTO lines again:
// they still carry the file's arrows and texts.
TEST_F(ZorbAppXmlOpen, TheLinesKeepTheirArrowsCornersAndPositions) {
  CChildFrame* opened = OpenFixture();
  ASSERT_NE(opened, nullptr);
  DiagramModel& model = *opened->GetView().GetController().GetLayerList().GetAt(0);
  ConnectorLine* order = OrderLine(model);
  ASSERT_NE(order, nullptr);
  EXPECT_EQ(order->GetAttributes().Get(F::EndArrow), 5);
  EXPECT_EQ(order->GetAttributes().Get(F::Corners), 2);
  EXPECT_EQ(order->GetAttributes().Get(F::IncomingPosition), 30);
  ASSERT_GT(model.GetGotoLines()->GetCount(), 0);
  EXPECT_EQ(model.GetGotoLines()->LineAt(0)->GetAttributes().Get(F::EndArrow), 4);
  EXPECT_EQ(model.GetGotoLines()->LineAt(0)->GetText(), "to shipping");
}

// The links between the two layers are put in by the Editor at their boxes:
// LINK before the labelled box, LINKTO after the linking one.
TEST_F(ZorbAppXmlOpen, TheLinksBetweenTheLayersGoInThroughTheEditor) {
  CChildFrame* child = OpenFixture();
  ASSERT_NE(child, nullptr);
  CZorbDoc& document = child->GetDocument();
  ASSERT_NE(document.GetEditView(), nullptr);
  auto linesOf = [&document](int layer) {
    document.ActivateLayer(layer, false);
    QStringList lines = document.GetEditView()->ReadScriptText().split(QRegularExpression(QStringLiteral("\r\n?|\n")));
    for (QString& line : lines) line = line.trimmed();
    return lines;
  };
  const QStringList orders = linesOf(0);
  const QStringList sales = linesOf(1);
  const qsizetype receive = orders.indexOf(QStringLiteral("Receive order."));
  ASSERT_GT(receive, 0) << orders.join(u'|').toStdString();
  EXPECT_EQ(orders[receive - 1], QStringLiteral("[LINK = Sales]"));
  const qsizetype sell = sales.indexOf(QStringLiteral("Sell."));
  ASSERT_GE(sell, 0) << sales.join(u'|').toStdString();
  EXPECT_TRUE(sales.value(sell + 1).startsWith(QStringLiteral("[LINKTO = Sales"))) << sales.join(u'|').toStdString();
  EXPECT_EQ(orders.count(QStringLiteral("[LINK = Sales]")), 1);
}

}  // namespace
}  // namespace vorrel::test
