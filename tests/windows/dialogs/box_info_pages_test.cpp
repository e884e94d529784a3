// The Notes, Data and Process Information pages of Box Information, each
// filled from a box and written back to it.

#include "engine/dialogs/process_type_names.h"
#include "engine/model/data_field.h"
#include "engine/model/data_field_list.h"
#include "engine/model/data_value_list.h"
#include "engine/model/number_format_list.h"
#include "engine/platform/string_table.h"
#include "engine/platform/user_notice.h"
#include "engine/script/rich_text_editor.h"
#include "engine/util/preferences.h"
#include "windows/dialogs/box_info_fixture.h"
#include "windows/dialogs/box_process_info_dlg.h"
#include "windows/dialogs/data_fields_page.h"
#include "windows/dialogs/data_value_list_ctrl.h"
#include "windows/dialogs/notes_page.h"
#include "windows/script/rich_text_formatting.h"
#include "windows/script/text_editor_ctrl.h"
#include "windows/util/spell_check_dialog.h"
#include "windows/widgets/editable_grid.h"
#include "windows/widgets/format_tool_bar.h"

#include <QAbstractItemView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTextBlock>
#include <QTimer>

namespace vorrel::test {
namespace {

class NotesNotice : public UserNotice {
 public:
  void ShowMessage(const QString& text) override { messages.append(text); }
  void Beep() override {}
  QStringList messages;
};

class NotesPageTest : public BoxInfoFixture {
 protected:
  NotesPageTest() {
    page.SetNotice(&notice);
    page.resize(500, 300);
    page.show();
  }
  RichTextEditor& Engine() { return page.GetEditor()->Engine(); }
  void SelectText(int from, int to) {
    Engine().SetSelection(from, to);
    page.GetEditor()->ShowSelection();
  }
  // A cursor's charFormat describes the character before it, hence the step of one: position 0 is
  // read with the cursor at 1.
  bool BoldAt(int position) {
    QTextCursor cursor(page.GetEditor()->document());
    cursor.setPosition(position + 1);
    return cursor.charFormat().fontWeight() >= QFont::Bold;
  }

