// The page layout sheet: the options page over the bits of the page
// options and the layer's font table, the header and footer page with its
// previews and predefined lines, the custom header and footer dialog, and
// the sheet, which writes only when applied.

#include "engine/model/diagram_model.h"
#include "engine/model/document_properties.h"
#include "engine/model/field_code_values.h"
#include "engine/model/page_options.h"
#include "engine/util/font_table.h"
#include "engine/util/palette.h"
#include "support/answer_next_modal.h"
#include "windows/output/connector_shape_combo.h"
#include "windows/output/custom_hdr_dlg.h"
#include "windows/output/hdr_ftr_dlg.h"
#include "windows/output/hdr_wnd.h"
#include "windows/output/page_layout_dlg.h"
#include "windows/output/page_options_dlg.h"
#include "windows/widgets/font_name_combo.h"
#include "windows/widgets/font_panel.h"
#include "windows/widgets/font_size_combo.h"
#include "windows/widgets/font_toggle_button.h"
#include "windows/widgets/line_style_combo.h"
#include "windows/widgets/page_color_button.h"
#include "windows/widgets/spiner.h"

#include <QCheckBox>
#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace vorrel {
namespace {

// Values of the outside field codes with a fixed clock and locale.
class SheetFieldValues : public FieldCodeValues {
 public:
  // The instance registers itself as the source of the field code values, and the destructor
  // leaves none registered instead of restoring an earlier one. Keep one alive at a time, and let
  // it outlive the pages that expand codes through it.
  SheetFieldValues() { Install(this); }
  ~SheetFieldValues() override { Install(nullptr); }
  QString UserName() const override { return QStringLiteral("Ada"); }
  QString CompanyName() const override { return QStringLiteral("Acme"); }
  QDateTime Now() const override { return QDateTime(QDate(2026, 3, 4), QTime(9, 5, 30)); }
  QLocale Locale() const override { return QLocale(QLocale::English, QLocale::UnitedKingdom); }
};

// Sends the button its colour-chosen message directly, so a test needs no colour window. The
// message carries the colour itself, so a palette index has to go through GetPaletteColor first.
void ChooseColour(PageColorButton* button, COLORREF colour) { button->OnMessage(kMsgColorChosen, colour, 0); }

// Round trip: each case is packed into the three option words, loaded into a fresh page, compared
// control by control, then saved over a copy that must come out bit for bit the same.
TEST(PageOptionsPage, LoadsAndSavesEveryCheckAndBitField) {
  // The numbers are raw field values as stored: fill, text and borderColour are palette indices,
  // size picks one of three radio buttons, and type and style are combo rows.
  struct Case {
    qint32 flags;
    int type, size, fill, text;
    bool print;
    int borderColour, weight, style;
  };
  const Case cases[] = {
      {PageOptions::kDefaultFlags, 0, 0, kPaletteWhite, kPaletteBlack, true, 40, 1, 0},
      {0x01 | 0x08 | 0x40, 2, 2, 5, 12, false, 3, 8, 4},
      {0x7F, 1, 1, 0, 55, true, 0, 0, LineStyleCombo::kNoneStyle},
      {0x00, 0, 0, 40, 40, false, 47, 5, 2},
  };
  // Bits above those the page shows are kept as they were.
  constexpr qint32 kHighBits = 0x40000000;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flags);
    PageOptions options;
    options.flags = c.flags | kHighBits;
    // Bit 0 prints the connectors, the type starts at bit 1, the size at bit 5, the fill at bit 9
    // and the text colour at bit 17. The second case gives 0 + 4 + 64 + 2560 + 1572864 = 1575492
    // below the high bit.
    options.connectorStyle = kHighBits | (c.print ? 1 : 0) | (c.type << 1) | (c.size << 5) | (c.fill << 9) | (c.text << 17);
    // The colour index starts at bit 0, the weight at bit 8 and the style at bit 12. The second
    // case gives 3 + 2048 + 16384 = 18435 below the high bit.
    options.border = kHighBits | c.borderColour | (c.weight << 8) | (c.style << 12);
    PAGE_OPTIONS_DLG page;
    page.LoadOptions(options);
    // The check's number is its bit in flags: 0x49 in the second case ticks checks 0, 3 and 6.
    for (int bit = 0; bit < PAGE_OPTIONS_DLG::kFlagCheckCount; ++bit)
      EXPECT_EQ(page.GetFlagCheck(bit)->isChecked(), ((c.flags >> bit) & 1) != 0) << bit;
    EXPECT_EQ(page.GetPrintConnectorsCheck()->isChecked(), c.print);
    EXPECT_EQ(page.GetConnectorTypeCombo()->currentIndex(), c.type);
    EXPECT_EQ(page.GetConnectorTypeCombo()->GetFillColor(), c.fill);
    for (int size = 0; size < 3; ++size) EXPECT_EQ(page.GetConnectorSizeRadio(size)->isChecked(), size == c.size);
    EXPECT_EQ(page.GetColourButton(PAGE_OPTIONS_DLG::kConnectorFillButton)->GetColor(), GetPaletteColor(c.fill));
    EXPECT_EQ(page.GetColourButton(PAGE_OPTIONS_DLG::kConnectorTextButton)->GetColor(), GetPaletteColor(c.text));
    EXPECT_EQ(page.GetColourButton(PAGE_OPTIONS_DLG::kBorderColourButton)->GetColor(), GetPaletteColor(c.borderColour));
    EXPECT_EQ(page.GetBorderWeightSpin()->GetValue(), c.weight);
    EXPECT_EQ(page.GetBorderStyleCombo()->currentIndex(), c.style);

