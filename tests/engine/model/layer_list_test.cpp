/*
 * Checks a list of diagram layers: naming, lookup, the current layer, page sizes, reordering
 * through records, number prefixes, user shapes and the merging of data fields. A test builds its
 * layers through the fixture's Add, so the order of those calls fixes the positions, and then sets
 * up names, links or field values before it calls the list. Number prefixes and shape codes are
 * results of a pass over all layers, so they are read only after RebuildLayerNumbers or
 * FinishRead. The user shape pictures are shared state outside the list.
 */
#include "engine/model/layer_list.h"

#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/data_field_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/link_entry.h"
#include "engine/model/picture.h"
#include "engine/model/picture_list.h"
#include "engine/platform/archive.h"

#include <gtest/gtest.h>

namespace vorrel {
namespace {

// GoogleTest builds a new fixture for each test, so the layer counter starts again at 1 and the
// literal names and references in the tests hold in whatever order they run.
class LayerListTest : public ::testing::Test {
 protected:
  // The new layer becomes the current one and its boxes are called "box 1", "box 2" and so on, one
  // more than their positions, which count from 0.
  DiagramModel* Add(int boxes = 0) {
    DiagramModel* layer = layers.AddLayer();
    for (int i = 0; i < boxes; ++i) layer->GetBoxList()->AddBox(new Box(QStringLiteral("box %1").arg(i + 1)));
    // Link entries come after the index, as the link compile makes them.
    layer->GetBoxList()->RebuildIndex(0);
    return layer;
  }
  std::vector<QString> Names() const {
    QStringList names;
    layers.GetLayerNames(names);
    return {names.begin(), names.end()};
  }
  // Walks the positions until GetAt gives null, which it must do just past the last layer for the
  // loop to end.
  std::vector<QString> References() const {
    std::vector<QString> references;
    for (int i = 0; DiagramModel* layer = layers.GetAt(i); ++i) references.push_back(layer->GetReference());
    return references;
  }
  // The box at boxPosition of from carries "LINKTO label:to", and to has the
  // label at its own level.
  static void Link(DiagramModel* from, int boxPosition, DiagramModel* to, const QString& label, const QString& target) {
    LinkEntry entry;
    entry.Parse(label + u':' + target);
    // Positions count from 0, so 2 is the third box, which appears as 3 or C in a layer number. A
    // position of -1 stands for the layer as a whole.
    entry.m_position = boxPosition;
    from->GetBoxList()->GetLinkToEntries().Add(entry);
    LinkEntry own;
    own.Parse(label);
    own.m_position = -1;
    to->GetBoxList()->GetLinkLabels().Add(own);
  }

