/*
 * Checks the text a warning list produces: entries sorted by line, each printed with a number one
 * above the stored line, and no trailing line end.
 */
#include "engine/script/syntax_warning_list.h"

#include <gtest/gtest.h>

using vorrel::SyntaxWarningList;

TEST(SyntaxWarningList, FormatsTheWarningsInLineOrder) {
  SyntaxWarningList list;
  QString text = QStringLiteral("old");
  list.FormatText(text);
  EXPECT_TRUE(text.isEmpty());

  // Stored lines count from zero, so 7 prints as 8.
  list.Add(7, 6079);
  list.Add(2, 6077);
  list.Add(2, 6078);
  list.FormatText(text);
  EXPECT_EQ(text,
            "line=   3 :syntax warning 6077: If without choices.\r\n"
            "line=   3 :syntax warning 6078: Case without choices.\r\n"
            "line=   8 :syntax warning 6079: Indent violation.");
  EXPECT_EQ(list.GetCount(), 3);  // formatting keeps the warnings
  EXPECT_EQ(list.GetAt(0).line, 2);

  SyntaxWarningList wide;
  wide.Add(12344, 6079);
  wide.FormatText(text);
  EXPECT_EQ(text, "line=12345 :syntax warning 6079: Indent violation.");
}
