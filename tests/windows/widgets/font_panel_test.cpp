/*
 * Checks the font controls of a property page through the font they edit. The panel is given a
 * font, a notice and a dialog, takes over the dialog's controls by their ids, and then writes what
 * the user types or clicks straight into the font. Refused sizes go to the notice, and style
 * changes reach the dialog as posted messages. A fixed list of fonts replaces the system's, so the
 * faces do not depend on the machine.
 */
#include "engine/platform/log_font.h"
#include "engine/platform/string_table.h"
#include "engine/platform/window_messages.h"
#include "windows/widgets/control_messages.h"
#include "windows/widgets/control_test_support.h"
#include "windows/widgets/font_name_combo.h"
#include "windows/widgets/font_panel.h"
#include "windows/widgets/font_size_combo.h"
#include "windows/widgets/font_toggle_button.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace vorrel;
using namespace vorrel::test;

namespace {

// A property page inside a dialog, with stand-ins for the panel's six
// controls, as a dialog resource would place them.
class FontPanelTest : public ::testing::Test {
 protected:
  // The controls sit on the page, not directly in the dialog, so the panel has to look for them
  // below the dialog's own children. Ids up to 2103 become combo boxes and the others push
  // buttons.
  void SetUp() override {
    m_page = new QWidget(&m_dialog);
    m_page->setGeometry(0, 0, 400, 300);
    int y = 10;
    for (int id : FontPanel::kDefaultControlIds) {
      QWidget* standIn = id <= 2103 ? static_cast<QWidget*>(new QComboBox(m_page)) : new QPushButton(m_page);
      standIn->setGeometry(10, y, 160, 24);
      SetControlId(standIn, id);
      y += 30;
    }
    m_other = new QLineEdit(m_page);
    m_other->setGeometry(200, 10, 100, 24);
  }

  // Kept out of SetUp so that a test can first set the font's values or other control ids.
  void Attach() {
    m_panel.SetLogFont(&m_font);
    m_panel.SetNotice(&m_notice);
    m_panel.AttachToDialog(&m_dialog);
  }

  // Declared first, so that the fixed list is in place before the panel exists and is withdrawn
  // after it is gone.
  FixedFontsScope m_fonts;
  RecordingDialog m_dialog;
  QWidget* m_page = nullptr;
  // A field outside the panel, there to take the focus away from the panel's boxes.
  QLineEdit* m_other = nullptr;
  FontPanel m_panel;
  // The panel works on this object through a pointer, so a test reads the results here and can
  // also change values behind the panel's back.
  LogFont m_font;
  RecordingControlNotice m_notice;
};

}  // namespace

// Heights of 0 and 20 are both replaced in the font itself, not just in the box. The heights fit
// points * 96 / 72, rounded and negated: 10 points give 13.3 and so -13, and -11 is shown as 8.
TEST_F(FontPanelTest, BindingAFontWithoutANegativeHeightShowsTheDefaultSize) {
  for (int height : {0, 20}) {
    m_font.height = height;
    m_panel.SetLogFont(&m_font);
    // The controls are attached in the first pass alone; the second binds the font again to a
    // panel that already has them.
    if (!m_panel.GetSizeCombo()) Attach();
    m_panel.UpdateControls();
    EXPECT_EQ(m_panel.GetSizeCombo()->currentText(), "10") << height;
    EXPECT_EQ(m_font.height, -13) << height;
  }
  m_font.height = -11;
  m_panel.UpdateControls();
  EXPECT_EQ(m_panel.GetSizeCombo()->currentText(), "8");
  EXPECT_EQ(m_panel.GetSizeCombo()->count(), 16);
  KeepRender(*m_page, QStringLiteral("font_panel"));
}