    // The copy already holds the loaded bits, so these comparisons show that saving disturbs
    // nothing, high bits included. That the controls really write is shown by the next test, which
    // starts from zero.
    PageOptions saved = options;
    page.SaveOptions(saved);
    EXPECT_EQ(saved.flags, options.flags);
    EXPECT_EQ(saved.connectorStyle, options.connectorStyle);
    EXPECT_EQ(saved.border, options.border);
  }
}

// Starts from three zero words and gives the controls different values, so a field written at the
// wrong shift or into its neighbour changes the sums expected below.
TEST(PageOptionsPage, EachControlWritesItsOwnBits) {
  PageOptions options;
  options.flags = 0;
  options.connectorStyle = 0;
  options.border = 0;
  PAGE_OPTIONS_DLG page;
  page.LoadOptions(options);
  page.GetFlagCheck(2)->click();
  page.GetFlagCheck(6)->click();
  page.GetPrintConnectorsCheck()->click();
  page.GetConnectorTypeCombo()->setCurrentIndex(2);
  page.GetConnectorSizeRadio(1)->click();
  // The button receives a colour, while the options store an index, so saving has to find the way
  // back: index 7 becomes its palette colour here and must return as 7 << 9.
  ChooseColour(page.GetColourButton(PAGE_OPTIONS_DLG::kConnectorFillButton), GetPaletteColor(7));
  ChooseColour(page.GetColourButton(PAGE_OPTIONS_DLG::kConnectorTextButton), GetPaletteColor(9));
  ChooseColour(page.GetColourButton(PAGE_OPTIONS_DLG::kBorderColourButton), GetPaletteColor(11));
  page.GetBorderWeightSpin()->SetValue(6);
  page.GetBorderStyleCombo()->setCurrentIndex(3);
  // A new fill colour repaints the type list in it.
  EXPECT_EQ(page.GetConnectorTypeCombo()->GetFillColor(), 7);
  page.SaveOptions(options);
  EXPECT_EQ(options.flags, 0x04 | 0x40);
  // 1 + 4 + 32 + 3584 + 1179648: print, type 2, size 1, fill 7 and text colour 9, each at its own
  // shift.
  EXPECT_EQ(options.connectorStyle, 1 | (2 << 1) | (1 << 5) | (7 << 9) | (9 << 17));
  EXPECT_EQ(options.border, 11 | (6 << 8) | (3 << 12));
  // The weight stops at 8.
  page.GetBorderWeightSpin()->SetValue(20);
  page.SaveOptions(options);
  EXPECT_EQ(options.GetBorderWidthField(), PAGE_OPTIONS_DLG::kMaximumBorderWeight);
}

// Picking the automatic colour must not write a marker value into the palette index fields. The
// buttons keep showing the loaded colours 13 and 14, and saving stores those indices again.
TEST(PageOptionsPage, AutomaticColourStoresTheColourTheButtonShowed) {
  PageOptions options;
  options.connectorStyle = (13 << 9) | (14 << 17);
  PAGE_OPTIONS_DLG page;
  page.LoadOptions(options);
  ChooseColour(page.GetColourButton(PAGE_OPTIONS_DLG::kConnectorFillButton), kAutomaticColor);
  ChooseColour(page.GetColourButton(PAGE_OPTIONS_DLG::kConnectorTextButton), kAutomaticColor);
  page.SaveOptions(options);
  EXPECT_EQ(options.GetConnectorFill(), 13);
  EXPECT_EQ(options.GetConnectorTextColour(), 14);
  EXPECT_EQ(page.GetColourButton(PAGE_OPTIONS_DLG::kConnectorFillButton)->GetColor(), GetPaletteColor(13));
}