  LayerList layers;
};

TEST_F(LayerListTest, NewLayersAreNamedAndReferencedByACounterThatIsNotReused) {
  DiagramModel* first = Add();
  DiagramModel* second = Add();
  DiagramModel* third = Add();
  EXPECT_EQ(Names(), std::vector<QString>({"Layer 1", "Layer 2", "Layer 3"}));
  EXPECT_EQ(References(), std::vector<QString>({"1", "2", "3"}));
  EXPECT_EQ(third->GetScriptText(), "Title\r\n\r\n");
  EXPECT_EQ(layers.GetCurrentLayer(), third);
  EXPECT_EQ(third->GetLayerList(), &layers);
  EXPECT_EQ(third->GetAnalysisData(), &layers.GetAnalysisData());

  // Deleting a layer also takes it out of its list. Two layers remain, yet the next one is number
  // 4, because the number comes from the counter and not from the count of layers.
  delete second;
  DiagramModel* fourth = Add();
  EXPECT_EQ(Names(), std::vector<QString>({"Layer 1", "Layer 3", "Layer 4"}));
  EXPECT_EQ(References(), std::vector<QString>({"1", "3", "4"}));
  EXPECT_EQ(layers.GetAt(2), fourth);
  EXPECT_EQ(fourth->GetPosition(), 2);

  // Renumbering gives references by position and sets the counter back to the number of layers.
  // The names stay as they are, so the layer added next is called "Layer 4" although the third one
  // already has that name.
  layers.RenumberReferences();
  EXPECT_EQ(References(), std::vector<QString>({"1", "2", "3"}));
  EXPECT_EQ(layers.GetLastLayerNumber(), 3);
  EXPECT_EQ(Add()->GetName(), "Layer 4");
  EXPECT_EQ(first->GetName(), "Layer 1");
}

TEST_F(LayerListTest, TheAnalyzerModeIsThePathDisplayOfEveryLayer) {
  DiagramModel* first = Add();
  // The mode reaches the layers already present and is kept by the list, so a layer added later
  // starts with it as well.
  layers.SetAnalyzerMode(1);
  DiagramModel* added = Add();
  EXPECT_TRUE(first->GetDisplayOptions().pathDisplay);
  EXPECT_TRUE(added->GetDisplayOptions().pathDisplay) << "a layer added in the mode";
  layers.SetAnalyzerMode(0);
  EXPECT_FALSE(first->GetDisplayOptions().pathDisplay);
  EXPECT_FALSE(added->GetDisplayOptions().pathDisplay);
}

TEST_F(LayerListTest, FindsLayersByPositionNameAndReference) {
  DiagramModel* first = Add();
  DiagramModel* second = Add();
  DiagramModel* third = Add();
  // The new names collide with positions on purpose: "2" is now both the second position and the
  // name of the third layer, and the position wins.
  third->SetName(QStringLiteral("2"));
  first->SetName(QStringLiteral("0"));
  second->SetReference(QStringLiteral("Ref-B"));
  // Makes a layer other than the last one current, so that the check after the lookups can tell
  // whether one of them moved it.
  layers.SetCurrentIndex(0);

  struct Case {
    const char* text;
    DiagramModel* found;
  };
  const Case byName[] = {
      {"2", second},       // a leading number is a position, even beside a layer named 2
      {"0", first},        // 0 names no position: the layer named 0
      {"3 more", third},   // the number at the start counts
      {"9", nullptr},      // past the end
      {"", nullptr},
      {"Layer 2", second},
      {"layer 2", nullptr},  // names compare with case
  };
  for (const Case& c : byName) EXPECT_EQ(layers.FindByName(c.text), c.found) << c.text;
  EXPECT_EQ(layers.GetCurrentLayer(), first);

  // Unlike FindByName, this lookup ignores case, for references as well as for names.
  EXPECT_EQ(layers.FindByNameOrReference("ref-b"), second);
  EXPECT_EQ(layers.FindByNameOrReference("LAYER 2"), second);
  EXPECT_EQ(layers.FindByNameOrReference(""), nullptr);
  // The result counts from 1, which leaves 0 free to mean that nothing was found. The text "0"
  // finds the first layer by its name and so gives 1.
  EXPECT_EQ(layers.IndexOfNameOrReference("0"), 1);
  EXPECT_EQ(layers.IndexOfNameOrReference("3"), 3);
  EXPECT_EQ(layers.IndexOfNameOrReference("absent"), 0);
}

TEST_F(LayerListTest, PositionLookupsLeaveTheCurrentLayerAndRememberedLayersComeBack) {
  DiagramModel* first = Add(3);
  DiagramModel* second = Add();
  // GetAtIndex counts from 0 and gives null past the end.
  EXPECT_EQ(layers.GetAtIndex(0), first);
  EXPECT_EQ(layers.GetAtIndex(5), nullptr);
  EXPECT_EQ(layers.GetCurrentLayer(), second);
  // The box position comes first and the layer index second, both from 0: (2, 0) is the third box
  // of the first layer. Either one past its end gives null.
  EXPECT_EQ(layers.GetBoxAt(2, 0)->GetText(), "box 3");
  EXPECT_EQ(layers.GetBoxAt(3, 0), nullptr);
  EXPECT_EQ(layers.GetBoxAt(0, 7), nullptr);

  // Remembers the second layer as the one that RestoreCurrent goes back to.
  EXPECT_EQ(layers.UpdateCurrent(), second);
  // An index past the end makes the first layer current.
  layers.SetCurrentIndex(9);
  EXPECT_EQ(layers.GetCurrentLayer(), first);
  layers.RestoreCurrent();
  EXPECT_EQ(layers.GetCurrentLayer(), second);
  // A remembered layer that is gone leaves the first layer current.
  delete second;
  layers.RestoreCurrent();
  EXPECT_EQ(layers.GetCurrentLayer(), first);
}

TEST_F(LayerListTest, PageSizesFollowEachLayersOrientation) {
  DiagramModel* portrait = Add();
  DiagramModel* landscape = Add();
  // Wider than high, which makes this layer landscape for the call that follows.
  landscape->GetPageGrid().SetPageSize(1200, 900);
  // The landscape layer gets the two sides swapped, 1000 by 800, while the portrait one takes them
  // as given.
  layers.SetPageSizeKeepingOrientation(800, 1000);
  EXPECT_EQ(portrait->GetPageGrid().GetPageSizeAsSize(), Size(800, 1000));
  EXPECT_EQ(landscape->GetPageGrid().GetPageSizeAsSize(), Size(1000, 800));
  // This call sets the same size everywhere, so the landscape layer becomes 500 by 600 and loses
  // its orientation.
  layers.SetPageSizeAll(500, 600);
  EXPECT_EQ(landscape->GetPageGrid().GetPageSizeAsSize(), Size(500, 600));
}

TEST_F(LayerListTest, LayerInfoRecordsDescribeReorderAndRenameLayers) {
  DiagramModel* a = Add();
  DiagramModel* b = Add();
  DiagramModel* c = Add();
  b->SetImportedForSelection(1);
  std::vector<LayerInfo> records;
  // A nonzero second argument collects just the layers marked as imported for selection; 0
  // collects them all and replaces what the vector held.
  layers.CollectLayerInfo(records, 1);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].layer, b);
  EXPECT_EQ(layers.GetCurrentLayer(), c);

