/*
 * Tests a character format bar through its visible effects: which buttons each creation path
 * yields, what the font boxes show, and which signals and messages come back. Each fixture test
 * first has the bar build its controls with CreateInWindow and only then reaches for boxes,
 * actions or colour buttons. Formats travel both ways as a MaskedCharFormat, whose mask says which
 * fields count: SyncToCharFormat puts one into the boxes, and leaving a box sends one through
 * FormatChanged. Complaints about typed text land in the recording notice. The last chosen colours
 * are shared by the whole process, so tests that change them set them back to automatic.
 */
#include "engine/platform/string_table.h"
#include "windows/widgets/color_button.h"
#include "windows/widgets/colour_palette_popup.h"
#include "windows/widgets/control_test_support.h"
#include "windows/widgets/format_tool_bar.h"
#include "windows/widgets/last_chosen_color.h"
#include "windows/widgets/tool_bar_font_name_combo.h"
#include "windows/widgets/tool_bar_font_size_combo.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

using namespace vorrel;
using namespace vorrel::test;

namespace {

// The editors' bar in a dialog, with a text box to take the focus away.
class FormatToolBarTest : public ::testing::Test {
 protected:
  // The bar is only constructed here, so that each test can pick its creation path. The notice is
  // set first, so that complaints are recorded from the start.
  void SetUp() override {
    m_dialog.resize(500, 200);
    m_placeholder = new QWidget(&m_dialog);
    m_placeholder->setGeometry(4, 4, 10, 10);
    m_bar = new FormatToolBar(&m_dialog);
    m_bar->SetNotice(&m_notice);
    m_editor = new QLineEdit(&m_dialog);
    m_editor->setGeometry(4, 150, 200, 24);
  }

  // Declared before the dialog, so the scope begins before the widgets exist and ends after they
  // are destroyed.
  FixedFontsScope m_fonts;
  QDialog m_dialog;
  // These three widgets are children of m_dialog, which deletes them; m_notice belongs to the
  // fixture itself.
  QWidget* m_placeholder = nullptr;
  FormatToolBar* m_bar = nullptr;
  QLineEdit* m_editor = nullptr;
  RecordingControlNotice m_notice;
};

// Heights are in twips, 20 to the point, so 240 means 12 points.
MaskedCharFormat Format(quint32 mask, const QString& face, int twips, quint32 effects = 0) {
  MaskedCharFormat format;
  format.mask = mask;
  format.format.faceName = face;
  format.format.height = twips;
  format.format.effects = effects;
  return format;
}

}  // namespace

TEST(ToolBarFontSizeCombo, SizesReadAndShowInPoints) {
  // Sizes show to the nearest half point, with a tie going up: 245 twips are 12.25 points and show
  // as 12.5, while 244 are 12.2 and show as 12. A size of -1 shows as an empty box, unlike 0.
  const std::pair<int, QString> shown[] = {{240, "12"}, {250, "12.5"}, {245, "12.5"},  {244, "12"},
                                           {-1, ""},    {0, "0"},      {32760, "1638"}};
  for (const auto& [twips, text] : shown) {
    EXPECT_EQ(ToolBarFontSizeCombo::TwipsToPointString(twips), text) << twips;
  }
  // Blank text reads as -1 and text that is no number as -2, so a caller can tell an empty box
  // from a mistake. Negative numbers become 0, and 1e400, too large for a double, ends at a fixed
  // ceiling. 1639 still reads as 32780: the upper limit is applied by the bar when the box is
  // left, not here.
  const std::pair<QString, int> read[] = {
      {" 12.5 ", 250}, {"12pt", -2}, {"0.5", 10}, {"1638", 32760}, {"1639", 32780},       {"", -1},     {" \t", -1},
      {"-3", 0},       {"abc", -2},  {".5", 10},  {"1e2", 2000},   {"1e400", 1000000000}, {"12,5", -2}, {"-", -2}};
  for (const auto& [text, twips] : read) {
    EXPECT_EQ(ToolBarFontSizeCombo::GetTwipSize(text), twips) << text.toStdString();
  }
}