// The second check can be used only while the first is ticked, but disabling it must not clear it.
// Its bit is saved from the tick even when the box is disabled, so a user who turns scaling off
// and on again keeps the choice.
TEST(PageOptionsPage, MaintainProportionsFollowsScaleToFitAndKeepsItsTick) {
  PageOptions options;
  options.flags = PageOptions::kMaintainProportions;
  PAGE_OPTIONS_DLG page;
  page.LoadOptions(options);
  QCheckBox* scale = page.GetFlagCheck(0);
  QCheckBox* maintain = page.GetFlagCheck(1);
  EXPECT_FALSE(maintain->isEnabled());
  EXPECT_TRUE(maintain->isChecked());
  scale->click();
  EXPECT_TRUE(maintain->isEnabled());
  scale->click();
  EXPECT_FALSE(maintain->isEnabled());
  EXPECT_TRUE(maintain->isChecked());
  page.SaveOptions(options);
  // The mask covers both checks: after two clicks the scale bit is clear again, and the
  // proportions bit has survived.
  EXPECT_EQ(options.flags & 0x03, PageOptions::kMaintainProportions);
}

// The options keep the connector font as an index into the layer's table. Saving looks the page's
// font up there, reuses the index of an equal entry, and otherwise adds the font and stores the
// new index.
TEST(PageOptionsPage, ConnectorFontIsFoundOrAddedInTheLayersTable) {
  DiagramModel layer;
  FontTable& fonts = layer.GetFontTable();
  const int entries = fonts.GetCount();
  // Index 1 is used below, so the table needs at least two entries; without them the rest of the
  // test would mean nothing.
  ASSERT_GE(entries, 2);
  PageOptions options;
  options.connectorFont = 1;
  PAGE_OPTIONS_DLG page;
  // The layer goes in before the options, because the stored font index has a meaning only within
  // that layer's table.
  page.SetLayer(&layer);
  page.LoadOptions(options);
  EXPECT_TRUE(IsSameFont(page.GetConnectorFont(), fonts.GetLogFont(1)));
  // The same font is found where it stands.
  page.SaveOptions(options);
  EXPECT_EQ(options.connectorFont, 1);
  EXPECT_EQ(fonts.GetCount(), entries);
  // A font the table lacks is added once.
  page.GetFontPanel()->GetButton(FontToggleButton::kItalic)->click();
  page.SaveOptions(options);
  // A new entry goes to the end, so its index equals the count before it was added.
  EXPECT_EQ(options.connectorFont, entries);
  EXPECT_EQ(fonts.GetCount(), entries + 1);
  EXPECT_NE(fonts.GetLogFont(entries).italic, 0);
  // Saving again without a change must find the entry just added; otherwise repeated saves would
  // grow the table.
  page.SaveOptions(options);
  EXPECT_EQ(fonts.GetCount(), entries + 1);
}

class HeaderFooterPageTest : public ::testing::Test {
 protected:
  // Joins the three expanded parts of a preview with bars, so an empty line reads "||". Previews 0
  // to 2 are the header lines and 3 to 5 the footer lines.
  QString PreviewText(int preview) const {
    const HDR_WND* window = page.GetPreview(preview);
    return window->GetLeftText() + u'|' + window->GetCentreText() + u'|' + window->GetRightText();
  }
  // Gives the selected state of the previews in order, so one comparison covers the header group
  // and the footer group together.
  std::vector<bool> Selection() const {
    std::vector<bool> selected;
    for (int i = 0; i < HDR_FTR_DLG::kPreviewCount; ++i) selected.push_back(page.GetPreview(i)->IsSelected());
    return selected;
  }

  // Must stay declared before the page: members are built in this order and destroyed in reverse,
  // so the values are registered before the page is built and until it is gone. The predefined
  // lists show the user, company and date with no options loaded.
  SheetFieldValues values;
  HDR_FTR_DLG page;
};

