// The property dialogs of deployment tables over a table of the view's
// layer: what the header, super header and table dialogs load, what OK
// applies as one undo step, what Cancel leaves alone, and tables read with
// values out of range.

#include "engine/model/deployment_header.h"
#include "engine/model/deployment_header_list.h"
#include "engine/model/deployment_table.h"
#include "engine/model/deployment_table_list.h"
#include "engine/model/style_attributes.h"
#include "engine/platform/message_bus.h"
#include "engine/platform/painter_dc.h"
#include "engine/platform/window_messages.h"
#include "engine/util/palette.h"
#include "engine/view/undo_manager.h"
#include "windows/view/box_fill_dlg.h"
#include "windows/view/deployment_hdr_properties_dlg.h"
#include "windows/view/deployment_hdr_style_dlg.h"
#include "windows/view/deployment_properties_dlg.h"
#include "windows/view/deployment_tbl_properties_dlg.h"
#include "windows/view/super_header_properties_dlg.h"
#include "windows/view/view_fixture.h"
#include "windows/widgets/colour_palette_popup.h"
#include "windows/widgets/line_style_combo.h"
#include "windows/widgets/page_color_button.h"
#include "windows/widgets/spin_edit.h"
#include "windows/widgets/spiner.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QImage>
#include <QPainter>
#include <QTest>