TEST_F(FormatToolBarTest, EachCreationPathGivesTheButtonsOfItsLayout) {
  ASSERT_TRUE(m_bar->CreateInWindow(&m_dialog, m_placeholder));
  EXPECT_EQ(m_bar->GetButtonIds(),
            (std::vector<int>{33171, 0, 33172, 0, 33173, 33174, 33175, 33176, 0, 33217, 33218, 33219, 0, 33068}));
  // The placeholder only marks where the bar goes and must not stay visible beside it.
  EXPECT_TRUE(m_placeholder->isHidden());
  EXPECT_EQ(m_bar->GetColorButton(FormatToolBar::kTextColorId)->GetPictureId(), 384);
  EXPECT_EQ(m_bar->GetColorButton(FormatToolBar::kFillColorId), nullptr);
  KeepRender(*m_bar, QStringLiteral("format_tool_bar_editor"));

  QWidget window;
  auto* placeholder = new QWidget(&window);
  placeholder->setGeometry(10, 20, 5, 5);
  // Declared after its parent window, so it is destroyed first and leaves the parent's child list;
  // in the other order the window would try to delete an object on the stack.
  FormatToolBar rich(&window);
  ASSERT_TRUE(rich.CreateForRichText(&window, placeholder));
  const std::vector<int> frameLayout{33171, 0, 33172, 0, 33173, 33174, 33175, 33176, 33177, 33213, 33214};
  EXPECT_EQ(rich.GetButtonIds(), frameLayout);
  // The bar sits one pixel below the placeholder's top edge, at 21 for a placeholder at 20.
  EXPECT_EQ(rich.pos(), QPoint(10, 21));
  EXPECT_EQ(rich.GetColorButton(FormatToolBar::kFillColorId)->GetKind(), kFillColorKind);
  EXPECT_EQ(rich.GetColorButton(FormatToolBar::kLineColorId)->GetPictureId(), 406);
  // The menu hangs on the tool button and not on the action, so the widget made for the action has
  // to be looked up.
  auto* bullets = qobject_cast<QToolButton*>(rich.widgetForAction(rich.GetAction(FormatToolBar::kBulletsId)));
  ASSERT_NE(bullets, nullptr);
  ASSERT_NE(bullets->menu(), nullptr);
  EXPECT_EQ(bullets->menu()->actions().size(), 8);

  QMainWindow frame;
  auto* fonts = new FormatToolBar(&frame);
  frame.addToolBar(fonts);
  // A refused call without a frame leaves the bar usable: the next call on the same bar succeeds
  // and builds the full layout.
  EXPECT_FALSE(fonts->DockNextTo(nullptr));
  ASSERT_TRUE(fonts->DockNextTo(&frame));
  EXPECT_EQ(fonts->GetButtonIds(), frameLayout);
  EXPECT_EQ(fonts->windowTitle(), "Fonts");
  KeepRender(*fonts, QStringLiteral("format_tool_bar_fonts"));

  FormatToolBar orphan;
  EXPECT_FALSE(orphan.CreateInWindow(nullptr, m_placeholder));
}