// Page numbers, map position, layer and document names come from fixed samples, while user,
// company and date come from the installed values. A code that is not known, such as &[Unknown],
// stays in the text as written.
TEST_F(HeaderFooterPageTest, PreviewsExpandTheCodesWithTheSampleValues) {
  PageOptions options;
  options.header.SetLineTexts(0, QStringLiteral("&[Page] of &[Pages]"), QStringLiteral("&[Map] &[LayerName]"),
                              QStringLiteral("&[LayerDesc]"));
  options.footer.SetLineTexts(2, QStringLiteral("&[DocName]"), QStringLiteral("&[UserName], &[CompanyName]"),
                              QStringLiteral("&[Date] &[Unknown]"));
  // The document's own values never reach the preview.
  options.header.pageNumber = 7;
  options.header.layerName = QStringLiteral("Real");
  page.LoadOptions(options);
  EXPECT_EQ(PreviewText(0), QStringLiteral("Page 1 of 10|R1B2 Layer1|Layer Description"));
  EXPECT_EQ(PreviewText(1), QStringLiteral("||"));
  // Footer line index 2 appears in preview 3 + 2 = 5. The date is 4 March 2026 in the United
  // Kingdom order, day first.
  EXPECT_EQ(PreviewText(5), QStringLiteral("DOCUMENT.VRD|Ada, Acme|04/03/2026 &[Unknown]"));
  // Header line 1 and footer line 3 start selected; a click moves the
  // selection within its group only.
  EXPECT_EQ(Selection(), (std::vector<bool>{true, false, false, false, false, true}));
  QTest::mouseClick(page.GetPreview(2), Qt::LeftButton);
  EXPECT_EQ(Selection(), (std::vector<bool>{false, false, true, false, false, true}));
  EXPECT_EQ(page.GetHeaderLine(), 2);
  // Preview 3 is the first footer line, so the footer line becomes 3 - 3 = 0 while the header
  // selection stays at preview 2.
  QTest::mouseClick(page.GetPreview(3), Qt::LeftButton);
  EXPECT_EQ(Selection(), (std::vector<bool>{false, false, true, true, false, false}));
  EXPECT_EQ(page.GetFooterLine(), 0);
}

TEST_F(HeaderFooterPageTest, PredefinedItemsShowTheirJoinedTextsAndWriteTheSelectedLine) {
  // An item's text is its left, centre and right parts joined by single spaces, empty parts
  // included. Item 1 has just a centre part, which is why a space stands on both sides of "Page
  // 1"; the spaces must stay for the comparison to hold.
  const char* const shown[] = {
      "(none)",
      " Page 1 ",
      " Page 1 of 10 ",
      "Acme 04/03/2026 Page 1",
      "Layer1 Acme Page 1",
      "Layer1 04/03/2026 Page 1",
      "Layer1 04/03/2026 Page 1 R1B2",
      "Ada, Acme 04/03/2026 Layer1 Page 1",
      "Prepared by Ada 04/03/2026 Page 1",
      "DOCUMENT.VRD 04/03/2026 Page 1 R1B2",
  };
  for (bool header : {true, false}) {
    QListWidget* list = page.GetPredefinedList(header);
    ASSERT_EQ(list->count(), 10);
    EXPECT_EQ(list->currentRow(), 0);
    for (int item = 0; item < 10; ++item) EXPECT_EQ(list->item(item)->text(), QString::fromUtf8(shown[item])) << item;
  }
  // Item 2 goes into footer line 3, the default footer line, in place of
  // what stood there.
  PageOptions options;
  options.footer.SetLineTexts(2, QStringLiteral("L"), QStringLiteral("C"), QStringLiteral("R"));
  page.LoadOptions(options);
  // Making a row current is enough to write the item; no further button is involved. Line index 2
  // owns slots 6, 7 and 8, and the item's empty left and right parts clear the old "L" and "R".
  page.GetPredefinedList(false)->setCurrentRow(2);
  const HeaderFooter& footer = page.GetFooter();
  EXPECT_EQ(footer.GetText(6), QString());
  EXPECT_EQ(footer.GetText(7), QStringLiteral("&[Page] of &[Pages]"));
  EXPECT_EQ(footer.GetText(8), QString());
  EXPECT_EQ(PreviewText(5), QStringLiteral("|Page 1 of 10|"));
  // Another line selected takes the same item again with a click.
  QTest::mouseClick(page.GetPreview(4), Qt::LeftButton);
  QListWidget* footerList = page.GetPredefinedList(false);
  // Row 2 is already current, so setting it again would signal no change. A real click on the item
  // is needed to apply it to the newly selected line. The item's rectangle is in viewport
  // coordinates, so the viewport receives the click.
  QTest::mouseClick(footerList->viewport(), Qt::LeftButton, {}, footerList->visualItemRect(footerList->item(2)).center());
  EXPECT_EQ(footer.GetText(4), QStringLiteral("&[Page] of &[Pages]"));
  // Item 7 on header line 2; "(none)" empties it again.
  QTest::mouseClick(page.GetPreview(1), Qt::LeftButton);
  // Preview 1 is header line index 1, which owns slots 3 to 5. The item fills all three, and slot
  // 0 of the first line must stay empty.
  page.GetPredefinedList(true)->setCurrentRow(7);
  const HeaderFooter& header = page.GetHeader();
  EXPECT_EQ(header.GetText(3), QStringLiteral("&[UserName], &[CompanyName]"));
  EXPECT_EQ(header.GetText(4), QStringLiteral("&[Date]"));
  EXPECT_EQ(header.GetText(5), QStringLiteral("&[LayerName] &[Page]"));
  EXPECT_EQ(header.GetText(0), QString());
  page.GetPredefinedList(true)->setCurrentRow(0);
  // Looks at the whole header, not just slots 3 to 5, to show that neither item left text in
  // another line.
  for (int slot = 0; slot < HeaderFooter::kTextCount; ++slot) EXPECT_EQ(header.GetText(slot), QString()) << slot;
}