TEST_F(FontPanelTest, TypedSizesSetTheHeightOrBringTheLastSizeBackWithTheRangeMessage) {
  m_font.height = -11;
  Attach();
  FontSizeCombo* size = m_panel.GetSizeCombo();
  const QString range = LoadResourceString(FontSizeCombo::kRangeMessageId).arg(1).arg(999);
  EXPECT_EQ(range, "The number must be between 1 and 999.");
  // The box cuts the text before it is read: 1000 becomes 100 and gives -133, and the long number
  // becomes 999 and gives -1332. Letters after the digits are ignored, so 12pt counts as 12, while
  // a text without a valid number in front is refused.
  struct Case {
    const char* typed;
    int height;  // 0: refused
  };
  // The box takes three characters: longer numbers are cut, as typing or
  // pasting them would be.
  const Case cases[] = {{"11", -15},
                        {"30", -40},
                        {"999", -1332},
                        {"1", -1},
                        {"12pt", -16},
                        {"1000", -133},
                        {"0", 0},
                        {"abc", 0},
                        {"", 0},
                        {"-5", 0},
                        {"99999999999999999999", -1332}};
  // The rows share one panel, so a refused entry has to bring back what the row before it left.
  // The notice gathers its messages and is emptied for each row.
  for (const Case& c : cases) {
    const int before = m_font.height;
    const QString shown = size->currentText();
    m_notice.messages.clear();
    size->setEditText(QString::fromLatin1(c.typed));
    QTest::keyClick(size, Qt::Key_Return);
    if (c.height) {
      EXPECT_EQ(m_font.height, c.height) << c.typed;
      EXPECT_TRUE(m_notice.messages.isEmpty()) << c.typed;
    } else {
      EXPECT_EQ(m_font.height, before) << c.typed;
      EXPECT_EQ(size->currentText(), shown) << c.typed;
      EXPECT_EQ(m_notice.messages, QStringList{range}) << c.typed;
    }
  }
  // A narrower range is the one the message names.
  m_panel.SetSizeRange(6, 72);
  size->setEditText("80");
  QTest::keyClick(size, Qt::Key_Return);
  EXPECT_EQ(m_notice.messages.last(), "The number must be between 6 and 72.");
}

TEST_F(FontPanelTest, EscapeRestoresTheShownSizeAndEnterAppliesIt) {
  m_font.height = -16;  // 12 points
  Attach();
  FontSizeCombo* size = m_panel.GetSizeCombo();
  // Emptied first because typed keys are added to the text that is there. After Escape the box is
  // not emptied, so 45 typed behind 12 leaves 124, with the 5 dropped.
  size->setEditText(QString());
  QTest::keyClicks(size, "30");
  QTest::keyClick(size, Qt::Key_Escape);
  EXPECT_EQ(size->currentText(), "12");
  EXPECT_EQ(m_font.height, -16);
  QTest::keyClicks(size, "45");
  EXPECT_EQ(size->currentText(), "124") << "the limit is three characters";
  size->setEditText(QString());
  QTest::keyClicks(size, "30");
  QTest::keyClick(size, Qt::Key_Return);
  EXPECT_EQ(m_font.height, -40);
  EXPECT_TRUE(m_notice.messages.isEmpty());
}

// Eight fonts come in and four names remain, sorted. Arial appears once and keeps character set 0
// from its first entry, not 161 from the second. The bitmap face, the one with character set 77
// and the one that begins with @ are left out, while Symbol with character set 2 stays.
TEST_F(FontPanelTest, NameListHoldsEachOutlineFaceOnce) {
  Attach();
  FontNameCombo* name = m_panel.GetNameCombo();
  QStringList faces;
  for (int i = 0; i < name->count(); ++i) faces << name->itemText(i);
  EXPECT_EQ(faces, (QStringList{"Arial", "Arial Black", "Courier New", "Symbol"}));
  EXPECT_EQ(name->DescriptionAt(0)->charSet, 0) << "the first enumeration's character set";
  EXPECT_EQ(name->DescriptionAt(0)->type, 0x200u);
}