TEST_F(FormatToolBarTest, ShowsAFormatWithMixedStylesChecked) {
  ASSERT_TRUE(m_bar->CreateInWindow(&m_dialog, m_placeholder));
  const quint32 all = MaskedCharFormat::kMaskAll;
  // Italic is missing from the mask, which means the selection mixes italic and upright text. Bold
  // is in the mask with its effect bit clear, so it is known to be off.
  m_bar->SyncToCharFormat(Format(all & ~CharFormat::kEffectItalic, "Courier New", 200, CharFormat::kEffectUnderline));
  EXPECT_EQ(m_bar->GetFontCombo()->currentText(), "Courier New");
  // The list selection has to follow as well as the text in the edit field.
  EXPECT_EQ(m_bar->GetFontCombo()->GetCurSel(), m_bar->GetFontCombo()->findText("Courier New"));
  EXPECT_EQ(m_bar->GetSizeCombo()->currentText(), "10");
  EXPECT_FALSE(m_bar->GetAction(FormatToolBar::kBoldId)->isChecked());
  EXPECT_TRUE(m_bar->GetAction(FormatToolBar::kItalicId)->isChecked()) << "mixed";
  EXPECT_TRUE(m_bar->GetAction(FormatToolBar::kUnderlineId)->isChecked());

  // A face the list lacks still shows; without the mask bits nothing does.
  m_bar->SyncToCharFormat(Format(all, "Nowhere Sans", 250));
  EXPECT_EQ(m_bar->GetFontCombo()->currentText(), "Nowhere Sans");
  EXPECT_EQ(m_bar->GetSizeCombo()->currentText(), "12.5");
  // The face and the 240 twips are filled in, yet an empty mask makes both boxes go blank.
  m_bar->SyncToCharFormat(Format(0, "Arial", 240));
  EXPECT_EQ(m_bar->GetSizeCombo()->currentText(), "");
  EXPECT_EQ(m_bar->GetFontCombo()->currentText(), "");

  m_bar->CheckAlignment(1);
  EXPECT_TRUE(m_bar->GetAction(FormatToolBar::kAlignCentreId)->isChecked());
  // The alignment buttons exclude one another, so checking left has to release centre.
  m_bar->CheckAlignment(0);
  EXPECT_TRUE(m_bar->GetAction(FormatToolBar::kAlignLeftId)->isChecked());
  EXPECT_FALSE(m_bar->GetAction(FormatToolBar::kAlignCentreId)->isChecked());
  m_bar->CheckAlignment(7);
  EXPECT_TRUE(m_bar->GetAction(FormatToolBar::kAlignLeftId)->isChecked());
  EXPECT_EQ(m_bar->GetAction(FormatToolBar::kBoldId)->toolTip(), "Bold");
}

TEST_F(FormatToolBarTest, LeavingTheSizeBoxSendsTheSizeOrTellsWhatIsWrong) {
  ASSERT_TRUE(m_bar->CreateInWindow(&m_dialog, m_placeholder));
  // Focus moves between widgets only in an active window, and the whole test depends on boxes
  // gaining and losing it.
  ASSERT_TRUE(ShowActive(m_dialog));
  QSignalSpy formats(m_bar, &FormatToolBar::FormatChanged);
  QSignalSpy focus(m_bar, &FormatToolBar::FocusChanged);
  ToolBarFontSizeCombo* size = m_bar->GetSizeCombo();
  const QString notANumber = LoadResourceString(FormatToolBar::kNotANumberId);
  const QString range = LoadResourceString(FormatToolBar::kSizeRangeId);
  // 0.5 and 1639 are readable numbers, 10 and 32780 twips, and fail only the range check, while
  // 1638 is still accepted. An empty box gives neither a message nor a format.
  const std::pair<const char*, QStringList> cases[] = {
      {"12pt", {notANumber}}, {"0.5", {range}}, {"1639", {range}}, {"", {}}, {"1638", {}}, {"9.5", {}}};
  for (const auto& [typed, messages] : cases) {
    m_notice.messages.clear();
    size->setFocus();
    size->setEditText(QString::fromLatin1(typed));
    m_editor->setFocus();
    EXPECT_EQ(m_notice.messages, messages) << typed;
  }
  // Only 1638 and 9.5 are sent, as 32760 and 190 twips; the rejected and empty entries must not
  // reach the owner.
  ASSERT_EQ(formats.count(), 2);
  EXPECT_EQ(formats.at(0).at(0).value<MaskedCharFormat>(), Format(MaskedCharFormat::kMaskSize, {}, 32760));
  EXPECT_EQ(formats.at(1).at(0).value<MaskedCharFormat>().format.height, 190);
  // Six cases, each with one gain and one loss, make 12.
  EXPECT_EQ(focus.count(), 12) << "each visit gains and loses the focus";
  EXPECT_EQ(size->currentText(), "9.5") << "the typed text stays until another size is shown";
}