// Samples pixels of the drawn page: a selected preview has a black frame three pixels deep on a
// grey ground, an unselected one a single black pixel on white.
TEST_F(HeaderFooterPageTest, PreviewsDrawSelectedAndUnselectedFrames) {
  PageOptions options;
  options.header.SetLineTexts(0, QStringLiteral("Left"), QStringLiteral("Mid"), QStringLiteral("Right"));
  page.LoadOptions(options);
  page.resize(500, 400);
  page.show();
  // Lets the pending show and layout events run, so the previews have their final places and sizes
  // before the page is grabbed.
  QCoreApplication::processEvents();
  const QImage image = page.grab().toImage();
  ASSERT_FALSE(image.isNull());
  // Preview 0 is selected from the start and preview 1 is not, so no click is needed to see both
  // ways of drawing.
  for (int preview : {0, 1}) {
    const HDR_WND* window = page.GetPreview(preview);
    // Widget positions are in logical pixels, while the grabbed image holds device pixels, so the
    // origin is scaled by the image's ratio.
    const QPoint origin = window->mapTo(&page, QPoint(0, 0)) * image.devicePixelRatio();
    const bool selected = preview == 0;
    // The frame is black; inside it lies grey for the selected line, white
    // for the others.
    const QColor background = selected ? QColor(226, 226, 226) : QColor(Qt::white);
    for (int inset = 0; inset < 3; ++inset) {
      // Walks inwards from the top edge a quarter of the way along. For preview 1 the pixels read
      // black, white, white; for preview 0 all three are black.
      const QColor at = image.pixelColor(origin + QPoint(window->width() / 4, inset));
      EXPECT_EQ(at, inset == 0 || selected ? QColor(Qt::black) : background) << preview << " " << inset;
    }
    // The fourth pixel in from the right and bottom edges is the first one inside a frame three
    // pixels deep, so it shows the ground in both cases.
    EXPECT_EQ(image.pixelColor(origin + QPoint(window->width() - 4, window->height() - 4)), background) << preview;
  }
}

class CustomHeaderDialogTest : public ::testing::Test {
 protected:
  CustomHeaderDialogTest() {
    // Each slot's text carries its own number, so a field wired to the wrong slot shows at once.
    for (int slot = 0; slot < HeaderFooter::kTextCount; ++slot) record.SetText(slot, QStringLiteral("t%1").arg(slot));
    record.location = HeaderFooter::kLastPage;
    record.textColour = 12;
    record.fontIndex = 3;
  }
  HeaderFooter record;
};

