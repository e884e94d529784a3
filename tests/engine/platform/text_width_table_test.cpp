/*
 * Tests a table that maps texts to widths, where the caller passes the hash along with the text to
 * both Find and Insert. Find returns a pointer to the width, or null for a text not held, so the
 * tests assert on the pointer before reading through it. The constructor's number limits how many
 * texts are held at once.
 */
#include "engine/platform/text_hash.h"
#include "engine/platform/text_width_table.h"

#include <gtest/gtest.h>

#include <QString>

using namespace vorrel;

namespace {

std::size_t HashOf(const QString& text) { return TextHash{}(text); }

}  // namespace

TEST(TextWidthTable, FindsEveryTextItKeepsWithItsWidthAcrossGrowth) {
  TextWidthTable table(5000);
  for (int i = 0; i < 3000; ++i) {
    const QString text = QString::number(i) + u'.';
    ASSERT_EQ(table.Find(text, HashOf(text)), nullptr) << i;
    table.Insert(text, HashOf(text), i * 7);
  }
  EXPECT_EQ(table.GetCount(), 3000u);
  for (int i = 0; i < 3000; ++i) {
    const QString text = QString::number(i) + u'.';
    const int* width = table.Find(text, HashOf(text));
    ASSERT_NE(width, nullptr) << i;
    EXPECT_EQ(*width, i * 7);
  }
  EXPECT_EQ(table.Find(QStringLiteral("3000."), HashOf(QStringLiteral("3000."))), nullptr);
}

TEST(TextWidthTable, TellsTextsOfOneHashApart) {
  // Texts whose hashes collide share the slots they probe; only the text
  // itself may answer.
  TextWidthTable table(16);
  // Given by hand rather than computed, so the collision does not depend on what TextHash returns.
  const std::size_t hash = 42;
  table.Insert(QStringLiteral("Step"), hash, 30);
  table.Insert(QStringLiteral("Check"), hash, 41);
  ASSERT_NE(table.Find(QStringLiteral("Check"), hash), nullptr);
  EXPECT_EQ(*table.Find(QStringLiteral("Check"), hash), 41);
  EXPECT_EQ(*table.Find(QStringLiteral("Step"), hash), 30);
  EXPECT_EQ(table.Find(QStringLiteral("Stay"), hash), nullptr);
  // A held text is not found under another hash, so callers must use the same hash function
  // throughout.
  EXPECT_EQ(table.Find(QStringLiteral("Step"), hash + 1), nullptr);
}

TEST(TextWidthTable, StartsAgainEmptyWhenAnInsertionFindsItFull) {
  TextWidthTable table(3);
  const QString texts[] = {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c"), QStringLiteral("d")};
  // With a limit of 3, a, b and c fill the table; inserting d drops them and leaves d alone with
  // width 3.
  for (int i = 0; i < 4; ++i) table.Insert(texts[i], HashOf(texts[i]), i);
  EXPECT_EQ(table.GetCount(), 1u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(table.Find(texts[i], HashOf(texts[i])), nullptr) << i;
  ASSERT_NE(table.Find(texts[3], HashOf(texts[3])), nullptr);
  EXPECT_EQ(*table.Find(texts[3], HashOf(texts[3])), 3);
}
