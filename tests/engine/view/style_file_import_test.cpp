/*
 * Builds old style files byte by byte, imports them into the model of a small script and checks
 * what reaches its settings, fonts, boxes and lines. A StyleFileSpec describes the file, Import
 * writes it to a temporary folder and runs StyleFileImport on the model, and the test then reads
 * the model. Box records are matched to boxes by order alone, so many tests depend on the order in
 * which the script's boxes stand. The last test takes the other way in, through the controller,
 * which runs a pending import when a script is applied.
 */
#include "engine/model/style_file_import.h"

#include "engine/data/recording_notice.h"
#include "engine/document/style_file_fixture.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/connector_line.h"
#include "engine/model/diagram_model.h"
#include "engine/model/line_list.h"
#include "engine/model/title_box_collection.h"
#include "engine/util/font_table.h"
#include "engine/view/view_controller.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace vorrel::test {
namespace {

// A tree head with two children, a labelled box without text after its
// label, one with text after it, and a plain box.
const QString kScript =
    QStringLiteral("Title\r\n\r\nBoss\\\r\n\tFirst.\r\n\tSecond.\r\nCheck?\r\n\t(No)\r\n\t(Yes) Ship.\r\nLast.\r\n");

// Holds a controller with kScript applied, so each test starts from the same boxes. A test that
// imports several times works on one model, where earlier results stay unless a later import
// replaces them.
class StyleFileImportTest : public ::testing::Test {
 protected:
  StyleFileImportTest() {
    controller.SetUserNotice(&notice);
    controller.SetScriptAndApply(kScript);
  }

  // No file of this name is created; the import is given this path and reads the old.sty beside
  // it.
  QString ReleasePath() const { return folder.filePath(QStringLiteral("old.vrl")); }