namespace vorrel::test {
namespace {

// Puts deployment tables with known values into the fixture's model, opens the property dialogs on
// them and works their controls by clicks, typed text and colour messages. accept or reject is
// called directly, so no modal loop runs. Results are read from three places: the model, the undo
// count and the pixels of the drawn table. An undo may replace the table objects, so tests fetch
// the table again by position afterwards instead of using an earlier reference.
class DeploymentPropertyDialogs : public ViewFixture {
 protected:
  DeploymentTableList& Tables() { return *Model().GetDeploymentTables(); }
  // Clears the selection in both bands, so a test starts with no header selected and picks its
  // own. A selected header would change which headers a dialog applies to.
  DeploymentTable& AddTable(int layout) {
    DeploymentTable* table = Tables().AddTable(layout, 3, 3);
    table->GetColumnHeaders().ClearSelection();
    table->GetRowHeaders().ClearSelection();
    return *table;
  }
  // The position must hold a DeploymentTable, because the result of the cast is dereferenced
  // without a check.
  DeploymentTable& TableAt(int position) { return *dynamic_cast<DeploymentTable*>(Tables().SetPosition(position)); }
  int Steps() { return Controller().GetUndoManager().GetUndoCount(); }
  void Undo() {
    int value = 0;
    Controller().UndoRedo(&value, 0);
  }
  // Pixels of the table drawn on white that are near the palette's red.
  static int RedPixels(DeploymentTable& table) {
    QImage image(700, 500, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
      // The inner block ends the painting before the pixels are read. The device context is
      // declared after the painter and so goes first, while the painter it draws through still
      // exists.
      QPainter painter(&image);
      PainterDC dc(painter);
      table.Draw(&dc);
    }
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) {
        const QColor c = image.pixelColor(x, y);
        // The limits accept strong red only. A half-blended edge pixel such as (255, 128, 128)
        // fails on green and blue, and the white background fails in the same way.
        if (c.red() > 200 && c.green() < 60 && c.blue() < 60) ++red;
      }
    return red;
  }
  // Setting the text alone is not enough to stand for typing. GetValue is called for its effect on
  // the spinner, and its result is dropped.
  static void TypeInSpin(SPINER* spin, const QString& text) {
    spin->GetEdit()->setText(text);
    spin->GetValue();
  }
  // Sends the page the message of a chosen colour, with the colour first and the button's id
  // second, so no popup has to be opened. The page must also be a MessageTarget, which is why the
  // widget pointer is cast across.
  static void ChooseRed(QWidget* page, int button) {
    SendMessage(dynamic_cast<MessageTarget*>(page), kMsgColorChosen, GetPaletteColor(kPaletteRed), button);
  }
};

TEST_F(DeploymentPropertyDialogs, HeaderDialogGivesTheChangesToEverySelectedHeaderAndTheOrientationToTheShownOne) {
  DeploymentTable& table = AddTable(1);
  DeploymentHeaderList& columns = table.GetColumnHeaders();
  DeploymentHeader* first = columns.GetHeaderAt(0);
  DeploymentHeader* shown = columns.GetHeaderAt(1);
  DeploymentHeader* other = columns.GetHeaderAt(2);
  first->GetStyle().lineColor = kPaletteGrey;  // not edited: stays each header's own
  first->SetSelected(1);
  shown->SetSelected(1);
  // Two headers are selected, and the anchor decides which of them counts as the selected one. The
  // dialog is opened on that one, so its values are the ones loaded.
  columns.SetAnchorHeader(shown);
  ASSERT_EQ(table.GetSelectedHeader(), shown);
  // Also serves as the original margin of the shown header when the undo is checked, since all
  // three new headers start with the same value.
  const int otherMargin = other->GetTextFormat()->margin;
  const int before = RedPixels(table);

  DEPLOYMENT_HDR_PROPERTIES_DLG dialog(&Controller());
  dialog.SetHeader(shown, &table);
  DEPLOYMENT_HDR_STYLE_DLG& style = dialog.GetStylePage();
  EXPECT_EQ(dialog.GetFormat().box[kBoxPartShapeCode], 1);
  EXPECT_EQ(dialog.GetFormat().style[7], 0);
  TypeInSpin(style.GetMarginSpin(), QStringLiteral("9"));
  // The alignment buttons have consecutive ids, so kTopButton + 2 is the third of them and gives a
  // vertical alignment of 2 below.
  static_cast<QAbstractButton*>(style.GetControl(DEPLOYMENT_HDR_STYLE_DLG::kTopButton + 2))->click();
  static_cast<QAbstractButton*>(style.GetControl(DEPLOYMENT_HDR_STYLE_DLG::kVerticalRadio))->click();
  ChooseRed(&dialog.GetFillPage(), BOX_FILL_DLG::kSolidColorButton);
  dialog.accept();

  // Margin, alignment, orientation and fill changed on two headers, yet one OK records a single
  // step.
  EXPECT_EQ(Steps(), 1);
  for (DeploymentHeader* h : {first, shown}) {
    EXPECT_EQ(h->GetTextFormat()->margin, 9);
    // The alignment must reach the text format of the second band as well as the margin reaching
    // the first.
    EXPECT_EQ(h->GetSecondBandTextFormat().verticalAlignment, 2);
    EXPECT_EQ(h->GetStyle().fillColor, kPaletteRed);
  }
  // The dialog was loaded from the shown header, whose line colour differs. Copying the whole
  // format to both headers would overwrite this grey, so only the edited values may be passed on.
  EXPECT_EQ(first->GetStyle().lineColor, kPaletteGrey);
  EXPECT_EQ(shown->GetVerticalText(), 1);
  EXPECT_EQ(first->GetVerticalText(), 0);
  EXPECT_EQ(other->GetTextFormat()->margin, otherMargin);
  EXPECT_NE(other->GetStyle().fillColor, kPaletteRed);
  // Proves that the new fill reaches the drawing and not just the stored style. The count is
  // compared with the one taken before, so the exact size of a header does not matter.
  EXPECT_GT(RedPixels(table), before);

  Undo();
  // The list is fetched again because the undo may have put other table objects in place of the
  // ones edited.
  DeploymentHeaderList& restored = TableAt(0).GetColumnHeaders();
  EXPECT_EQ(restored.GetHeaderAt(1)->GetTextFormat()->margin, otherMargin);
  EXPECT_EQ(restored.GetHeaderAt(1)->GetVerticalText(), 0);
  EXPECT_NE(restored.GetHeaderAt(0)->GetStyle().fillColor, kPaletteRed);
}

TEST_F(DeploymentPropertyDialogs, HeaderDialogAppliesAnOrientationAloneAndCancelRecordsNothing) {
  DeploymentTable& table = AddTable(0);
  DeploymentHeader* header = table.GetRowHeaders().GetHeaderAt(0);
  header->SetSelected(1);
  // A copy, not a reference, as it has to keep the margin from before the dialogs ran.
  const TextStyle format = *header->GetTextFormat();
  {
    DEPLOYMENT_HDR_PROPERTIES_DLG dialog(&Controller());
    dialog.SetHeader(header, &table);
    // Both an orientation and a margin are pending when the dialog is rejected, so the checks
    // after the block cover the two separate paths by which they are applied.
    static_cast<QAbstractButton*>(dialog.GetStylePage().GetControl(DEPLOYMENT_HDR_STYLE_DLG::kVerticalRadio))->click();
    TypeInSpin(dialog.GetStylePage().GetMarginSpin(), QStringLiteral("20"));
    dialog.reject();
  }
  EXPECT_EQ(Steps(), 0);
  EXPECT_EQ(header->GetVerticalText(), 0);
  EXPECT_EQ(header->GetTextFormat()->margin, format.margin);

  DEPLOYMENT_HDR_PROPERTIES_DLG dialog(&Controller());
  dialog.SetHeader(header, &table);
  static_cast<QAbstractButton*>(dialog.GetStylePage().GetControl(DEPLOYMENT_HDR_STYLE_DLG::kVerticalRadio))->click();
  dialog.accept();
  EXPECT_EQ(header->GetVerticalText(), 1);
  EXPECT_EQ(header->GetTextFormat()->margin, format.margin);
  // The text format is unchanged here, so the orientation by itself must count as a change and
  // record the step.
  EXPECT_EQ(Steps(), 1);
}

TEST_F(DeploymentPropertyDialogs, GridLineControlsFollowTheFlagAndTheTextControlsStayOn) {
  DeploymentTable& table = AddTable(0);
  DeploymentHeader* header = table.GetColumnHeaders().GetHeaderAt(0);
  const int gridControls[] = {DEPLOYMENT_HDR_STYLE_DLG::kGridLinesGroup, DEPLOYMENT_HDR_STYLE_DLG::kLineLabel,
                              DEPLOYMENT_HDR_STYLE_DLG::kWeightLabel,    DEPLOYMENT_HDR_STYLE_DLG::kColorLabel,
                              DEPLOYMENT_HDR_STYLE_DLG::kLineStyleCombo, DEPLOYMENT_HDR_STYLE_DLG::kWeightSpin,
                              DEPLOYMENT_HDR_STYLE_DLG::kColorButton};
  // Each value of the flag gets a new dialog, and the flag is set before the header is loaded.
  for (const bool disabled : {false, true}) {
    DEPLOYMENT_HDR_PROPERTIES_DLG dialog(&Controller());
    dialog.SetGridLinesDisabled(disabled);
    dialog.SetHeader(header, &table);
    for (const int id : gridControls) {
      // Stops the test on an id without a control, because the next line dereferences the pointer.
      ASSERT_NE(dialog.GetStylePage().GetControl(id), nullptr) << id;
      EXPECT_EQ(dialog.GetStylePage().GetControl(id)->isEnabled(), !disabled) << id;
    }
    EXPECT_TRUE(dialog.GetStylePage().GetMarginSpin()->isEnabled());
    EXPECT_TRUE(dialog.GetStylePage().GetControl(DEPLOYMENT_HDR_STYLE_DLG::kVerticalRadio)->isEnabled());
  }
}

TEST_F(DeploymentPropertyDialogs, SuperHeaderDialogLoadsFromItsBandAndStyleAndColoursItsHeadersThroughTheStyle) {
  DeploymentTable& superHeader = *Tables().AddSuperHeader(DeploymentTableBase::kTopSide, 3);
  // A super header on the top side keeps its headers in the column band, so this is the band the
  // dialog works on.
  DeploymentHeaderList& band = superHeader.GetColumnHeaders();
  band.SetTextMargin(7);
  band.SetTextSetting(2);
  band.SetVerticalText(1);
  band.GetHeaderFill().angle = 33;
  // Text and fill angle were set on the band, while the line values are set on the table's own
  // style. The dialog has to gather its format from both.
  StyleAttributes& own = superHeader.GetStyle();
  own.lineColor = kPaletteGrey;
  own.penStyle = 2;
  own.lineWidth = 3;
  own.flags |= StyleAttributes::kShadow;
  const int before = RedPixels(superHeader);

  SUPER_HEADER_PROPERTIES_DLG dialog(superHeader, &Controller());
  const ObjectFormat& f = dialog.GetFormat();
  EXPECT_EQ(f.text.margin, 7);
  EXPECT_EQ(f.text.verticalAlignment, 2);
  EXPECT_EQ(f.fill.angle, 33);
  // The format's style slots 2, 4 and 5 carry line colour, pen style and line width. The three
  // values differ from one another, so a mix-up of slots would show.
  EXPECT_EQ(f.style[2], kPaletteGrey);
  EXPECT_EQ(f.style[4], 2);
  EXPECT_EQ(f.style[5], 3);
  // Stays 0 although the shadow flag was set on the style above, so that flag is not carried into
  // the dialog's format.
  EXPECT_EQ(f.style[7], 0);
  EXPECT_EQ(dialog.GetStylePage().GetOrientation(), 1);
  EXPECT_EQ(dialog.GetStylePage().GetMarginSpin()->GetEdit()->text(), QStringLiteral("7"));

  ChooseRed(&dialog.GetStylePage(), DEPLOYMENT_HDR_STYLE_DLG::kColorButton);
  dialog.accept();
  EXPECT_EQ(Steps(), 1);
  // One colour has to arrive in three places: the table's own style, the band's header style and
  // each header in the band. The loop also checks that the vertical text set earlier survives the
  // OK.
  EXPECT_EQ(superHeader.GetStyle().lineColor, kPaletteRed);
  EXPECT_EQ(band.GetHeaderStyle().lineColor, kPaletteRed);
  for (DeploymentHeader* h = band.GetFirstHeader(); h; h = DeploymentHeaderList::NextHeader(h)) {
    EXPECT_EQ(h->GetStyle().lineColor, kPaletteRed);
    EXPECT_EQ(h->GetVerticalText(), 1);
  }
  EXPECT_EQ(band.GetTextMargin(), 7);
  EXPECT_GT(RedPixels(superHeader), before);
}

TEST_F(DeploymentPropertyDialogs, UseTableFillSwitchesTheFillPageAtOnce) {
  DeploymentTable& table = AddTable(0);
  DEPLOYMENT_PROPERTIES_DLG dialog(table, &Controller());
  BOX_FILL_DLG& fill = dialog.GetFillPage();
  QWidget* solid = fill.GetControl(BOX_FILL_DLG::kSolidRadio);
  // A new table does not use its own fill, so the page starts disabled and the first click on the
  // check box turns it on.
  EXPECT_FALSE(solid->isEnabled());
  QCheckBox* useFill = dialog.GetTablePage().GetCheck(DEPLOYMENT_TBL_PROPERTIES_DLG::kUseFillCheck);
  useFill->click();
  EXPECT_TRUE(solid->isEnabled());
  EXPECT_TRUE(fill.GetControl(BOX_FILL_DLG::kSolidColorButton)->isEnabled());
  // The gradient's controls wait for the gradient mode.
  EXPECT_FALSE(fill.GetControl(BOX_FILL_DLG::kAngleSpin)->isEnabled());
  useFill->click();
  EXPECT_FALSE(solid->isEnabled());
  // The dialog is never shown, so isVisible would be false in any case. isHidden tells whether the
  // preview itself was hidden.
  EXPECT_TRUE(fill.GetPreview()->isHidden());
}

TEST_F(DeploymentPropertyDialogs, TableDialogChangesTheBandsOnlyWhenACheckChangedAndCancelRecordsNothing) {
  AddTable(0);
  // Held by value, since the table is fetched again later and its rectangle changes when a band is
  // added.
  const Rect size = TableAt(0).GetTableRect();
  {
    DEPLOYMENT_PROPERTIES_DLG dialog(TableAt(0), &Controller());
    ChooseRed(&dialog.GetFillPage(), BOX_FILL_DLG::kSolidColorButton);
    dialog.GetTablePage().GetCheck(DEPLOYMENT_TBL_PROPERTIES_DLG::kBottomCheck)->click();
    dialog.reject();
  }
  EXPECT_EQ(Steps(), 0);
  EXPECT_EQ(TableAt(0).GetTableRect(), size);
  EXPECT_NE(TableAt(0).GetStyle().fillColor, kPaletteRed);

  {
    // OK with nothing touched must not rebuild the bands, so both the size and the hidden second
    // band stay as they were.
    DEPLOYMENT_PROPERTIES_DLG dialog(TableAt(0), &Controller());
    dialog.accept();
  }
  EXPECT_EQ(TableAt(0).GetTableRect(), size);
  EXPECT_FALSE(TableAt(0).GetColumnHeaders().GetSecondBandShown());

  {
    DEPLOYMENT_PROPERTIES_DLG dialog(TableAt(0), &Controller());
    dialog.GetTablePage().GetCheck(DEPLOYMENT_TBL_PROPERTIES_DLG::kBottomCheck)->click();
    dialog.GetTablePage().GetCheck(DEPLOYMENT_TBL_PROPERTIES_DLG::kOutlineFrameCheck)->click();
    ChooseRed(&dialog.GetTablePage(), DEPLOYMENT_TBL_PROPERTIES_DLG::kColorButton);
    dialog.accept();
  }
  // The count was 0 after Cancel, so this is the total of the two accepted dialogs.
  EXPECT_EQ(Steps(), 2);
  DeploymentTable& grown = TableAt(0);
  EXPECT_TRUE(grown.GetColumnHeaders().GetSecondBandShown());
  // Showing the bottom band adds its thickness below the table; the top edge and the other bands
  // give no part of this growth.
  EXPECT_EQ(grown.GetTableRect().bottom, size.bottom + DeploymentTableBase::kFarBandThickness);
  EXPECT_EQ(grown.GetFrame(), 1);
  EXPECT_EQ(grown.GetStyle().lineColor, kPaletteRed);

  // A single undo takes back the growth and the band together, which needs both to be in the
  // newest step.
  Undo();
  EXPECT_EQ(TableAt(0).GetTableRect(), size);
  EXPECT_FALSE(TableAt(0).GetColumnHeaders().GetSecondBandShown());
}

TEST_F(DeploymentPropertyDialogs, ValuesOutOfRangeOpenEveryDialogShownWithinRangeAndStayUntilChanged) {
  DeploymentTable& table = AddTable(0);
  // These values lie outside what the controls can show. A band flag of 2 and a frame of 7 must
  // read as checked, since any value other than 0 counts as on, and a line width of 0 is shown as
  // 1.
  table.GetRowHeaders().SetFirstBandShown(2);
  table.GetStyle().lineWidth = 0;
  table.GetStyle().penStyle = 9;
  table.GetStyle().lineColor = 200;
  table.SetFrame(7);
  DeploymentHeader* header = table.GetColumnHeaders().GetHeaderAt(0);
  header->GetTextFormat()->margin = 250;
  header->GetTextFormat()->verticalAlignment = 9;
  header->GetStyle().lineWidth = 40;
  const Rect size = table.GetTableRect();
  {
    DEPLOYMENT_PROPERTIES_DLG dialog(table, &Controller());
    EXPECT_EQ(dialog.GetTablePage().GetWeightSpin()->GetEdit()->text(), QStringLiteral("1"));
    EXPECT_TRUE(dialog.GetTablePage().GetCheck(DEPLOYMENT_TBL_PROPERTIES_DLG::kLeftCheck)->isChecked());
    EXPECT_TRUE(dialog.GetTablePage().GetCheck(DEPLOYMENT_TBL_PROPERTIES_DLG::kOutlineFrameCheck)->isChecked());
    dialog.accept();
  }
  // The shown values differ from the stored ones, but none was edited. OK must compare with what
  // was loaded, or the width of 0 would turn into the 1 on screen and the band flag of 2 would
  // count as a change.
  EXPECT_EQ(TableAt(0).GetTableRect(), size);
  EXPECT_EQ(TableAt(0).GetStyle().lineWidth, 0);
  {
    DEPLOYMENT_HDR_PROPERTIES_DLG dialog(&Controller());
    dialog.SetHeader(header, &table);
    DEPLOYMENT_HDR_STYLE_DLG& style = dialog.GetStylePage();
    // The controls limit what they show: a margin of 250 appears as 99 and a line width of 40 as
    // 8. The stored margin is still 250 after OK.
    EXPECT_EQ(style.GetMarginSpin()->GetEdit()->text(), QStringLiteral("99"));
    EXPECT_EQ(style.GetWeightSpin()->GetEdit()->text(), QStringLiteral("8"));
    dialog.accept();
  }
  EXPECT_EQ(header->GetTextFormat()->margin, 250);

  // A super header of no headers and no band opens too.
  DeploymentTable& empty = *Tables().AddSuperHeader(DeploymentTableBase::kLeftSide, 0);
  empty.GetRowHeaders().SetFirstBandShown(0);
  SUPER_HEADER_PROPERTIES_DLG dialog(empty, &Controller());
  dialog.accept();
  // With the row band hidden and no headers there is no band to load from, so opening and
  // accepting the dialog must work with a null band.
  EXPECT_EQ(SUPER_HEADER_PROPERTIES_DLG::FindBand(empty), nullptr);
}

TEST_F(DeploymentPropertyDialogs, BorderColoursArePaletteColoursOnly) {
  DeploymentTable& table = AddTable(0);
  DEPLOYMENT_PROPERTIES_DLG tableDialog(table, &Controller());
  DEPLOYMENT_HDR_PROPERTIES_DLG headerDialog(&Controller());
  headerDialog.SetHeader(table.GetColumnHeaders().GetHeaderAt(0), &table);
  // Both dialogs are on screen because the clicks below go to real button positions.
  tableDialog.show();
  headerDialog.show();
  for (PageColorButton* button :
       {tableDialog.GetTablePage().GetColorButton(), headerDialog.GetStylePage().GetColorButton()}) {
    // The click lands 3 pixels from the right edge at half height, so a button 60 wide is hit at x
    // = 57. The place on the button matters, as this is the part that opens the popup.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(button->width() - 3, button->height() / 2));
    ColourPalettePopup* popup = button->GetPopup();
    ASSERT_NE(popup, nullptr);
    // An empty rectangle means the popup offers no field for a custom colour, which leaves the
    // palette entries as the choice.
    EXPECT_TRUE(popup->CustomBoxRect().isEmpty());
    popup->close();
  }
}

}  // namespace
}  // namespace vorrel::test