TEST_F(CustomHeaderDialogTest, FieldsShowTheirSlotsAndOkWritesThemBack) {
  // With no property names there is nothing to insert, which is why the Add button is expected to
  // be disabled below.
  CUSTOM_HDR_DLG dialog(QStringLiteral("Footer"), record, {});
  EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Footer"));
  // Field 3s + L is line L of section s, slot 3L + s.
  for (int section = 0; section < 3; ++section)
    for (int line = 0; line < 3; ++line)
      EXPECT_EQ(dialog.GetField(3 * section + line)->text(), QStringLiteral("t%1").arg(3 * line + section));
  EXPECT_TRUE(dialog.GetLocationRadio(HeaderFooter::kLastPage)->isChecked());
  EXPECT_EQ(dialog.GetColourButton()->GetColor(), GetPaletteColor(12));
  EXPECT_FALSE(dialog.GetAddButton()->isEnabled());

  dialog.GetField(1)->setText(QStringLiteral("left 2"));   // slot 3
  dialog.GetField(5)->setText(QStringLiteral("centre 3"));  // slot 7
  dialog.GetField(6)->setText(QString());                   // slot 2
  dialog.GetLocationRadio(HeaderFooter::kFirstPage)->click();
  ChooseColour(dialog.GetColourButton(), GetPaletteColor(20));
  dialog.GetFontPanel()->GetButton(FontToggleButton::kBold)->click();
  // Accepting is what collects the controls into the record, so the result is read after it. The
  // dialog need not be shown or run for that.
  dialog.accept();
  const HeaderFooter& result = dialog.GetHeaderFooter();
  EXPECT_EQ(result.GetText(3), QStringLiteral("left 2"));
  EXPECT_EQ(result.GetText(7), QStringLiteral("centre 3"));
  EXPECT_EQ(result.GetText(2), QString());
  EXPECT_EQ(result.GetText(4), QStringLiteral("t4"));
  EXPECT_EQ(result.location, HeaderFooter::kFirstPage);
  EXPECT_EQ(result.textColour, 20);
  EXPECT_EQ(result.font.weight, FontToggleButton::kBoldWeight);
  // The font index is the caller's to set.
  EXPECT_EQ(result.fontIndex, 3);
}

// The dialog remembers the field last clicked, and the code buttons and the Add button insert
// there, although the click that triggers them goes to another control.
TEST_F(CustomHeaderDialogTest, CodesAndPlaceholdersGoInAtTheCaretOfTheFieldLastClicked) {
  CUSTOM_HDR_DLG dialog(QStringLiteral("Header"), record, {QStringLiteral("Client"), QStringLiteral("Job No")});
  dialog.show();
  // The font panel's controls stand in the layout below the fields.
  const QWidget* fontName = dialog.GetFontPanel()->GetNameCombo();
  ASSERT_NE(fontName, nullptr);
  EXPECT_TRUE(fontName->isVisible());
  // Both positions are mapped into the dialog, since the two widgets may have different parents
  // and their own y values could not be compared.
  EXPECT_GT(fontName->mapTo(&dialog, QPoint()).y(), dialog.GetField(2)->mapTo(&dialog, QPoint()).y());
  EXPECT_EQ(dialog.GetActiveField(), 0);
  EXPECT_TRUE(dialog.GetAddButton()->isEnabled());
  EXPECT_EQ(dialog.GetPropertyList()->currentRow(), 0);
  // Each button inserts its code into an empty field.
  FIELD_WND* field = dialog.GetField(4);
  QTest::mouseClick(field, Qt::LeftButton);
  EXPECT_EQ(dialog.GetActiveField(), 4);
  for (const CUSTOM_HDR_DLG::CodeButton& button : CUSTOM_HDR_DLG::kCodeButtons) {
    // Emptied on each round, so the comparison sees just the code of the button under test and not
    // those inserted before it.
    field->clear();
    dialog.GetCodeButton(button.id)->click();
    EXPECT_EQ(field->text(), QString::fromUtf16(button.code)) << button.id;
  }
  // At the caret, or at the start of a selection, which stays in the text.
  field->setText(QStringLiteral("ab"));
  field->setCursorPosition(1);
  dialog.GetCodeButton(2583)->click();
  EXPECT_EQ(field->text(), QStringLiteral("a&[Page]b"));
  // "&[Page]" has 7 characters, so the caret moves from 1 to 8, behind the inserted code.
  EXPECT_EQ(field->cursorPosition(), 8);
  // A negative length selects backwards: from 9 to 1, with the caret at 1. The 9 characters of
  // "&[Job No]" go in at 1, the selected text stays behind them, and the caret ends at 10.
  field->setSelection(9, -8);
  dialog.GetPropertyList()->setCurrentRow(1);
  dialog.GetAddButton()->click();
  EXPECT_EQ(field->text(), QStringLiteral("a&[Job No]&[Page]b"));
  EXPECT_EQ(field->cursorPosition(), 10);
}