  // Opening for writing empties an earlier file, and the QFile closes on leaving, so the bytes are
  // on disk before an import reads them.
  void Write(const QByteArray& bytes) {
    QFile file(folder.filePath(QStringLiteral("old.sty")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
  }

  // Writes the file, runs the import and returns its final status. The status is already kOk
  // before Run, which shows that constructing the import went well; damage met while running
  // appears only afterwards.
  int Import(const StyleFileSpec& spec) {
    Write(spec.Bytes());
    StyleFileImport import(ReleasePath(), Model());
    EXPECT_EQ(import.GetStatus(), StyleFileImport::kOk);
    import.Run();
    return import.GetStatus();
  }

  DiagramModel* Model() { return controller.GetModel(); }
  // The boxes in list order, the order in which the import hands out its records. The pointers
  // belong to the model.
  std::vector<Box*> Boxes() {
    std::vector<Box*> out;
    for (ListElement* e = Model()->GetBoxList()->GetFirst(); e; e = e->GetNext()) out.push_back(static_cast<Box*>(e));
    return out;
  }
  // Gives the first box with exactly this text, or null. A tree head keeps its trailing backslash,
  // so it is asked for as "Boss\\".
  Box* BoxOf(const QString& text) {
    for (Box* box : Boxes())
      if (box->GetText() == text) return box;
    return nullptr;
  }

  QTemporaryDir folder;
  RecordingNotice notice;
  // Declared last and so destroyed first, while the notice it points to still exists.
  ViewController controller;
};

TEST_F(StyleFileImportTest, SettingsTakeTheDirectionTableAndDistanceClamps) {
  struct Case {
    quint16 direction;
    int expected;
  };
  // Directions 1 and 3 change places, 0 and 2 stay, and a number outside the table, 7, passes
  // through unchanged.
  const Case directions[] = {{0, 0}, {1, 3}, {2, 2}, {3, 1}, {7, 7}};
  for (const Case& c : directions) {
    StyleFileSpec spec;
    spec.direction = c.direction;
    spec.horizontalDistance = 25;
    spec.verticalDistance = 7;
    spec.gotoLineDistance = 40;
    ASSERT_EQ(Import(spec), StyleFileImport::kOk);
    EXPECT_EQ(Model()->GetProperties().direction, c.expected) << c.direction;
    // Distances are capped at 20: the 25 is cut and the 7 stays. The single GOTO distance fills
    // both sides of its size and is capped as well, from 40.
    EXPECT_EQ(Model()->GetProperties().boxDistance, (Size{20, 7}));
    EXPECT_EQ(Model()->GetProperties().gotoLineDistance, (Size{20, 20}));
  }
}

TEST_F(StyleFileImportTest, TitleFontJoinsTheFontTableAndTheTitleKeepsItsOwn) {
  auto* title = static_cast<Box*>(Model()->GetTitleBoxes()->GetFirst());
  ASSERT_NE(title, nullptr);
  const int titleFont = title->GetTextStyle().fontIndex;
  ASSERT_EQ(Import(StyleFileSpec{}), StyleFileImport::kOk);
  // Starts from the title's own font, so the fields not set below keep the title's values.
  LogFont expected = title->GetLogFont(titleFont);
  expected.height = -24;
  expected.weight = 700;
  expected.italic = 1;
  expected.underline = 0;
  expected.strikeOut = 1;
  expected.faceName = QStringLiteral("Title Face");
  EXPECT_GE(Model()->GetFontTable().FindOrAdd(expected), 0);
  const int count = Model()->GetFontTable().CountObjects();
  Model()->GetFontTable().FindOrAdd(expected);
  EXPECT_EQ(Model()->GetFontTable().CountObjects(), count) << "the title font was entered by the import";
  // The import leaves the title box at the font index it had before.
  EXPECT_EQ(title->GetTextStyle().fontIndex, titleFont);
}

TEST_F(StyleFileImportTest, BoxRecordsGoInOrderPassingOverBareLabels) {
  const std::vector<Box*> boxes = Boxes();
  StyleFileSpec spec;
  // The widths count up from 30, so a box's half width tells which record it took.
  for (int i = 0; i < 10; ++i) spec.boxes.push_back({static_cast<quint16>(30 + i), 20});
  ASSERT_EQ(Import(spec), StyleFileImport::kOk);
  // Ten records for fewer boxes: each box but the bare label takes the next.
  int next = 0;
  for (Box* box : boxes) {
    if (box->GetText().trimmed() == QStringLiteral("(No)")) {
      // The counter does not advance here: the record that the bare label passes over goes to the
      // next box.
      EXPECT_NE(box->GetHalfSize().cx, 30 + next) << "a label without text takes no record";
      continue;
    }
    EXPECT_EQ(box->GetHalfSize(), (Size{30 + next, 20})) << box->GetText().toStdString();
    ++next;
  }
  // Makes sure that the script gave a box with text after its label, so the loop has covered that
  // case as well.
  ASSERT_NE(BoxOf(QStringLiteral("(Yes) Ship.")), nullptr);
}

TEST_F(StyleFileImportTest, FewerRecordsThanBoxesLeaveTheRestAsTheyWere) {
  const std::vector<Box*> boxes = Boxes();
  // With four boxes or more, the last one is beyond the two records.
  ASSERT_GE(boxes.size(), 4u);
  const Size untouched = boxes.back()->GetHalfSize();
  StyleFileSpec spec;
  spec.boxes = {{100, 50}, {101, 51}};
  ASSERT_EQ(Import(spec), StyleFileImport::kOk);
  EXPECT_EQ(boxes[0]->GetHalfSize(), (Size{100, 50}));
  EXPECT_EQ(boxes[1]->GetHalfSize(), (Size{101, 51}));
  EXPECT_EQ(boxes.back()->GetHalfSize(), untouched);
}

TEST_F(StyleFileImportTest, BoxRecordFieldsMapThroughTheirTables) {
  Box* box = BoxOf(QStringLiteral("First."));
  ASSERT_NE(box, nullptr);
  const std::vector<Box*> boxes = Boxes();
  // Its place in the list is also its record number, as long as no bare label stands before it;
  // one would take no record and shift the count.
  const auto index = std::find(boxes.begin(), boxes.end(), box) - boxes.begin();

  struct Case {
    StyleBoxSpec record;
    quint8 fill, line, shadow, text, alignment;
  };
  // The colour word holds four numbers of four bits, each looked up in a table. Zero gives 47, as
  // the first row shows, so in 0x3210 the fill comes from the lowest digit. Alignments 0, 1, 2 and
  // 3 become 0, 2, 1 and 1.
  const Case cases[] = {
      {{48, 24, 0, 0, 999, 0x0000, 0, 0, 0}, 47, 47, 47, 47, 0},
      {{48, 24, 0, 0, 999, 0x3210, 0, 0, 1}, 47, 45, 40, 43, 2},
      {{48, 24, 0, 0, 999, 0xFEDC, 0, 0, 2}, 41, 36, 19, 24, 1},
      {{48, 24, 0, 0, 999, 0x7654, 0, 0, 3}, 8, 18, 12, 28, 1},
  };
  for (const Case& c : cases) {
    StyleFileSpec spec;
    // Default records fill the places of the boxes ahead, so that the record under test reaches
    // this one.
    spec.boxes.assign(index + 1, StyleBoxSpec{});
    spec.boxes[index] = c.record;
    ASSERT_EQ(Import(spec), StyleFileImport::kOk);
    EXPECT_EQ(box->GetStyle().fillColor, c.fill);
    EXPECT_EQ(box->GetStyle().lineColor, c.line);
    EXPECT_EQ(box->GetStyle().shadowColor, c.shadow);
    EXPECT_EQ(box->GetTextStyle().colourIndex, c.text);
    EXPECT_EQ(box->GetTextStyle().alignment, c.alignment);
  }

  // Style byte, flags, font byte, sizes and the shape.
  StyleFileSpec spec;
  spec.boxes.assign(index + 1, StyleBoxSpec{});
  spec.fonts[5] = {-30, 600, 0, 1, 0, QStringLiteral("Record Face")};
  // Both sizes are over the limit and come back as 300. Style byte 0x5A splits into pen style 5
  // and line width 10. Of the flags 1010'0111, bit 0 goes to 0x40, bits 1 to 4 (0011) to the low
  // four flags, and bits 5 to 7 (101) to the frame depth. Font byte 0x52 picks font 5 with its
  // upper half, and its bit 1 sets flag 0x20.
  spec.boxes[index] = {400, 301, 0, 0x5A, 300, 0, 0b1010'0111, 0x52, 0};
  const quint8 flagsBefore = box->GetStyle().flags;
  ASSERT_EQ(Import(spec), StyleFileImport::kOk);
  EXPECT_EQ(box->GetHalfSize(), (Size{300, 300}));
  EXPECT_EQ(box->GetStyle().lineWidth, 0xA);
  EXPECT_EQ(box->GetStyle().penStyle, 5);
  EXPECT_EQ(box->GetStyle().flags & 0x0F, 0b0011);
  EXPECT_EQ(box->GetStyle().flags & 0x20, 0x20) << "font byte bit 1";
  EXPECT_EQ(box->GetStyle().flags & 0x40, 0x40) << "flags bit 0";
  // These flag bits have no source in the record, so the import must carry them over.
  EXPECT_EQ(box->GetStyle().flags & 0x90, flagsBefore & 0x90);
  EXPECT_EQ(box->GetStyle().frameDepth & 0x0F, 0b101);
  EXPECT_EQ(box->GetFormat().GetShapeCode(), 308) << "old 300 is 301, then 308";
  const LogFont font = box->GetLogFont(box->GetTextStyle().fontIndex);
  EXPECT_EQ(font.faceName, QStringLiteral("Record Face"));
  EXPECT_EQ(font.height, -30);
  EXPECT_EQ(font.weight, 600);
  EXPECT_EQ(font.underline, 1);

  // 999 keeps the shape.
  spec.boxes[index].oldShape = 999;
  ASSERT_EQ(Import(spec), StyleFileImport::kOk);
  EXPECT_EQ(box->GetFormat().GetShapeCode(), 308);
}

TEST_F(StyleFileImportTest, TreeHeadsTakeTheirShapeFromTheShapeCode) {
  Box* boss = BoxOf(QStringLiteral("Boss\\"));
  ASSERT_NE(boss, nullptr);
  ASSERT_EQ(boss->GetBoxType(), 4);
  ASSERT_EQ(Boxes().front(), boss);
  // Codes 1 and 2 choose shapes 2 and 4, which the clean-up that ends the
  // import then turns into 0 and 6.
  const std::pair<int, int> cases[] = {{0, 0}, {1, 0}, {2, 6}, {3, 1}, {4, 1}};
  for (const auto& [code, shape] : cases) {
    StyleFileSpec spec;
    spec.boxes = {StyleBoxSpec{}};
    // The shape code sits above the lowest bit of its byte, hence the shift.
    spec.boxes[0].shapeCode = static_cast<quint8>(code << 1);
    ASSERT_EQ(Import(spec), StyleFileImport::kOk);
    // The expected type is worked out by SetShape on a copy of the box's format, as the type read
    // back need not equal the shape number.
    BoxFormat expected = boss->GetFormat();
    expected.SetShape(shape);
    EXPECT_EQ(boss->GetFormat().GetShapeType(), expected.GetShapeType()) << code;
  }
  const int kept = boss->GetFormat().GetShapeType();
  StyleFileSpec spec;
  spec.boxes = {StyleBoxSpec{}};
  // Code 6 chooses no shape, so the one left by the last case above stays.
  spec.boxes[0].shapeCode = 6 << 1;
  ASSERT_EQ(Import(spec), StyleFileImport::kOk);
  EXPECT_EQ(boss->GetFormat().GetShapeType(), kept);
}

TEST_F(StyleFileImportTest, CompactRecordsAreFifteenBytes) {
  StyleFileSpec spec;
  spec.compact = true;
  spec.boxes = {{200, 100}, {201, 101}, {202, 102}};
  ASSERT_EQ(Import(spec), StyleFileImport::kOk);
  const std::vector<Box*> boxes = Boxes();
  EXPECT_EQ(boxes[0]->GetHalfSize(), (Size{200, 100}));
  // The third record is the telling one: with a wrong record length the reading would have drifted
  // by then.
  EXPECT_EQ(boxes[2]->GetHalfSize(), (Size{202, 102}));
}

TEST_F(StyleFileImportTest, LineRecordsOnlyForTheKindsThatTakeThem) {
  LineList* lines = Model()->GetConnectorLines();
  ASSERT_GE(lines->CountObjects(), 1);
  auto* first = static_cast<ConnectorLine*>(lines->GetFirst());
  for (quint16 kind : {0, 1, 2, 3, 4}) {
    // Put back before each file kind, since values left from an earlier round would look like an
    // applied record.
    first->GetStyle().lineWidth = 1;
    first->GetStyle().penStyle = 0;
    first->GetLineFormat()->Set(LineAttributes::Field::Kind, 0);
    StyleFileSpec spec;
    spec.kind = kind;
    // The word packs line width 7 from bit 4, pen style 3 from bit 8 and line kind 1 from bit 13.
    spec.lineStyles = {static_cast<quint16>((1 << 13) | (3 << 8) | (7 << 4))};
    ASSERT_EQ(Import(spec), StyleFileImport::kOk);
    // File kinds 0 and 4 still import with kOk; their line records are just not applied.
    const bool applied = kind >= 1 && kind <= 3;
    EXPECT_EQ(first->GetStyle().lineWidth, applied ? 7 : 1) << kind;
    EXPECT_EQ(first->GetStyle().penStyle, applied ? 3 : 0) << kind;
    EXPECT_EQ(first->GetLineFormat()->Get(LineAttributes::Field::Kind), applied ? 1 : 0) << kind;
  }
}

TEST_F(StyleFileImportTest, ShapeCleanUpGivesBoxAndChildrenOneShape) {
  Box* boss = BoxOf(QStringLiteral("Boss\\"));
  ASSERT_NE(boss, nullptr);
  const std::pair<int, int> cases[] = {{2, 0}, {3, 0}, {4, 6}, {5, 6}, {7, 6}, {8, 6}};
  for (const auto& [type, shape] : cases) {
    // Sets the number straight into the format, so that the clean-up at the end of the import has
    // something to turn: 2 and 3 become shape 0, while 4, 5, 7 and 8 become 6.
    boss->GetFormat().Set(BoxFormat::Field::ShapeNumber, type);
    ASSERT_EQ(Import(StyleFileSpec{}), StyleFileImport::kOk);
    BoxFormat expected;
    expected.SetBoxType(boss->GetBoxType());
    expected.SetShape(shape);
    EXPECT_EQ(boss->GetFormat().GetShapeType(), expected.GetShapeType()) << type;
    for (Box* child = boss->GetFirstChild(); child; child = child->GetNextSibling()) {
      BoxFormat childExpected;
      // The head and its children share a shape but not necessarily a box type, so each
      // expectation is built from the box's own type.
      childExpected.SetBoxType(child->GetBoxType());
      childExpected.SetShape(shape);
      EXPECT_EQ(child->GetFormat().GetShapeType(), childExpected.GetShapeType()) << type;
    }
  }
}

TEST_F(StyleFileImportTest, DamagedFilesFailAndKeepTheSettingsAlreadyApplied) {
  StyleFileSpec spec;
  spec.direction = 1;
  spec.boxes = {{100, 50}, {101, 51}};
  const QByteArray whole = spec.Bytes();
  // Cut inside the second box record: the settings are in, the records not.
  Write(whole.left(whole.size() - 2 /*line count*/ - 9));
  StyleFileImport import(ReleasePath(), Model());
  import.Run();
  EXPECT_EQ(import.GetStatus(), StyleFileImport::kFailed);
  // Direction 1 from the file, turned into 3 by the table, was applied before the damage was met
  // and is not taken back.
  EXPECT_EQ(Model()->GetProperties().direction, 3);
  // The first record was complete in the file, yet it is not applied either: a cut in a later
  // record holds back all of them.
  EXPECT_NE(Boxes()[0]->GetHalfSize(), (Size{100, 50}));

  const std::vector<QByteArray> damaged = {
      QByteArray(),
      whole.left(100),
      whole.left(128 + 900),
      [&] {
        StyleFileSpec fonts;
        QByteArray bytes = fonts.Bytes();
        return bytes.left(1056 + 15 * 50);  // fifteen font records
      }(),
      [&] {
        // Nothing is cut off in this case; it is word6 at 3, in a spec with a box record, that
        // makes the import fail.
        StyleFileSpec noRecords;
        noRecords.word6 = 3;
        noRecords.boxes = {{100, 50}};
        return noRecords.Bytes();
      }(),
  };
  for (const QByteArray& bytes : damaged) {
    Write(bytes);
    StyleFileImport again(ReleasePath(), Model());
    again.Run();
    EXPECT_EQ(again.GetStatus(), StyleFileImport::kFailed) << bytes.size();
  }
}

TEST_F(StyleFileImportTest, WithoutAFontTableBoxFontsStay) {
  Box* box = Boxes()[0];
  const int fontIndex = box->GetTextStyle().fontIndex;
  StyleFileSpec spec;
  spec.withFonts = false;
  // The font byte 0xF0 names font 15, but with no font table in the file there is nothing to look
  // up.
  spec.boxes = {{100, 50, 0, 0, 999, 0, 0, 0xF0, 0}};
  ASSERT_EQ(Import(spec), StyleFileImport::kOk);
  EXPECT_EQ(box->GetTextStyle().fontIndex, fontIndex);
}

TEST_F(StyleFileImportTest, SetTextToDiagramImportsOnceAndReportsOnlyDamage) {
  // No style file: no message, the script's look.
  controller.SetStyleImport(ReleasePath());
  // A missing style file counts as nothing to import, not as damage, so the user sees no message.
  controller.SetScriptAndApply(kScript);
  EXPECT_TRUE(notice.messages.isEmpty());

  StyleFileSpec spec;
  spec.direction = 3;
  Write(spec.Bytes());
  controller.SetStyleImport(ReleasePath());
  controller.SetScriptAndApply(kScript);
  // Direction 3 in the file becomes 1.
  EXPECT_EQ(Model()->GetProperties().direction, 1);
  EXPECT_TRUE(notice.messages.isEmpty());
  // Changed by hand while old.sty is still on disk: a second import would put 1 back. Applying a
  // script uses up the pending import, and SetStyleImport must be called again for another.
  Model()->GetProperties().direction = 0;
  controller.SetScriptAndApply(kScript);
  EXPECT_EQ(Model()->GetProperties().direction, 0) << "the import runs once";

  Write(spec.Bytes().left(200));
  controller.SetStyleImport(ReleasePath());
  controller.SetScriptAndApply(kScript);
  // The exact list shows that the damaged file gives one message and the earlier runs added none.
  EXPECT_EQ(notice.messages, QStringList{QStringLiteral("Error on import STY")});
}

}  // namespace
}  // namespace vorrel::test
