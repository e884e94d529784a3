/*
 * Checks how formatted text turns into HTML spans. The first test takes text runs through RTF into
 * a box's notes and from there to HTML, so it covers both conversions together. The second feeds
 * single runs straight to the span writer to pin its rules for escaping and for leaving out
 * values.
 */
#include "engine/model/box_rich_text_html.h"

#include "engine/model/box.h"
#include "engine/util/rich_text_conversion.h"
#include "engine/util/text_run.h"

#include <gtest/gtest.h>

namespace vorrel {
namespace {

TextRun TextOf(const char* text) {
  TextRun run;
  run.Reset();
  run.text = QString::fromUtf8(text);
  return run;
}

std::string Spans(std::initializer_list<TextRun> list) {
  TextRunArray runs;
  for (const TextRun& run : list) runs.Add(run);
  return TextRunsToHtmlSpans(runs).toStdString();
}

TEST(BoxRichTextHtml, FormattedNotesOfABoxBecomeSpans) {
  TextRun title = TextOf("Total");
  title.fontName = QStringLiteral("Arial");
  title.colour = QStringLiteral("#FF0000");
  title.size = 12;
  title.bold = 1;
  TextRun rest = TextOf(" due\rnow");
  rest.fontName = QStringLiteral("Times New Roman");
  rest.colour = QStringLiteral("#0000FF");
  rest.size = 10;
  rest.italic = 1;
  rest.underline = 1;
  TextRunArray runs;
  runs.Add(title);
  runs.Add(rest);
  // The array keeps the whole text apart from its runs, so it must repeat their texts joined in
  // order.
  runs.SetText(QStringLiteral("Total due\rnow"));
  Box box;
  TextRunsToRtf(runs, box.GetFormattedNotes(), 0);
  const QString html = BoxRichTextToHtml(box);
  EXPECT_EQ(html.toStdString(),
            "<span style=\" font-family:'Arial'; color:#FF0000; font-size:12px;\"><b>Total</b></span>"
            "<span style=\" font-family:'Times New Roman'; color:#0000FF; font-size:10px;\"><i><u> due<br>now</u></i></span>")
      << html.toStdString();
}

TEST(BoxRichTextHtml, SpanRules) {
  struct Case {
    const char* name;
    TextRun run;
    const char* html;
  };
  TextRun bold = TextOf("");
  bold.bold = 1;
  TextRun face = TextOf("x");
  // The face name sits in a quoted CSS string inside an HTML attribute, so it is escaped twice. An
  // apostrophe first gets a backslash and then becomes an entity, while a backslash is doubled.
  face.fontName = QStringLiteral("A\"'\\<b>&");
  TextRun colours[] = {TextOf("x"), TextOf("x"), TextOf("x")};
  // A colour is written only as a hash sign with six hex digits. Anything else is dropped whole,
  // which keeps extra declarations out of the style.
  colours[0].colour = QStringLiteral("red;background:url(x)");
  colours[1].colour = QStringLiteral("#12345");
  colours[2].colour = QStringLiteral("#a1B2c3");
  TextRun size = TextOf("x");
  size.size = 0;
  const Case cases[] = {
      {"text only", TextOf("plain"), "<span style=\"\">plain</span>"},
      {"empty run", bold, ""},
      {"markup in text", TextOf("<a href='x'>&\""),
       "<span style=\"\">&lt;a href=&#39;x&#39;&gt;&amp;&quot;</span>"},
      {"line feed stays", TextOf("a\r\nb"), "<span style=\"\">a<br>\nb</span>"},
      {"face quoted", face, "<span style=\" font-family:'A&quot;\\&#39;\\\\&lt;b&gt;&amp;';\">x</span>"},
      {"colour not a colour", colours[0], "<span style=\"\">x</span>"},
      {"short colour", colours[1], "<span style=\"\">x</span>"},
      {"colour", colours[2], "<span style=\" color:#a1B2c3;\">x</span>"},
      {"no size", size, "<span style=\"\">x</span>"},
  };
  // A run without text gives no span even when bold, while a run without formatting still gets one
  // with an empty style.
  for (const Case& c : cases) EXPECT_EQ(Spans({c.run}), c.html) << c.name;
  EXPECT_EQ(Spans({}), "");
  EXPECT_EQ(Spans({TextOf("a"), TextOf("b")}), "<span style=\"\">a</span><span style=\"\">b</span>");
}

}  // namespace
}  // namespace vorrel