  layers.CollectLayerInfo(records, 0);
  ASSERT_EQ(records.size(), 3u);
  EXPECT_FALSE(IsLayerOrderChanged(records));
  // Takes the record at 2 out and puts it in at 0, so a, b, c becomes c, a, b. The list itself
  // keeps its order until ApplyLayerOrder.
  MoveLayerInfo(records, 2, 0);
  EXPECT_EQ(records[0].layer, c);
  EXPECT_EQ(records[1].layer, a);
  EXPECT_TRUE(IsLayerOrderChanged(records));
  // The spaces around both texts are trimmed when they are applied.
  records[1].name = QStringLiteral("  Start  ");
  records[1].reference = QStringLiteral(" S ");
  ApplyLayerInfoTexts(records);
  layers.ApplyLayerOrder(records);
  EXPECT_EQ(Names(), std::vector<QString>({"Layer 3", "Start", "Layer 2"}));
  EXPECT_EQ(a->GetReference(), "S");
  EXPECT_EQ(a->GetPosition(), 1);
  // The current layer is kept by identity: c has moved from the last position to the first and is
  // still current.
  EXPECT_EQ(layers.GetCurrentLayer(), c);

  // Arrays of different length are not copied at all, so the two records stay empty; with three
  // records the copy goes through.
  std::vector<LayerInfo> other(2);
  CopyLayerInfoArray(other, records);
  EXPECT_EQ(other[0].layer, nullptr);
  other.resize(3);
  CopyLayerInfoArray(other, records);
  EXPECT_EQ(other[2].layer, b);
}

