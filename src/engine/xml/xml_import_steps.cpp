#include "engine/xml/xml_import_steps.h"

#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/model/link_statements.h"
#include "engine/model/title_box.h"
#include "engine/model/title_box_collection.h"
#include "engine/platform/memory_block.h"
#include "engine/script/script_compiler.h"
#include "engine/script/script_language.h"
#include "engine/view/view_controller.h"
#include "engine/xml/xml_document_io.h"
#include "engine/xml/xml_layer_import.h"
#include "engine/xml/xml_link_name.h"

#include <algorithm>
#include <map>
#include <unordered_map>

namespace vorrel {

namespace {

// The fields of an imported link entry.
enum { kEntryKind = 0, kEntryBoxId = 1 };
enum { kEntryLayer = 1, kEntryTargetLayer = 2 };

Box* FindBoxByExternalId(BoxList& boxes, int id) {
  for (Box* box : boxes.GetBoxes())
    if (box->GetExternalId() == id) return box;
  return nullptr;
}

}  // namespace

int ApplyImportedXml(XmlDocumentIO& io, ViewController& controller, const XmlAddNamedLayer& addNamedLayer,
                     const XmlLinkPass& linkPass, const XmlShowFirstLayer& showFirstLayer) {
  if (!io.WasRead()) return 0;
  const int count = io.GetLayerCount();
  int built = 0;
  // An Editor applies each layer's script as soon as the layer is built,
  // which lays it out with its lines as they stand: they take the file's
  // attributes right away, and once more after the link pass. Without one
  // nothing reads the lines before that pass, which builds the GOTO lines
  // of a linked layer again: every layer's lines take them once, after it.
  const bool linesAfterLinks = controller.GetEditView() == nullptr;
  std::vector<DiagramModel*> models;
  for (int i = 0; i < count; ++i) {
    XmlBoxTable& boxes = *io.GetBoxTables()[static_cast<std::size_t>(i)];
    DiagramModel* model = controller.GetModel();
    if (i == 0) {
      if (model) model->SetName(boxes.GetLayerName());
    } else {
      model = addNamedLayer ? addNamedLayer(boxes.GetLayerName()) : nullptr;
    }
    if (!model) break;
    model->SetDiagramDirection(io.GetOrientations()[static_cast<std::size_t>(i)]);
    model->GetProcessFieldNames() = io.GetDocumentSettings().processInfoFieldNames;
    // The title heads the script the boxes are built from.
    const TextRunArray& title = *io.GetTitles()[static_cast<std::size_t>(i)];
    if (!title.GetText().isEmpty()) {
      TitleBoxCollection* titles = model->GetTitleBoxes();
      if (TitleBox* box = titles ? titles->GetTitleBox() : nullptr)
        box->SetText(TitleTextOfRuns(title));
      else
        controller.SetScriptAndApply(TitleTextOfRuns(title));
    }
    BuildImportedBoxes(controller, boxes, *io.GetLineTables()[static_cast<std::size_t>(i)], io.GetLinkTable(),
                       !linesAfterLinks);
    models.push_back(model);
    AddImportedFreeShapes(controller, io.GetFreeBoxTables()[static_cast<std::size_t>(i)]->GetRecords());
    AddImportedFreeLines(controller, io.GetFreeLineTables()[static_cast<std::size_t>(i)]->GetRecords());
    SetImportedTitleText(controller, *io.GetTitles()[static_cast<std::size_t>(i)]);
    ++built;
  }
  // The line attributes go to the layers this import built, whatever
  // layers the document held before.
  const auto applyLineAttributes = [&] {
    for (std::size_t i = 0; i < models.size(); ++i) io.GetLineTables()[i]->ApplyTo(*models[i], *io.GetBoxTables()[i]);
  };
  // Showing the first layer builds its GOTO lines again, as the link pass
  // builds those of a linked layer: where it follows, the lines take the
  // attributes once after it, not after each.
  const bool showsFirstLayer = static_cast<bool>(showFirstLayer);
  if (linkPass)
    linkPass(io.GetLinkTable(), models);
  else
    LinkXmlImportedLayers(controller, io.GetLinkTable(), models);
  if (linesAfterLinks || (!showsFirstLayer && !io.GetLinkTable().empty())) applyLineAttributes();
  AddImportedCustomProperties(controller, io.GetDocumentProperties().customProperties);
  ApplyImportedViewSettings(controller, io.GetDocumentSettings());
  ApplyImportedHeaderFooter(controller, &io.GetHeader(), &io.GetFooter());
  if (showsFirstLayer) {
    showFirstLayer();
    applyLineAttributes();
  }
  return built;
}

std::vector<XmlLinkStatement> PlanXmlLinks(const LayerList& layers, const std::vector<DataRecord>& linkTable,
                                           const std::vector<DiagramModel*>& fileLayers) {
  const auto fileLayer = [&fileLayers](int index) {
    return index >= 0 && static_cast<std::size_t>(index) < fileLayers.size()
               ? fileLayers[static_cast<std::size_t>(index)]
               : nullptr;
  };
  // Labels that two entries share.
  std::unordered_map<QString, int> uses;
  for (const DataRecord& entry : linkTable) ++uses[entry.m_texts[0]];
  std::vector<XmlLinkStatement> plan;
  for (const DataRecord& entry : linkTable) {
    if (uses[entry.m_texts[0]] < 2) continue;
    DiagramModel* model = fileLayer(entry.m_trailing[kEntryLayer]);
    BoxList* boxes = model ? model->GetBoxList() : nullptr;
    Box* box = boxes ? FindBoxByExternalId(*boxes, entry.m_leading[kEntryBoxId]) : nullptr;
    if (!box) continue;
    QString target = entry.m_texts[0];
    if (const DiagramModel* targetLayer = fileLayer(entry.m_trailing[kEntryTargetLayer]);
        targetLayer && !targetLayer->GetReference().isEmpty())
      target += QLatin1Char(':') + targetLayer->GetReference();
    const bool linkTo = entry.m_leading[kEntryKind] == XmlLinkName::kLinkTo;
    plan.push_back({layers.PositionOf(model), box->GetPosition(), linkTo ? kKeywordLinkTo : kKeywordLink, target});
  }
  return plan;
}

void LinkXmlImportedLayers(ViewController& controller, const std::vector<DataRecord>& linkTable,
                           const std::vector<DiagramModel*>& fileLayers) {
  LayerList& layers = controller.GetLayerList();
  // The insertions per layer position.
  std::map<int, std::vector<LinkStatement>> perLayer;
  for (const XmlLinkStatement& link : PlanXmlLinks(layers, linkTable, fileLayers)) {
    Box* box = layers.GetAt(link.layer)->GetBoxList()->GetAt(link.box);
    if (!box) continue;
    const bool linkTo = link.keyword == kKeywordLinkTo;
    perLayer[link.layer].push_back(
        {linkTo ? box->GetLastScriptLine() + 1 : box->GetFirstScriptLine(), link.keyword, link.argument});
  }
  for (auto& [layerIndex, insertions] : perLayer)
    InsertLinkStatements(*layers.GetAt(layerIndex), std::move(insertions));
}

}  // namespace vorrel