  NotesPage page;
  NotesNotice notice;
};

TEST_F(NotesPageTest, PlainNotesShowInThePreferenceFontAndApplyStoresPlainAndRichText) {
  LogFont font = GetPreferences().notes.font;
  font.faceName = QStringLiteral("Courier New");
  // The preferences are shared by the whole process, so the font is put back right after Fill, the
  // one call here that needs the changed value.
  const LogFont saved = GetPreferences().notes.font;
  GetPreferences().notes.font = font;
  Box(1)->SetNotes(QStringLiteral("Check stock"));
  page.Fill(Box(1));
  GetPreferences().notes.font = saved;
  EXPECT_EQ(page.GetEditor()->toPlainText(), "Check stock");
  QTextCursor cursor(page.GetEditor()->document());
  cursor.setPosition(2);
  // The expected family goes through the same LogFont conversion, so the comparison does not
  // depend on how Qt spells the name.
  EXPECT_EQ(cursor.charFormat().font().family(),
            RichTextEditor::CharFormatFromLogFont(font, 0).font().family());

  // The range 0 to 5 covers "Check", which is why position 0 is later expected bold and position
  // 7, inside "stock", is not.
  SelectText(0, 5);
  page.OnCommand(FormatToolBar::kBoldId);
  page.Apply(Box(1));
  EXPECT_EQ(Box(1)->GetNotes(), "Check stock");
  EXPECT_FALSE(Box(1)->GetFormattedNotes().IsEmpty());
  // Showing another box in between proves that the bold does not linger in the editor and that box
  // 1 gets it back from its own stored rich text.
  Box(2)->SetNotes(QStringLiteral("Check price"));
  page.Fill(Box(2));
  EXPECT_FALSE(BoldAt(0));
  page.Fill(Box(1));
  EXPECT_TRUE(BoldAt(0));
  EXPECT_FALSE(BoldAt(7));
}

TEST_F(NotesPageTest, BoldMakesAPartlyBoldSelectionBoldThenPlainAndTheAlignmentButtonsFollow) {
  Box(1)->SetNotes(QStringLiteral("ab cd"));
  page.Fill(Box(1));
  SelectText(0, 2);
  page.OnCommand(FormatToolBar::kBoldId);
  // Now "ab" is bold and " cd" is not. The first command makes all five characters bold, and the
  // second, finding them all bold, clears them.
  SelectText(0, 5);
  page.OnCommand(FormatToolBar::kBoldId);
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(BoldAt(i)) << i;
  page.OnCommand(FormatToolBar::kBoldId);
  for (int i = 0; i < 5; ++i) EXPECT_FALSE(BoldAt(i)) << i;

  for (const int id : {FormatToolBar::kAlignLeftId, FormatToolBar::kAlignRightId, FormatToolBar::kAlignCentreId}) {
    page.OnCommand(id);
    const Qt::Alignment expected = id == FormatToolBar::kAlignLeftId    ? Qt::AlignLeft
                                   : id == FormatToolBar::kAlignRightId ? Qt::AlignRight
                                                                        : Qt::AlignHCenter;
    // Alignment is a set of flags, so the expected one is tested with a mask and other flags may
    // be present.
    EXPECT_TRUE(page.GetEditor()->document()->firstBlock().blockFormat().alignment() & expected) << id;
    EXPECT_TRUE(page.GetToolBar()->GetAction(id)->isChecked()) << id;
  }
}

TEST_F(NotesPageTest, TheMenuGreysCutAndCopyWithoutASelectionAndSpellingEndsWithItsMessage) {
  Box(1)->SetNotes(QStringLiteral("Ship the ordr today"));
  page.Fill(Box(1));
  const auto enabled = [this](int id) {
    // The menu is built anew for each question, so it reflects the selection at that moment, and
    // it is freed when the lambda returns.
    const std::unique_ptr<QMenu> menu = page.GetEditor()->BuildContextMenu();
    for (QAction* action : menu->actions())
      if (action->data().toInt() == id) return action->isEnabled();
    // A missing item fails the test by itself; returning false alone would pass for a greyed one.
    ADD_FAILURE() << "no item " << id;
    return false;
  };
  EXPECT_FALSE(enabled(TEXT_EDITOR_CTRL::kCutId));
  EXPECT_FALSE(enabled(TEXT_EDITOR_CTRL::kCopyId));
  SelectText(0, 4);
  EXPECT_TRUE(enabled(TEXT_EDITOR_CTRL::kCopyId));

  // Every unknown word is offered; this one is left as it is.
  QTimer::singleShot(0, [] {
    // This runs from the event loop of the modal dialog, so it has to be queued before the
    // spelling command. It clicks Ignore once, which is enough for the single misspelling "ordr".
    if (auto* dialog = qobject_cast<SpellCheckDialog*>(QApplication::activeModalWidget()))
      dialog->GetIgnoreButton()->click();
  });
  page.OnCommand(FormatToolBar::kSpellId);
  EXPECT_EQ(notice.messages, QStringList{LoadResourceString(RichTextFormatting::kSpellCompletedId)});
}

class DataFieldsPageTest : public BoxInfoFixture {
 protected:
  // Fields are shown in the order they are added, and the field's index is also the index of its
  // value in a box. The model takes ownership of the field.
  void AddField(const char* name, int kind, const char* formula) {
    auto field = std::make_unique<DataField>();
    field->SetName(QString::fromLatin1(name));
    field->SetFormatKind(kind);
    field->SetFormula(QString::fromLatin1(formula));
    Model()->GetDataFields().AddField(std::move(field));
  }
  DataFieldsPage page;
};

TEST_F(DataFieldsPageTest, WithoutFieldsTheNoticeStandsInPlaceOfTheGrid) {
  // The page is shown first because isVisible is false for any child of a hidden page, which would
  // make the check on the grid pass for the wrong reason.
  page.show();
  page.Fill(Box(1));
  EXPECT_TRUE(page.GetNotice()->isVisible());
  EXPECT_FALSE(page.GetGrid()->isVisible());
  EXPECT_TRUE(page.GetNotice()->text().contains("No data fields defined for this diagram."));
}

TEST_F(DataFieldsPageTest, ValuesShowAndStoreByTheirFieldsKind) {
  const NumberFormatList formats;
  constexpr int kCurrency = 2;
  struct Case {
    const char* name;
    int kind;
    const char* formula;
    DataValue stored;
    QString shown;
    QString typed;
    double number;
    QString text;
  };
  // Stored text wins only in the plain general field: "four" is shown as it is, while the formula
  // and currency fields show their number formatted and ignore "ten" and "five". On the way back
  // "0" stores 0 with empty text, "abc" stores 0 with its text, and "12" stores both the number
  // and the text.
  const Case cases[] = {
      {"general zero", 0, "", DataValue(4, "four"), "four", "0", 0, ""},
      {"general word", 0, "", DataValue(0), formats.FormatValue(0, 0, ""), "abc", 0, "abc"},
      {"general number", 0, "", DataValue(3), formats.FormatValue(0, 3, ""), "12", 12, "12"},
      {"formula", 0, "A*2", DataValue(10, "ten"), formats.FormatValue(0, 10, ""), "10", 10, "10"},
      {"currency", kCurrency, "", DataValue(5, "five"), formats.FormatValue(kCurrency, 5, ""), "7", 7, "7"},
  };
  for (const Case& c : cases) {
    AddField(c.name, c.kind, c.formula);
    // One value is added for each field in the same pass, so row i, field i and value i belong
    // together.
    Box(2)->GetDataValues().Add(c.stored);
  }
  page.show();
  page.Fill(Box(2));
  EXPECT_TRUE(page.GetGrid()->isVisible());
  ASSERT_EQ(page.GetGrid()->rowCount(), int(std::size(cases)));
  for (int i = 0; i < int(std::size(cases)); ++i) {
    const Case& c = cases[i];
    EXPECT_EQ(page.GetGrid()->GetCellText(i, 0), c.name);
    EXPECT_EQ(page.GetGrid()->GetCellText(i, 1), c.shown) << c.name;
    // The typed text goes into the grid alone; the box is written by the one Apply after the loop.
    page.GetGrid()->SetCellText(i, 1, c.typed);
  }
  page.Apply(Box(2));
  for (int i = 0; i < int(std::size(cases)); ++i) {
    const Case& c = cases[i];
    EXPECT_EQ(Box(2)->GetDataValues().GetAt(i).GetNumber(), c.number) << c.name;
    EXPECT_EQ(Box(2)->GetDataValues().GetAt(i).GetText(), c.text) << c.name;
  }
  // A box without value items takes nothing, and nothing breaks.
  page.Fill(Box(3));
  page.GetGrid()->SetCellText(0, 1, QStringLiteral("9"));
  page.Apply(Box(3));
  // The count staying at 0 shows that Apply writes into existing values and does not add missing
  // ones, unlike Save on the process page.
  EXPECT_EQ(Box(3)->GetDataValues().GetCount(), 0);
}

class ProcessPageTest : public BoxInfoFixture {
 protected:
  ProcessPageTest() {
    // The type names are shared by the whole process, so the destructor clears them; a name added
    // by one test would otherwise show up in the next.
    ProcessTypeNames() = {QStringLiteral("Process"), QStringLiteral("Task")};
    // The first four entries belong to the fixed controls or are skipped, and the rows of the list
    // begin at index 4, here "Owner" and "Cost".
    Model()->GetProcessFieldNames() = {"Kind", "Title", "Details", "", "Owner", "Cost"};
    page.Initialise();
    page.show();
  }
  ~ProcessPageTest() override { ProcessTypeNames().clear(); }
  // Flattens each row to name=value, so one comparison covers the row count, the order and both
  // columns.
  QStringList Rows() {
    QStringList rows;
    for (int row = 0; row < page.GetFieldList()->rowCount(); ++row)
      rows << page.GetFieldList()->GetCellText(row, 0) + "=" + page.GetFieldList()->GetCellText(row, 1);
    return rows;
  }
  BOX_PROCESS_INFO_DLG page;
};

TEST_F(ProcessPageTest, TheFirstLayerNamesTheCaptionsAndRowsStartAtTheFifthName) {
  // Index 0 goes to the type, 1 to the name, and 4 and 5 to the two rows. There are six field
  // names, so the seventh string has no row.
  Box(1)->GetProcessStrings() = {"Task", "Pack", "Pack the order", "", "Ann", "12", "beyond the fields"};
  page.Load(Box(1));
  EXPECT_EQ(page.GetCaption(0)->text(), "Kind");
  EXPECT_EQ(page.GetCaption(2)->text(), "Details");
  EXPECT_EQ(page.GetTypeCombo()->currentText(), "Task");
  EXPECT_EQ(page.GetNameEdit()->text(), "Pack");
  EXPECT_EQ(Rows(), (QStringList{"Owner=Ann", "Cost=12"}));
  // The captions stay those of the first layer shown.
  Model()->GetProcessFieldNames()[0] = "Changed";
  page.Load(Box(2));
  EXPECT_EQ(page.GetCaption(0)->text(), "Kind");
  // Box 2 was given no strings, yet both rows appear with empty values: the rows follow the field
  // names, not the box.
  EXPECT_EQ(Rows(), (QStringList{"Owner=", "Cost="}));
}

TEST_F(ProcessPageTest, AnUnknownTypeIsOfferedFromThenOnAndAShortBoxKeepsItsTypedValue) {
  // "Audit" is not among the two names set by the fixture, so Load has to add it to the shared
  // list before the combo can show it.
  Box(1)->GetProcessStrings() = {"Audit", "", "", ""};
  page.Load(Box(1));
  EXPECT_EQ(page.GetTypeCombo()->currentText(), "Audit");
  EXPECT_TRUE(ProcessTypeNames().contains("Audit"));
  Box(2)->GetProcessStrings() = {"", "", "", ""};
  page.Load(Box(2));
  EXPECT_NE(page.GetTypeCombo()->findText("Audit"), -1);
  EXPECT_EQ(page.GetTypeCombo()->currentText(), "");

  // The box has no entries for the two fields yet: typing into a row still stores.
  page.GetFieldList()->SetCellText(1, 1, QStringLiteral("40"));
  page.GetTypeCombo()->setCurrentIndex(page.GetTypeCombo()->findText("Process"));
  page.Save(Box(2));
  // Row 1 maps to index 4 + 1 = 5, so the four strings grow to six: "40" lands at index 5 and the
  // untouched row 0 gives an empty string at index 4.
  EXPECT_EQ(Box(2)->GetProcessStrings(), (QStringList{"Process", "", "", "", "", "40"}));
}

TEST_F(ProcessPageTest, AReadOnlyComboDoesNotOpen) {
  page.Load(Box(1));
  page.SetReadOnly(true);
  // Calling showPopup directly tests the combo's own refusal, whatever mouse or key handling
  // surrounds it.
  page.GetTypeCombo()->showPopup();
  EXPECT_FALSE(page.GetTypeCombo()->view()->isVisible());
  EXPECT_TRUE(page.GetNameEdit()->isReadOnly());
  EXPECT_FALSE(page.GetFieldList()->isEnabled());
}

}  // namespace
}  // namespace vorrel::test