TEST_F(LayerListTest, LayerNumbersComeFromTheBoxThatLinksToTheLayer) {
  Add(1);
  DiagramModel* second = Add(4);
  DiagramModel* third = Add();
  Link(second, 2, third, QStringLiteral("Detail"), QStringLiteral("layer 3"));
  BoxNumberingSettings& numbering = third->GetProperties().boxNumbering;
  struct Case {
    int form;
    int style;
    const char* text;
  };
  // The link sits on the third box of the second layer. Form 0 gives the box number alone, form 1
  // puts the layer number before it and form 2 the layer name.
  const Case cases[] = {
      {0, BoxNumberingFormat::kDigits, "3."},
      {1, BoxNumberingFormat::kDigits, "2-3."},
      {2, BoxNumberingFormat::kDigits, "Layer 2-3."},
      {1, BoxNumberingFormat::kCapitalLetters, "2-C."},
  };
  for (const Case& c : cases) {
    numbering.numberForm = c.form;
    // The form is read from the linked layer, but the number style from the layer that holds the
    // linking box, so capital letters there turn 3 into C.
    second->GetProperties().boxNumbering.style = c.style;
    layers.RebuildLayerNumbers();
    EXPECT_EQ(numbering.immediateWbsPrefix, c.text) << c.form;
    EXPECT_EQ(numbering.linkNumber, 1);
  }
  // A link to the layer as a whole gives the linking layer's name in every form.
  second->GetBoxList()->GetLinkToEntries().GetAt(0).m_position = -1;
  layers.RebuildLayerNumbers();
  EXPECT_EQ(numbering.immediateWbsPrefix, "Layer 2.");
  EXPECT_EQ(third->GetNumberPath(0), "Layer 2.");
  // Without its own label the layer has no number.
  third->GetBoxList()->GetLinkLabels().RemoveAll();
  layers.RebuildLayerNumbers();
  EXPECT_EQ(numbering.immediateWbsPrefix, "");
  EXPECT_EQ(numbering.linkNumber, -1);
}

TEST_F(LayerListTest, NumberPathsFollowTheChainOfLinkingLayersAndEndInARing) {
  DiagramModel* top = Add(2);
  DiagramModel* middle = Add(3);
  DiagramModel* bottom = Add(1);
  Link(top, 1, middle, QStringLiteral("M"), QStringLiteral("2"));
  Link(middle, 2, bottom, QStringLiteral("B"), QStringLiteral("Layer 3"));
  // The full prefix is asked for in each layer by itself, so the flag has to be set before the
  // rebuild.
  for (DiagramModel* layer : {top, middle, bottom}) layer->GetProperties().boxNumbering.fullPath = 1;
  layers.RebuildLayerNumbers();
  // The second box of top leads to middle and the third box of middle to bottom, so bottom gets
  // "2." followed by "3.". Nothing links to top, which leaves its prefix empty.
  EXPECT_EQ(middle->GetProperties().boxNumbering.fullWbsPrefix, "2.");
  EXPECT_EQ(bottom->GetProperties().boxNumbering.immediateWbsPrefix, "3.");
  EXPECT_EQ(bottom->GetProperties().boxNumbering.fullWbsPrefix, "2.3.");
  EXPECT_EQ(top->GetProperties().boxNumbering.fullWbsPrefix, "");

  // The top layer links back from the bottom: each path goes once around
  // the ring and ends at the layer it is built for.
  Link(bottom, 0, top, QStringLiteral("T"), QStringLiteral("Layer 1"));
  layers.RebuildLayerNumbers();
  EXPECT_EQ(top->GetProperties().boxNumbering.fullWbsPrefix, "2.3.1.");
  // The path starts just after middle: box 3 of middle, box 1 of bottom, then box 2 of top, which
  // leads back to middle.
  EXPECT_EQ(middle->GetProperties().boxNumbering.fullWbsPrefix, "3.1.2.");
  EXPECT_EQ(bottom->GetProperties().boxNumbering.fullWbsPrefix, "1.2.3.");
  for (int form : {0, 1, 2}) EXPECT_FALSE(top->GetNumberPath(form).isEmpty());
}

