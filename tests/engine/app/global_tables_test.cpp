/*
 * Checks two fixed lookup tables and the construction of the program's global objects. The table
 * cases compare lookups with literal expectations, for known keys and for keys without an entry,
 * and the undo case also walks the raw table to its end row. The remaining cases call
 * ConstructGlobalObjects and then look at the preferences, the shape snapshot or the order
 * reported through the trace callback.
 */
#include "engine/app/global_objects.h"
#include "engine/app/metafile_shape_kinds.h"
#include "engine/view/undo_action_names.h"

#include "engine/platform/string_table.h"
#include "engine/util/preferences.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <map>

using vorrel::GetUndoActionName;
using vorrel::GetUndoActionNameId;

// Codes are unique but names are not: 12 and 31 both give string 6470, and 34, 35 and 62 all give
// 6497.
TEST(UndoActionNames, NameEveryActionCodeOnce) {
  const struct {
    int code;
    int stringId;
    const char* name;
  } cases[] = {
      {1, 6511, "Adjust text"},
      {2, 6334, "Align Free Objects"},
      {3, 6467, "Box Property"},
      {4, 6333, "Align Boxes"},
      {5, 6335, "Insert Picture"},
      {6, 6336, "Remove Picture"},
      {7, 6688, "Change Probability"},
      {8, 6491, "Change Box Data"},
      {9, 6492, "Change Data Field"},
      {10, 6468, "Cluster Layout"},
      {11, 6469, "Create Free Object"},
      {12, 6470, "Cut Object"},
      {13, 6510, "Connect Boxes"},
      {14, 6687, "Data Field Visibility"},
      {15, 6471, "Delete Layer"},
      {16, 6684, "Delete Path"},
      {17, 6685, "Delete Group"},
      {18, 6686, "Delete All Paths"},
      {19, 6472, "Diagram Centering"},
      {20, 6473, "Diagram Orientation"},
      {21, 6474, "Diagram Pagination"},
      {22, 6475, "Diagram State"},
      {23, 6476, "Diagram State Editor"},
      {24, 6829, "Diagram Data"},
      {25, 6507, "Create Table"},
      {26, 6503, "Change Table Property"},
      {27, 6504, "Resize Table"},
      {28, 6506, "Edit Table Header"},
      {29, 6505, "Move Table"},
      {30, 6508, "Rotate Deployment Table"},
      {31, 6470, "Cut Object"},
      {32, 6477, "Expand All"},
      {33, 6478, "Expand Box"},
      {34, 6497, "Type Text"},
      {35, 6497, "Type Text"},
      {36, 6479, "Free Box Property"},
      {37, 6480, "Free Line Property"},
      {38, 6481, "Edit Vertex"},
      {39, 6493, "Glue Object"},
      {40, 6681, "Generate Analysis Path"},
      {41, 6682, "Generate Simulation Path"},
      {42, 6683, "Generate Manual Path"},
      {43, 6500, "Cut Hierarchy"},
      {44, 6501, "Insert Hierarchy"},
      {45, 6502, "Paste Hierarchy"},
      {46, 6526, "Line Property"},
      {47, 6526, "Line Property"},
      {48, 6757, "Layers Info"},
      {49, 6482, "Move Free"},
      {50, 6483, "Move Box"},
      {51, 6495, "Move Title"},
      {52, 6484, "New Layer"},
      {53, 6485, "Paste Free"},
      {54, 6486, "Rebuild Diagram"},
      {55, 6487, "Size Box"},
      {56, 6488, "Size Free"},
      {57, 6489, "Switch View"},
      {58, 6490, "Switch Layer"},
      {59, 6496, "Title Property"},
      {60, 6498, "Cut Text"},
      {61, 6499, "Paste Text"},
      {62, 6497, "Type Text"},
      {63, 6494, "Unglue Object"},
      {64, 6752, "Bold"},
      {65, 6753, "Italic"},
      {66, 6754, "Underlined"},
      {67, 6755, "Font Name/Size"},
      {68, 6756, "Font Color"},
      {69, 239, "Lock Positions"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(GetUndoActionNameId(c.code), c.stringId) << c.code;
    // Comparing the text as well as the id catches a string table entry that was changed under an
    // unchanged id.
    EXPECT_EQ(GetUndoActionName(c.code), QString::fromLatin1(c.name)) << c.code;
  }

  // Counts rows in the table itself, because a lookup gives one answer however many rows hold the
  // same code.
  std::map<int, int> rowsOfCode;
  const vorrel::IdValuePair* row = vorrel::UndoActionNameTable;
  // Only a key of -1 stops the walk, so the table has to end with such a row; without it the loop
  // would run past the array.
  for (; row->key != -1; ++row) ++rowsOfCode[row->key];
  EXPECT_EQ(row->value, -1);
  // 69 distinct keys, together with one row for each code from 1 to 69, leave no room for a stray
  // key. The size is taken before the loop below, where operator[] would insert a missing code
  // with a count of 0.
  EXPECT_EQ(rowsOfCode.size(), 69u);
  for (int code = 1; code <= 69; ++code) EXPECT_EQ(rowsOfCode[code], 1) << code;
}

TEST(UndoActionNames, CodesOutsideOneToSixtyNineHaveNone) {
  // 0 and 70 lie just outside the two ends. -1 is also the key of the end row, whose value is -1
  // too, so a search that matched that row would still give the expected id.
  for (int code : {0, 70, -1, 1000}) {
    EXPECT_EQ(GetUndoActionNameId(code), -1) << code;
    EXPECT_EQ(GetUndoActionName(code), QString()) << code;
  }
}

// Kind 0 means that the record gives no shape element. Different record types can share a kind: 3
// and 86 both give 3, and 4 and 87 both give 5.
TEST(MetafileShapeKinds, TurnOnlyTheDrawingRecordsIntoShapeElements) {
  const struct {
    int recordType;
    int kind;
  } cases[] = {
      {3, 3}, {4, 5},  {7, 6},  {8, 4}, {42, 2}, {43, 1}, {86, 3}, {87, 5}, {90, 6}, {91, 4}, {2, 0},  // a Bezier curve
      {1, 0}, {44, 0}, {-1, 0}, {0, 0},
  };
  for (const auto& c : cases) EXPECT_EQ(vorrel::GetMetafileShapeKind(c.recordType), c.kind) << c.recordType;
}

TEST(GlobalObjects, StartInTheirFirstState) {
  vorrel::ConstructGlobalObjects();
  vorrel::ConstructGlobalObjects();  // a second call builds nothing again
  const vorrel::Preferences& preferences = vorrel::GetPreferences();
  EXPECT_EQ(preferences.general.companyName, "KELMONT, Inc.");
  EXPECT_EQ(preferences.general.splitterRatio, 50000);
}

TEST(GlobalObjects, SnapshotTheValuesOfTheDefaultShapeEntries) {
  // Constructing here keeps the case independent of the others, which gtest can filter or shuffle.
  vorrel::ConstructGlobalObjects();
  EXPECT_EQ(vorrel::GetDefaultShapeSnapshot(), (std::array<int, 5>{1, 3, 3, 1, 4}));
}

TEST(GlobalObjects, BuildTheWindowsGlobalsAtTheirPlacesInTheOrder) {
  QStringList order;
  // The application and the cursor table come from the caller through callbacks. Here one only
  // counts its calls and the other does nothing, so the trace shows where their turns fall among
  // the rest.
  vorrel::GlobalObjectBuilders builders;
  int applications = 0;
  builders.application = [&applications] { ++applications; };
  builders.cursorTable = [] {};
  builders.trace = [&order](const char* entry) { order.append(QString::fromLatin1(entry)); };
  vorrel::ConstructGlobalObjects(builders);
  EXPECT_EQ(applications, 1);
  const QStringList expected = {
      "application",         "random generator",  "shape library", "default formats",     "deployment table formats",
      "default box texts",   "cursor table",      "window list",   "free object formats", "arrow heads",
      "line formats",        "default page grid", "preferences",   "dororevuri snapshot", "find texts",
      "html export settings"};
  // The whole list is compared, so an added, missing or moved entry fails the case.
  EXPECT_EQ(order, expected);
}