TEST_F(FontPanelTest, TypedPrefixSelectsTheFirstMatchingFaceWhenLeavingTheBox) {
  m_font.SetFaceName("Courier New");
  m_font.charSet = 0;
  Attach();
  // Without an active window, moving the focus below would not reach the name box, and the typed
  // text would not be applied.
  ASSERT_TRUE(ShowActive(m_dialog));
  FontNameCombo* name = m_panel.GetNameCombo();
  EXPECT_EQ(name->currentText(), "Courier New");
  name->setFocus();
  name->setEditText(QString());
  // The match ignores case and takes the first face in the list, so ar gives Arial and not Arial
  // Black. Typing alone leaves the font as it was; the change comes when the focus leaves.
  QTest::keyClicks(name, "ar");
  EXPECT_EQ(m_font.faceName, "Courier New");
  m_other->setFocus();
  EXPECT_EQ(name->currentText(), "Arial");
  EXPECT_EQ(m_font.faceName, "Arial");
  EXPECT_EQ(m_font.charSet, 0);

  // A face that no entry begins with shows a blank and keeps the font's.
  name->setEditText("Zapf");
  QTest::keyClick(name, Qt::Key_Return);
  EXPECT_EQ(m_font.faceName, "Arial") << "the bound face's entry is chosen again";
  name->setEditText("Symbol");
  QTest::keyClick(name, Qt::Key_Return);
  EXPECT_EQ(m_font.faceName, "Symbol");
  EXPECT_EQ(m_font.charSet, 2);

  // Escape puts the bound face back before applying.
  name->setEditText("Courier");
  QTest::keyClick(name, Qt::Key_Escape);
  // Enter would have matched Courier with Courier New. That Symbol comes back shows that Escape
  // restores the text before it is applied.
  EXPECT_EQ(name->currentText(), "Symbol");
  EXPECT_EQ(m_font.faceName, "Symbol");
}

// The bound face is shown as text although no entry stands for it, hence the selection of -1. When
// the typed name matches nothing either, there is no entry to return to, so the box shows a single
// blank and the font keeps its name.
TEST_F(FontPanelTest, UnknownFaceWithAnUnknownBoundFaceLeavesABlank) {
  m_font.SetFaceName("Nowhere Sans");
  Attach();
  FontNameCombo* name = m_panel.GetNameCombo();
  EXPECT_EQ(name->currentText(), "Nowhere Sans");
  EXPECT_EQ(name->GetCurSel(), -1);
  name->setEditText(QString(300, u'q'));
  QTest::keyClick(name, Qt::Key_Return);
  EXPECT_EQ(name->currentText(), " ");
  EXPECT_EQ(m_font.faceName, "Nowhere Sans");
}

TEST_F(FontPanelTest, StyleButtonsWriteTheFontAndTellTheDialog) {
  m_font.weight = 600;
  m_font.italic = 1;
  Attach();
  FontToggleButton* bold = m_panel.GetButton(FontToggleButton::kBold);
  FontToggleButton* italic = m_panel.GetButton(FontToggleButton::kItalic);
  ASSERT_TRUE(bold && italic);
  EXPECT_FALSE(bold->isChecked()) << "only weight 700 shows bold";
  EXPECT_TRUE(italic->isChecked());
  EXPECT_FALSE(bold->icon().isNull());
  QTest::mouseClick(bold, Qt::LeftButton);
  EXPECT_EQ(m_font.weight, 700);
  QTest::mouseClick(bold, Qt::LeftButton);
  // Switching bold off gives 400, not the 600 the font started with, so the first weight is lost
  // after two clicks.
  EXPECT_EQ(m_font.weight, 400);
  QTest::mouseClick(italic, Qt::LeftButton);
  EXPECT_EQ(m_font.italic, 0);
  QTest::mouseClick(m_panel.GetButton(FontToggleButton::kStrikeOut), Qt::LeftButton);
  EXPECT_EQ(m_font.strikeOut, 1);
  // The messages are posted, so they arrive only when events are processed. Four clicks must give
  // four equal messages, even though the second click on bold undoes the first.
  ProcessPosted();
  EXPECT_EQ(m_dialog.messages, (std::vector<RecordedMessage>(4, RecordedMessage{kMsgSetModified, 1, 0})));
}

TEST_F(FontPanelTest, ControlsTheDialogLacksStayUnattached) {
  // Set before attaching, since the ids decide which controls are taken over. The last four belong
  // to no control in the dialog, so those buttons stay null, and UpdateControls has to pass over
  // them.
  m_panel.SetControlIds({2102, 2103, 3000, 3001, 3002, 3003});
  Attach();
  EXPECT_NE(m_panel.GetNameCombo(), nullptr);
  EXPECT_EQ(m_panel.GetButton(FontToggleButton::kBold), nullptr);
  m_panel.UpdateControls();
  // Attaching again takes over nothing twice.
  FontNameCombo* name = m_panel.GetNameCombo();
  m_panel.AttachToDialog(&m_dialog);
  EXPECT_EQ(m_panel.GetNameCombo(), name);
  EXPECT_EQ(m_dialog.findChildren<FontNameCombo*>().size(), 1);
}