TEST_F(LayerListTest, UserShapesInUseAreMarkedForWritingAndRenumberedAfterReading) {
  PictureList& shared = UserShapePictures();
  // The shared pictures outlive the fixture, so the list is emptied here and again at the end to
  // keep tests apart.
  shared.RemoveAll();
  for (const char* data : {"zero", "one", "two"}) shared.AddFromBits(data, kImageFilePicture);
  DiagramModel* layer = Add(2);
  // A user shape code is 1000 plus the position of its picture, so 1001 uses "one", and that
  // picture alone gets marked.
  layer->GetBoxList()->GetAt(0)->GetFormat().SetShapeCode(1001);
  layers.PrepareWrite();
  std::vector<bool> marks;
  for (Picture* p = shared.First(); p; p = shared.Next()) marks.push_back(p->IsMarked());
  EXPECT_EQ(marks, std::vector<bool>({false, true, false}));

  // A document stored its only shape at position 0; reading put it at 3.
  layer->GetBoxList()->GetAt(1)->GetFormat().SetShapeCode(1000);
  PictureList stored;
  stored.AddFromBits("stored", kImageFilePicture);
  stored.SetMarkAll(1);
  stored.PrepareWrite();
  Archive section;
  stored.Write(section);
  Archive in(section.Data());
  // The three pictures already there keep their positions and the stored one is appended at 3. The
  // id map holds this move until FinishRead has applied it to the boxes.
  shared.Read(in);
  layers.FinishRead();
  EXPECT_EQ(layer->GetBoxList()->GetAt(1)->GetFormat().GetShapeCode(), 1003);
  EXPECT_EQ(layer->GetBoxList()->GetAt(0)->GetFormat().GetShapeCode(), 1001);
  EXPECT_TRUE(shared.GetIdMap().empty());
  shared.RemoveAll();
}

// Adds helpers for data fields. A layer holds the fields, and each box holds its values in the
// order of those fields.
class DataFieldMergeTest : public LayerListTest {
 protected:
  static void AddField(DiagramModel* layer, const char* name, double initial) {
    auto field = std::make_unique<DataField>();
    field->SetName(name);
    field->SetValue(initial);
    layer->GetDataFields().AddField(std::move(field));
  }
  static QStringList FieldNames(DiagramModel* layer) {
    QStringList names;
    layer->GetDataFields().GetNames(names);
    return names;
  }
  static QList<double> Values(DiagramModel* layer, int box) {
    QList<double> numbers;
    layer->GetBoxList()->GetAt(box)->GetDataValues().GetNumbers(numbers);
    return numbers;
  }
  static void SetValues(DiagramModel* layer, int box, QList<ValueText> values) {
    layer->GetBoxList()->GetAt(box)->GetDataValues().AddNumbers(values);
  }
};

TEST_F(DataFieldMergeTest, ImportedAndExistingLayersEndWithOneSetOfFields) {
  DiagramModel* existing = Add(1);
  DiagramModel* imported = Add(2);
  for (const char* name : {"Cost", "Time"}) AddField(existing, name, 1);
  SetValues(existing, 0, {{10, {}}, {20, {}}});
  AddField(imported, "time", 5);
  AddField(imported, "Owner", 7);
  SetValues(imported, 0, {{2, {}}, {3, {}}});
  SetValues(imported, 1, {{4, {}}, {6, {}}});
  // The marker goes on the layer that was there before; its fields come first in the merged order.
  existing->SetImportMarker(1);

  // "time" and "Time" count as one field, and Owner is appended. The existing box gets Owner's
  // initial value 7, and the first imported box turns from time 2, Owner 3 into Cost 1, Time 2,
  // Owner 3.
  layers.MergeImportedDataFields();
  EXPECT_EQ(FieldNames(existing), QStringList({"Cost", "Time", "Owner"}));
  EXPECT_EQ(Values(existing, 0), QList<double>({10, 20, 7}));
  EXPECT_EQ(FieldNames(imported), QStringList({"Cost", "Time", "Owner"}));
  // Each imported box keeps its values under their fields; the field it
  // lacked gives its initial value.
  EXPECT_EQ(Values(imported, 0), QList<double>({1, 2, 3}));
  EXPECT_EQ(Values(imported, 1), QList<double>({1, 4, 6}));
}

TEST_F(DataFieldMergeTest, NothingHappensWithoutAMarkedLayer) {
  DiagramModel* layer = Add(1);
  AddField(layer, "Cost", 1);
  DiagramModel* other = Add(1);
  AddField(other, "Time", 1);
  // The two layers have different fields, so a merge would show; without a marker both keep their
  // own.
  layers.MergeImportedDataFields();
  EXPECT_EQ(FieldNames(layer), QStringList({"Cost"}));
  EXPECT_EQ(FieldNames(other), QStringList({"Time"}));
}

}  // namespace
}  // namespace vorrel
