/*
 * Checks the lookups between words and codes that the script language rests on: keywords, colour
 * names and the menu map that ties keyword items to command ids. The map is filled from a menu in
 * order and then searched by keyword code.
 */
#include "engine/script/script_language.h"

#include <gtest/gtest.h>

using namespace vorrel;

// Case is ignored but blanks are not trimmed, so " HEAD" finds nothing. A code without a keyword,
// such as 17, gives an empty text.
TEST(ScriptLanguage, LooksUpKeywordsWithoutRegardToCase) {
  const std::pair<const char*, int> cases[] = {
      {"BYLINE", 0}, {"begin", 1}, {"End", 2},    {"LinkTo", 3},    {"link", 4},         {"HEAD", 5},
      {"flow", 6},   {"TREE", 7},  {"Loop", 8},   {"UNTIL", 9},     {"fishbone", 10},    {"SHAPE", 11},
      {"color", 12}, {"GOTO", 13}, {"label", 14}, {"LINETEXT", 15}, {"Description", 16}, {"gotologic", 19},
      {" ", -1},     {"", -1},     {" HEAD", -1}, {"COLOUR", -1},
  };
  for (const auto& [keyword, code] : cases) EXPECT_EQ(FindKeywordCode(QString::fromUtf8(keyword)), code) << keyword;
  EXPECT_EQ(GetKeywordText(kKeywordLinkTo), "LINKTO");
  EXPECT_EQ(GetKeywordText(kKeywordGotoLogic), "GOTOLOGIC");
  EXPECT_EQ(GetKeywordText(17), "");
  EXPECT_EQ(GetKeywordText(kKeywordNone), "");
}

TEST(ScriptLanguage, NamesColoursOrWritesTheirNumbers) {
  EXPECT_EQ(FindColourIndex(u"DARKBLUE"), 36);
  EXPECT_EQ(FindColourIndex(u"red"), -1);  // callers upper-case first
  EXPECT_EQ(GetColourName(47), "WHITE");
  EXPECT_EQ(GetColourName(15), "MAGENTA");
  // A colour without a name is written as its one-based number between blanks: index 0 gives " 1
  // ".
  EXPECT_EQ(GetColourName(0), " 1 ");
  EXPECT_EQ(GetColourName(63), " 64 ");
}

TEST(ScriptDirectiveMenuMap, TiesTheLeadingKeywordItemsToTheirCommands) {
  ScriptDirectiveMenuMap map;
  map.Fill({{"HEAD", 33100}, {"GOTO", -1}, {"COLOR", 33102}, {"Refresh", 33103}, {"LOOP", 33104}});
  EXPECT_EQ(map.Find(kKeywordHead), 0);
  EXPECT_EQ(map.Find(kKeywordGoto), 1);
  EXPECT_EQ(map.GetEntry(1).commandId, -1);
  EXPECT_EQ(map.GetEntry(2).commandId, 33102);
  EXPECT_EQ(map.Find(kKeywordLoop), -1);  // after the first item that is no keyword
  EXPECT_EQ(map.Find(kKeywordBegin), -1);

  // Filling again forgets the old entries; a menu too long keeps an end entry.
  QList<ScriptDirectiveMenuMap::MenuItem> many(25, {"BEGIN", 1});
  many[22] = {"END", 2};
  // Of 25 items only the first 19 are stored, at 0 to 18, and entry 19 holds the end code -1. The
  // END item at 22 is therefore not found.
  map.Fill(many);
  EXPECT_EQ(map.Find(kKeywordHead), -1);
  EXPECT_EQ(map.Find(kKeywordBegin), 0);
  EXPECT_EQ(map.GetEntry(18).code, kKeywordBegin);
  EXPECT_EQ(map.GetEntry(19).code, -1);
  EXPECT_EQ(map.Find(kKeywordEnd), -1);
}
