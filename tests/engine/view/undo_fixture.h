#pragma once
// A view controller whose current layer holds something of every kind the
// undo steps touch: boxes in a tree, connector and GOTO lines, title boxes,
// the script, a deployment table with members, data fields and values,
// three free shapes and a free line glued to a box. The layer is compared
// through its document sections.

#include "engine/document/document_sections.h"
#include "engine/document/rich_document.h"
#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/free_line.h"
#include "engine/model/free_line_list.h"
#include "engine/model/free_shape.h"
#include "engine/model/free_shape_list.h"
#include "engine/model/layer_free_objects.h"
#include "engine/model/layer_list.h"
#include "engine/model/layer_stream.h"
#include "engine/model/line_list.h"
#include "engine/model/section_registry.h"
#include "engine/model/title_box_collection.h"
#include "engine/platform/archive.h"
#include "engine/platform/section_directory.h"
#include "engine/view/undo_manager.h"
#include "engine/view/view_controller.h"

#include <QByteArray>

#include <map>
#include <set>
#include <string>

#include <gtest/gtest.h>

namespace vorrel::test {

// Past the last section entry of a layer.
inline constexpr int kLastSectionEntry = kDirectoryEntryCount;

class UndoFixture : public ::testing::Test {
 protected:
  UndoFixture() {
    // No layout engine: the steps are checked on the layer as they left it.
    ViewController::SetLayoutRunner([](DiagramModel&, Box*) {});
    controller.GetUndoManager().OpenSnapshotFile();
    FillLayer();
  }

  // Empties the document and fills its layer again.
  void FillLayer() {
    controller.ClearDiagram();
    Model().GetFontTable().AddDefaults();
    FillRichLayer(controller.GetLayerList(), Model(), 2);
    FreeShapeList& shapes = *GetFreeShapes(&Model());
    for (int i = 0; i < 3; ++i) shapes.AddShape(new FreeShape(Rect(400 + 60 * i, 40, 440 + 60 * i, 70)));
    auto* line = GetFreeLines(&Model())->AddLine(new FreeLine);
    line->SetPoints({{10, 300}, {90, 330}});
    line->AttachTo(0, 20, 30);
    // Glued objects stand where their boxes put them, as after a layout.
    shapes.UpdateAnchors(0);
    FreeLines().UpdateAnchors(0);
    SettleLines();
    for (ListElement* e = Model().GetTitleBoxes()->GetFirst(); e; e = e->GetNext())
      static_cast<DiagramObject*>(e)->UpdateTextLayout();
    Boxes().RebuildIndex(1);
  }
  ~UndoFixture() override { ViewController::SetLayoutRunner({}); }

  // What the caller's refresh after an edit, an undo or a redo does for the
  // lines: their ends follow the boxes.
  void SettleLines() {
    Model().GetConnectorLines()->UpdateEndPoints();
    Model().GetGotoLines()->UpdateEndPoints();
  }

  DiagramModel& Model() { return *controller.GetModel(); }
  BoxList& Boxes() { return *Model().GetBoxList(); }
  FreeShapeList& Shapes() { return *GetFreeShapes(&Model()); }
  FreeLineList& FreeLines() { return *GetFreeLines(&Model()); }
  UndoManager& Undo() { return controller.GetUndoManager(); }
  FreeShape* ShapeAt(int n) { return static_cast<FreeShape*>(Shapes().SetPosition(n)); }

  // The current layer in its document form: the bytes of each section
  // that has something to store, by section entry, as hexadecimal text.
  // The document's own records are left out, and so are the pictures,
  // which the document writer writes as far as they are in use.
  std::map<int, std::string> LayerBytes() {
    static const std::set<int> kNotOfTheLayer{
        kPictureSection,      kPageLayoutSection, kViewValuesSection,     kDocumentPropertiesSection,
        kCustomColourSection, kUserShapeSection,  kWorkSpreadsheetSection};
    std::map<int, std::string> sections;
    LayerContext layer{Model(), controller.GetLayerList(), false};
    for (int entry = 0; entry < kLastSectionEntry; ++entry) {
      const SectionCodec* codec = kNotOfTheLayer.contains(entry) ? nullptr : GetStandardSections().Find(entry);
      if (!codec || !codec->HasContent(layer)) continue;
      Archive ar;
      codec->Write(ar, layer);
      sections[entry] = ar.Data().toHex().toStdString();
    }
    return sections;
  }

  // The sections that differ, each with the byte offset where it starts to.
  static std::string SectionDifferences(const std::map<int, std::string>& a, const std::map<int, std::string>& b) {
    std::string out;
    for (int entry = 0; entry < kLastSectionEntry; ++entry) {
      const auto x = a.find(entry);
      const auto y = b.find(entry);
      const std::string left = x == a.end() ? std::string() : x->second;
      const std::string right = y == b.end() ? std::string() : y->second;
      if (left == right) continue;
      std::size_t at = 0;
      while (at < left.size() && at < right.size() && left[at] == right[at]) ++at;
      out += "section " + std::to_string(entry) + " at byte " + std::to_string(at / 2) + " " +
             left.substr(at & ~std::size_t(1), 24) + " vs " + right.substr(at & ~std::size_t(1), 24) + "; ";
    }
    return out;
  }

  UndoStep* Record(int action, ObjectList* target, int oldValue = -1, int newValue = -1, Point back = {}) {
    return controller.RecordUndo(action, oldValue, target, back.x, back.y, newValue, QString());
  }
  int UndoRedo(int redo, int* value = nullptr) {
    int local = 0;
    return controller.UndoRedo(value ? value : &local, redo);
  }

  ProgramRecordsScope scope;
  ViewController controller;
};

}  // namespace vorrel::test
