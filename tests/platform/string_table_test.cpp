/*
 * Looks up texts by number; an unknown id gives an empty text and HasResourceString reports false.
 */
#include "platform/string_table.h"

#include <gtest/gtest.h>

TEST(StringTable, FindsTextsByIdAndGivesEmptyForUnknownIds) {
  EXPECT_EQ(vorrel::LoadResourceString(128), QStringLiteral("Vorrel"));
  EXPECT_EQ(vorrel::LoadResourceString(6830), QStringLiteral("N/A"));
  EXPECT_TRUE(vorrel::LoadResourceString(-12345).isEmpty());
  EXPECT_FALSE(vorrel::HasResourceString(-12345));
}
