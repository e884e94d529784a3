/*
 * Checks how the format bar converts heights between twips and the points it shows, and which
 * typed sizes leave it. A size entered in the combo box ends either as a message to the notice set
 * on the bar or as a FormatChanged signal, so the tests watch both. In the other direction a
 * masked format goes in and the controls are read. The last test covers the colours remembered per
 * kind.
 */
#include "controls/format_tool_bar.h"

#include "controls/last_chosen_color.h"
#include "data/user_notice.h"
#include "platform/string_table.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QFontComboBox>
#include <QLineEdit>
#include <QSignalSpy>

using namespace vorrel;

namespace {

class RecordingNotice : public UserNotice {
 public:
  void ShowMessage(const QString& text) override { messages.append(text); }
  void Beep() override {}
  QStringList messages;
};

}  // namespace

TEST(FormatToolBar, SizesReadAndShowInPoints) {
  // A point is 20 twips and the text goes to the nearest half point: 245 twips are 12.25 points
  // and show as 12.5, while 244 show as 12.
  const std::pair<int, QString> shown[] = {{240, "12"}, {250, "12.5"}, {245, "12.5"}, {244, "12"}, {-1, ""}};
  for (const auto& [twips, text] : shown) EXPECT_EQ(FormatToolBar::TwipsToPointString(twips), text) << twips;
  // The failures stay distinguishable: -2 for text that is not a number, -1 for blank text. A
  // negative size gives 0.
  const std::pair<QString, int> read[] = {{" 12.5 ", 250}, {"12pt", -2}, {"0.5", 10}, {"1638", 32760},
                                          {"", -1},        {" \t", -1},  {"-3", 0}};
  for (const auto& [text, twips] : read) EXPECT_EQ(FormatToolBar::GetTwipSize(text), twips) << text.toStdString();
}

TEST(FormatToolBar, TypedSizesAreCheckedBeforeTheyGoToTheOwner) {
  FormatToolBar bar;
  RecordingNotice notice;
  bar.SetNotice(&notice);
  QSignalSpy spy(&bar, &FormatToolBar::FormatChanged);
  // Being readable is not enough: 0.5 reads as 10 twips and 1639 would be 32780, yet both get the
  // range message. Only 1638 is emitted.
  for (const char* text : {"12pt", "0.5", "1639", "1638"}) {
    bar.GetSizeCombo()->setEditText(text);
    emit bar.GetSizeCombo()->lineEdit()->returnPressed();
  }
  EXPECT_EQ(notice.messages, (QStringList{LoadResourceString(FormatToolBar::kNotANumberId),
                                          LoadResourceString(FormatToolBar::kSizeRangeId),
                                          LoadResourceString(FormatToolBar::kSizeRangeId)}));
  ASSERT_EQ(spy.count(), 1);
  const auto format = spy.at(0).at(0).value<MaskedCharFormat>();
  EXPECT_EQ(format.mask, MaskedCharFormat::kMaskSize);
  EXPECT_EQ(format.format.height, 32760);
}

TEST(FormatToolBar, ShowsAFormatAndChecksOneAlignment) {
  FormatToolBar bar;
  MaskedCharFormat format;
  // With its mask bit missing, italic has no single value, and the button is checked although the
  // effects hold underline alone.
  format.mask = MaskedCharFormat::kMaskAll & ~CharFormat::kEffectItalic;
  format.format.faceName = "Courier New";
  format.format.height = 200;
  format.format.effects = CharFormat::kEffectUnderline;
  bar.SyncToCharFormat(format);
  EXPECT_EQ(bar.GetSizeCombo()->currentText(), "10");
  EXPECT_FALSE(bar.GetAction(FormatToolBar::kBoldId)->isChecked());
  EXPECT_TRUE(bar.GetAction(FormatToolBar::kItalicId)->isChecked());  // mixed
  EXPECT_TRUE(bar.GetAction(FormatToolBar::kUnderlineId)->isChecked());
  format.mask = 0;
  bar.SyncToCharFormat(format);
  EXPECT_EQ(bar.GetSizeCombo()->currentText(), "");
  EXPECT_EQ(bar.GetFontCombo()->currentText(), "");

  bar.CheckAlignment(1);
  EXPECT_TRUE(bar.GetAction(FormatToolBar::kAlignCentreId)->isChecked());
  bar.CheckAlignment(0);
  EXPECT_TRUE(bar.GetAction(FormatToolBar::kAlignLeftId)->isChecked());
  EXPECT_FALSE(bar.GetAction(FormatToolBar::kAlignCentreId)->isChecked());
  EXPECT_EQ(bar.GetAction(FormatToolBar::kBoldId)->toolTip(), "Bold");
}

TEST(LastChosenColor, RemembersOneColourPerKind) {
  EXPECT_EQ(GetLastChosenColor(kLineColorKind), kAutomaticColor);
  SetLastChosenColor(kFillColorKind, RGB(1, 2, 3));
  // Kinds 7 and 0 both use the text colour's slot.
  SetLastChosenColor(7, RGB(4, 5, 6));
  EXPECT_EQ(GetLastChosenColor(kFillColorKind), RGB(1, 2, 3));
  EXPECT_EQ(GetLastChosenColor(kTextColorKind), RGB(4, 5, 6));
  EXPECT_EQ(GetLastChosenColor(0), RGB(4, 5, 6));
  // The colours outlast this test, so both changed slots go back to automatic.
  SetLastChosenColor(kFillColorKind, kAutomaticColor);
  SetLastChosenColor(kTextColorKind, kAutomaticColor);
}