TEST_F(FormatToolBarTest, LeavingTheNameBoxCompletesTheFaceAndSendsIt) {
  ASSERT_TRUE(m_bar->CreateInWindow(&m_dialog, m_placeholder));
  ASSERT_TRUE(ShowActive(m_dialog));
  QSignalSpy formats(m_bar, &FormatToolBar::FormatChanged);
  ToolBarFontNameCombo* name = m_bar->GetFontCombo();
  const auto leaveWith = [&](const QString& text) {
    name->setFocus();
    name->setEditText(text);
    m_editor->setFocus();
  };
  // The beginning of a listed name is completed to the full face, whose own character set is sent
  // with it.
  leaveWith("cour");
  leaveWith("Fancy Script Pro With A Name Far Longer Than Any Face");
  leaveWith("");
  // Three visits give two signals, since the emptied box sends nothing.
  ASSERT_EQ(formats.count(), 2);
  const auto first = formats.at(0).at(0).value<MaskedCharFormat>();
  EXPECT_EQ(first.mask, MaskedCharFormat::kMaskFace | MaskedCharFormat::kMaskCharSet);
  EXPECT_EQ(first.format.faceName, "Courier New");
  EXPECT_EQ(first.format.charSet, 0);
  EXPECT_EQ(name->currentText(), "") << "an emptied box stays empty";
  const auto unknown = formats.at(1).at(0).value<MaskedCharFormat>();
  // The literal has 32 characters and left(31) drops the last one, so the face sent ends in "Fa".
  // A face outside the list also gets the default character set.
  EXPECT_EQ(unknown.format.faceName, QString("Fancy Script Pro With A Name Far").left(31));
  EXPECT_EQ(unknown.format.charSet, kDefaultCharSet);
}

TEST_F(FormatToolBarTest, SizeListFollowsTheFaceInTheNameBox) {
  ASSERT_TRUE(m_bar->CreateInWindow(&m_dialog, m_placeholder));
  ToolBarFontSizeCombo* size = m_bar->GetSizeCombo();
  // Calls the drop-down handler directly, because the list is refilled at that moment from
  // whatever face the name box shows.
  const auto listFor = [&](const QString& face) {
    m_bar->GetFontCombo()->setEditText(face);
    m_bar->OnFontSizeDropDown();
    QStringList items;
    for (int i = 0; i < size->count(); ++i) items << size->itemText(i);
    return items;
  };
  EXPECT_EQ(listFor("Fixedsys"), (QStringList{"9", "10", "12"}));
  EXPECT_EQ(listFor("Arial").size(), 16);
  // A face that is not listed empties the list, so the sizes of the face before it do not linger.
  EXPECT_EQ(listFor("Unlisted"), QStringList{});
  size->setEditText("7x");
  EXPECT_EQ(listFor("Arial").size(), 16);
  // Bad text in the size box is reported, but the list is filled all the same. The messages are
  // not cleared in this test, so a single entry also shows that the earlier calls complained of
  // nothing.
  EXPECT_EQ(m_notice.messages, QStringList{LoadResourceString(FormatToolBar::kNotANumberId)});
}

