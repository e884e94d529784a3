// The value readers of the element groups over the light tree.
#include "xml/xml_element_io.h"

#include "platform/string_table.h"
#include "xml/xml_names.h"
#include "xml/xml_tokenizer.h"

#include <gtest/gtest.h>

namespace vorrel {
namespace {

using xml_names::kX;

// A number read from the file's bytes and one read from the decoded text
// follow the same leading-integer rule: digits up to the first other
// character, white space and one sign before them, the value held at the
// ends of the 32-bit range, anything else 0.
TEST(XmlElementIo, ReadsANumberAsTheLeadingIntegerRuleReadsItsText) {
  const QString name = LoadResourceString(kX);
  struct Case {
    const char* text;
    qint32 value;
  };
  for (const Case& c : {Case{"42", 42}, Case{"-42", -42}, Case{"0", 0}, Case{"007", 7}, Case{"+5", 5},
                        Case{" 12", 12}, Case{"12 ", 12}, Case{"12x", 12}, Case{"x12", 0}, Case{"", 0}, Case{"-", 0},
                        Case{"--3", 0}, Case{"123456789", 123456789}, Case{"-999999999", -999999999},
                        Case{"2147483647", 2147483647}, Case{"2147483648", 2147483647},
                        Case{"-2147483648", -2147483647 - 1}, Case{"99999999999", 2147483647},
                        Case{"&#49;2", 12}, Case{"1<!-- a note -->2", 12}, Case{"<![CDATA[34]]>", 34},
                        Case{"\xD9\xA3", 0}}) {
    SCOPED_TRACE(c.text);
    const QByteArray text = "<a><" + name.toUtf8() + ">" + c.text + "</" + name.toUtf8() + "></a>";
    XmlTree tree;
    ASSERT_TRUE(XmlParseTree(text, tree));
    qint32 value = -7;
    ASSERT_TRUE(XmlReadInt(tree.Root(), kX, value));
    EXPECT_EQ(value, c.value);
  }
  // A missing value leaves the number alone.
  XmlTree tree;
  ASSERT_TRUE(XmlParseTree("<a><b>5</b></a>", tree));
  qint32 value = -7;
  EXPECT_FALSE(XmlReadInt(tree.Root(), kX, value));
  EXPECT_EQ(value, -7);
}

}  // namespace
}  // namespace vorrel
