/*
 * Checks that writing text runs as RTF for a box puts one tab per level of the box's depth in
 * front of the text. The tabs go into the runs themselves, so the helper reads them back after the
 * call.
 */
#include "engine/model/object_rich_text.h"

#include "engine/model/box.h"
#include "engine/model/rect_object.h"
#include "engine/platform/memory_block.h"

#include <gtest/gtest.h>

#include <iterator>

using namespace vorrel;

namespace {

// The text of the runs after they were written for the object.
QString TextWrittenFor(const DiagramObject* object) {
  TextRun run;
  run.text = QStringLiteral("ab");
  TextRunArray runs;
  runs.Add(run);
  runs.SetText(run.text);
  MemoryBlock rtf;
  TextRunsToRtf(runs, rtf, object);
  EXPECT_FALSE(rtf.IsEmpty());
  return runs.GetText();
}

}  // namespace

TEST(TextRunsToRtf, PrefixesTheTextOfABoxAloneWithItsDepthInTabs) {
  Box deep(QStringLiteral("ab"));
  deep.SetDepth(2);
  Box top(QStringLiteral("ab"));
  Box title(QStringLiteral("ab"));
  // The title box has the same depth as the first box and differs in its kind, which is enough to
  // keep the tabs away.
  title.SetDepth(2);
  title.SetKind(kTitleBoxKind);
  RectObject shape;
  shape.SetKind(kFreeShapeKind);

  const struct {
    const DiagramObject* object;
    const char* text;
  } cases[] = {
      {&deep, "\t\tab"},
      {&top, "ab"},
      {&title, "ab"},
      {&shape, "ab"},
      {nullptr, "ab"},
  };
  for (std::size_t i = 0; i < std::size(cases); ++i)
    EXPECT_EQ(TextWrittenFor(cases[i].object), QString::fromLatin1(cases[i].text)) << "case " << i;
}