TEST_F(FormatToolBarTest, KeysInTheBoxesTalkToTheOwner) {
  ASSERT_TRUE(m_bar->CreateInWindow(&m_dialog, m_placeholder));
  ASSERT_TRUE(ShowActive(m_dialog));
  QSignalSpy returns(m_bar, &FormatToolBar::ReturnPressed);
  // The bar asks its owner for the current format through pointers and needs the answer as soon as
  // the emit returns, which works because the connection is direct. Setting answered marks the
  // format as filled in.
  QObject::connect(m_bar, &FormatToolBar::FormatRequested, m_bar, [](MaskedCharFormat* format, bool* answered) {
    *format = Format(MaskedCharFormat::kMaskAll, "Arial", 240);
    *answered = true;
  });
  ToolBarFontNameCombo* name = m_bar->GetFontCombo();
  ToolBarFontSizeCombo* size = m_bar->GetSizeCombo();
  name->setFocus();
  QTest::keyClick(name, Qt::Key_Tab);
  EXPECT_TRUE(size->hasFocus());
  size->setEditText("99");
  QTest::keyClick(size, Qt::Key_Escape);
  // Escape drops the typed 99 and shows the owner's format again: 240 twips, so 12.
  EXPECT_EQ(size->currentText(), "12");
  EXPECT_EQ(name->currentText(), "Arial");
  QTest::keyClick(size, Qt::Key_Return);
  // Of the three keys pressed so far, two give ReturnPressed.
  EXPECT_EQ(returns.count(), 2);
  EXPECT_TRUE(m_dialog.isVisible()) << "Escape and Enter stay in the bar";
  QTest::keyClick(size, Qt::Key_Tab);
  EXPECT_FALSE(size->hasFocus());

  // The idle update follows the owner while neither box has the focus.
  m_editor->setFocus();
  name->setEditText(QString());
  m_bar->OnUpdateCmdUI();
  EXPECT_EQ(name->currentText(), "Arial");
  // The boxes have no actions of their own to enable, so the idle update makes them follow the
  // Bold action.
  m_bar->GetAction(FormatToolBar::kBoldId)->setEnabled(false);
  m_bar->OnUpdateCmdUI();
  EXPECT_FALSE(name->isEnabled());
  EXPECT_FALSE(size->isEnabled());
}

TEST_F(FormatToolBarTest, ColourButtonAppliesOnItsSwatchAndOpensThePopupOnItsArrow) {
  ASSERT_TRUE(m_bar->CreateInWindow(&m_dialog, m_placeholder));
  m_dialog.show();
  QSignalSpy commands(m_bar, &FormatToolBar::CommandTriggered);
  CColorButton* colour = m_bar->GetColorButton(FormatToolBar::kTextColorId);
  QTest::mouseClick(colour, Qt::LeftButton, {}, colour->SwatchRect().center());
  // Runs what the click has posted before the command is counted.
  ProcessPosted();
  EXPECT_EQ(colour->GetPopup(), nullptr);
  ASSERT_EQ(commands.count(), 1);
  EXPECT_EQ(commands.at(0).at(0).toInt(), FormatToolBar::kTextColorId);

  // Three pixels from the right edge lies on the arrow, outside the swatch.
  QTest::mouseClick(colour, Qt::LeftButton, {}, QPoint(colour->width() - 3, colour->height() / 2));
  ColourPalettePopup* popup = colour->GetPopup();
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(colour->IsPopupOpen());
  QTest::keyClick(popup, Qt::Key_Right);  // from Automatic to the first cell
  QTest::keyClick(popup, Qt::Key_Return);
  ProcessPosted();
  // Picking a cell stores the colour for its kind, shows it on the button and sends the command a
  // second time.
  EXPECT_EQ(GetLastChosenColor(kTextColorKind), RGB(255, 128, 128));
  EXPECT_EQ(colour->GetColor(), RGB(255, 128, 128));
  EXPECT_EQ(commands.count(), 2);
  // Later tests expect the automatic colour, and this value would outlive the fixture.
  SetLastChosenColor(kTextColorKind, kAutomaticColor);
}

TEST(LastChosenColor, RemembersOneColourPerKind) {
  EXPECT_EQ(GetLastChosenColor(kLineColorKind), kAutomaticColor);
  SetLastChosenColor(kFillColorKind, RGB(1, 2, 3));
  // A kind outside the known ones shares the text colour's slot, for writing as 7 does and for
  // reading as 0 does.
  SetLastChosenColor(7, RGB(4, 5, 6));
  EXPECT_EQ(GetLastChosenColor(kFillColorKind), RGB(1, 2, 3));
  EXPECT_EQ(GetLastChosenColor(kTextColorKind), RGB(4, 5, 6));
  EXPECT_EQ(GetLastChosenColor(0), RGB(4, 5, 6));
  SetLastChosenColor(kFillColorKind, kAutomaticColor);
  SetLastChosenColor(kTextColorKind, kAutomaticColor);
}
