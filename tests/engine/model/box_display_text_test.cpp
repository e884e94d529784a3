/*
 * Builds the text a box shows from a list of one-byte codes, and checks the character filter and
 * the remapping of codes after fields move. The fixture gives one box a text, notes, two field
 * values and two attachments, and Show sets the codes a test needs. The expected texts reveal the
 * codes: 1 is the box text, 2 the notes, 3 a separator, 10 and up the data fields, 50 and up the
 * attachments.
 */
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/box_test_support.h"
#include "engine/model/data_field.h"
#include "engine/model/data_field_list.h"
#include "engine/model/diagram_model.h"

#include <gtest/gtest.h>

#include <memory>

namespace vorrel {
namespace {

class BoxDisplayText : public test::BoxLayerTest {
 protected:
  // Values belong to fields by position, the first to Cost and the second to Due. Due has a
  // formula, so its number is shown and the stored text "stale" must not appear.
  BoxDisplayText() {
    AddField("Cost", 0, QString());
    AddField("Due", 0, QStringLiteral("B*2"));
    box = Add(QStringLiteral("(L) Pay: now"));
    box->GetDataValues().Add(DataValue(12.5, QStringLiteral("twelve")));
    box->GetDataValues().Add(DataValue(2.5, QStringLiteral("stale")));
    box->GetAttachments().Insert(QStringLiteral("report.doc"), QString(), QStringLiteral("Report"));
    box->GetAttachments().Insert(QStringLiteral("http://example.org"), QString(), QString());
    box->SetNotes(QStringLiteral("see notes"));
  }

  void AddField(const char* name, int kind, const QString& formula) {
    auto field = std::make_unique<DataField>();
    field->SetName(QString::fromUtf8(name));
    field->SetFormatKind(kind);
    field->SetFormula(formula);
    model.GetDataFields().AddField(std::move(field));
  }

  void Show(std::initializer_list<quint8> codes, quint8 showNames = 1) {
    BoxDisplayList list;
    list.SetSize(static_cast<int>(codes.size()));
    int i = 0;
    for (quint8 code : codes) list.SetAt(i++, code);
    list.SetShowFieldNames(showNames);
    box->SetDisplayList(list);
  }

  Box* box = nullptr;
};

TEST_F(BoxDisplayText, ComposesTheItemsOfTheDisplayListInOrder) {
  struct Case {
    std::initializer_list<quint8> codes;
    quint8 showNames;
    const char* text;
  };
  const Case cases[] = {
      {{}, 1, ""},
      {{1}, 1, "Pay: now"},
      {{1, 3, 2}, 1, "Pay: now|see notes"},
      // A stored text shows as it is unless the field computes its value.
      {{10, 3, 11}, 1, "Cost: twelve|Due: 2.5"},
      {{10, 11}, 0, "twelve2.5"},
      // An attachment shows its description, else itself.
      {{50, 51, 52}, 1, "Reporthttp://example.org"},
      // Codes of no item, a field the layer lacks and a removed item.
      {{4, 9, 12, 255}, 1, ""},
  };
  for (const Case& c : cases) {
    Show(c.codes, c.showNames);
    EXPECT_EQ(box->ComposeDisplayText().toStdString(), c.text);
  }
}

TEST_F(BoxDisplayText, FieldWithoutTextShowsItsFormattedNumber) {
  box->GetDataValues().GetAt(0).SetText(QString());
  Show({10}, 0);
  EXPECT_EQ(box->ComposeDisplayText(), "12.5");
}

TEST_F(BoxDisplayText, CharactersWhoseOptionIsOffShowAsBlanks) {
  model.GetProperties().breakCharacters.flags[2] = 0;  // ":"
  // The blank replaces the colon one for one, so together with the space already there two blanks
  // stand in a row. The loose box below is in no layer whose option could be off and keeps its
  // colon.
  EXPECT_EQ(box->GetFilteredText(), "Pay  now");
  Box loose(QStringLiteral("(L) a:b"));
  EXPECT_EQ(loose.GetFilteredText(), "a:b");
}

TEST_F(BoxDisplayText, RemapFollowsMovedFieldsAndDropsRemovedOnes) {
  Show({10, 3, 11, 50});
  box->UpdateTextLayout();
  // Field 0 removed, field 1 now first.
  box->RemapDisplayCodes({-1, 0});
  // Entry i of the map is the new index of field i: code 11 is field 1, which moves to 0 and
  // becomes code 10. Separator and attachment codes name no field and stay.
  EXPECT_EQ(box->GetDisplayList().GetCodes(), (std::vector<quint8>{255, 3, 10, 50}));
  EXPECT_TRUE(box->GetSubObjects().IsEmpty());
  EXPECT_EQ(list.GetLayoutPending(), 1);
  // A field moved beyond what a display list can name is shown no more.
  box->RemapDisplayCodes({45});
  // Field 0 would become 10 + 45 = 55, which is already an attachment code, so it turns into 255.
  EXPECT_EQ(box->GetDisplayList().GetCodes(), (std::vector<quint8>{255, 3, 255, 50}));
}

TEST_F(BoxDisplayText, PlacerSeesTheBoxAsItsDisplaySource) {
  const BoxDisplaySource& source = *box;
  // Attachments are asked for by index from 0, data fields by their display code.
  EXPECT_EQ(source.GetAttachmentText(0), "report.doc");
  EXPECT_EQ(source.GetAttachmentText(5), "");
  EXPECT_EQ(source.GetDataFieldText(11), "Due: 2.5");
}

}  // namespace
}  // namespace vorrel