TEST_F(HeaderFooterPageTest, CustomFooterCopiesBackOnlyOnOk) {
  PageOptions options;
  options.footer.SetLineTexts(2, QString(), QStringLiteral("&[Page]"), QString());
  page.SetCustomPropertyNames({QStringLiteral("Client")});
  page.LoadOptions(options);
  // The answer is set up before the click, since the dialog opens within the click and is closed
  // from this function. A failed ASSERT inside it leaves the function, not the test.
  test::AnswerNextModal([](QWidget* modal) {
    auto* dialog = qobject_cast<CUSTOM_HDR_DLG*>(modal);
    ASSERT_NE(dialog, nullptr);
    dialog->GetField(0)->setText(QStringLiteral("lost"));
    dialog->reject();
  });
  page.GetCustomButton(false)->click();
  EXPECT_EQ(page.GetFooter().GetText(0), QString());
  test::AnswerNextModal([](QWidget* modal) {
    auto* dialog = qobject_cast<CUSTOM_HDR_DLG*>(modal);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Footer"));
    EXPECT_TRUE(dialog->GetAddButton()->isEnabled());
    dialog->GetField(0)->setText(QStringLiteral("&[Client] &[Pages]"));
    dialog->accept();
  });
  page.GetCustomButton(false)->click();
  EXPECT_EQ(page.GetFooter().GetText(0), QStringLiteral("&[Client] &[Pages]"));
  // The preview expands &[Pages] to the sample 10 but leaves the custom property's code as
  // written, even though its name is known to the page.
  EXPECT_EQ(PreviewText(3), QStringLiteral("&[Client] 10||"));
}

// Edits stay in the sheet's pages: the caller's options change when ApplyOptions is called, and
// that one call writes the results of both tabs.
TEST(PageLayoutSheet, AppliesBothPagesOnlyWhenAsked) {
  SheetFieldValues values;
  DiagramModel layer;
  PageOptions options;
  CustomPropertyList properties;
  properties.Set(QStringLiteral("Owner"), QStringLiteral("Ops"));
  PAGE_LAYOUT_DLG sheet(QStringLiteral("Page Layout Properties"));
  sheet.SetLayout(layer);
  sheet.LoadOptions(options);
  sheet.SetCustomProperties(properties);
  EXPECT_EQ(sheet.windowTitle(), QStringLiteral("Page Layout Properties"));
  ASSERT_EQ(sheet.GetTabs()->count(), 2);
  EXPECT_EQ(sheet.GetTabs()->tabText(0), QStringLiteral("Options"));
  EXPECT_EQ(sheet.GetTabs()->tabText(1), QStringLiteral("Header/Footer"));

  sheet.GetOptionsPage()->GetFlagCheck(4)->click();
  sheet.GetHeaderFooterPage()->GetPredefinedList(false)->setCurrentRow(1);
  // Copied after the edits and before applying, to compare against. The footer text is still empty
  // at this point, although an item has been chosen for it.
  const PageOptions before = options;
  EXPECT_EQ(options.footer.GetText(7), QString());
  sheet.ApplyOptions(options);
  // One click flips check 4, whatever its default was, so the expected flags differ from the
  // earlier ones in exactly that bit.
  EXPECT_EQ(options.flags, before.flags ^ PageOptions::kBackgroundColour);
  // No preview was clicked, so the item went to the default footer line, index 2, whose centre is
  // slot 7.
  EXPECT_EQ(options.footer.GetText(7), QStringLiteral("&[Page]"));
  // The custom dialog offers the document's property names.
  test::AnswerNextModal([](QWidget* modal) {
    auto* dialog = qobject_cast<CUSTOM_HDR_DLG*>(modal);
    ASSERT_NE(dialog, nullptr);
    ASSERT_EQ(dialog->GetPropertyList()->count(), 1);
    // The list offers the property's name, not its value "Ops", because the name is what goes into
    // the inserted code.
    EXPECT_EQ(dialog->GetPropertyList()->item(0)->text(), QStringLiteral("Owner"));
    dialog->reject();
  });
  sheet.GetHeaderFooterPage()->GetCustomButton(true)->click();
}

}  // namespace
}  // namespace vorrel
