#include "engine/model/diagram_object.h"
#include "engine/model/line_style_snapshot.h"

#include <gtest/gtest.h>

using namespace vorrel;

namespace {

// A line as far as the snapshot sees it: its own text and attribute record.
class TextLine : public DiagramObject {
 public:
  TextLine() { SetKind(kConnectorLineKind); }
  QString GetText() const override { return text; }
  void SetText(const QString& t) override {
    text = t;
    // What the line lays out must already be the restored rich text.
    richTextAtSetText = GetRichText()->Bytes();
  }
  LineAttributes* GetLineFormat() override { return &attributes; }

  QString text;
  LineAttributes attributes;
  QByteArray richTextAtSetText;
};

}  // namespace

TEST(LineStyleSnapshot, RestoresAttributesTextRichTextAndStyleOfItsLine) {
  TextLine line;
  line.text = QStringLiteral("yes");
  line.GetRichText()->SetBytes("{\\rtf1 yes}");
  line.GetStyle().lineColor = 8;
  line.GetStyle().lineWidth = 3;
  line.attributes.Set(LineAttributes::Field::Corners, 2);
  line.attributes.Set(LineAttributes::Field::EndArrow, 7);

  LineStyleSnapshot snapshot;
  snapshot.Capture(line, *line.GetLineFormat());
  EXPECT_EQ(snapshot.attributes, line.attributes);
  EXPECT_EQ(snapshot.text, QStringLiteral("yes"));
  EXPECT_EQ(snapshot.richText.Bytes(), QByteArray("{\\rtf1 yes}"));
  EXPECT_EQ(snapshot.style, line.GetStyle());

  // Undo swaps: the current state is kept, the snapshot goes back.
  line.text = QStringLiteral("no");
  line.GetRichText()->Free();
  line.GetStyle() = StyleAttributes{};
  line.attributes.SetDefaults();
  LineStyleSnapshot current;
  current.Capture(line, line.attributes);
  snapshot.Restore(line, line.attributes);

  LineStyleSnapshot restored;
  restored.Capture(line, line.attributes);
  EXPECT_EQ(restored, snapshot);
  EXPECT_EQ(line.richTextAtSetText, QByteArray("{\\rtf1 yes}"));

  current.Restore(line, line.attributes);
  EXPECT_EQ(line.text, QStringLiteral("no"));
  EXPECT_TRUE(line.GetRichText()->IsEmpty());
  EXPECT_EQ(line.GetStyle(), StyleAttributes{});
  EXPECT_EQ(line.attributes, LineAttributes());
}
