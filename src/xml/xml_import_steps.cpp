/*
 * Turns a read XML document into diagram layers, in steps that depend on their order. Each layer
 * is built from the tables at its own index, then the link pass writes LINK and LINKTO statements
 * into the scripts and compiles those layers again, and last come the settings of the whole
 * document. The link pass rebuilds lines, so the stored line attributes are applied again after
 * it.
 */
#include "xml/xml_import_steps.h"

#include "document/diagram_model.h"
#include "document/layer_list.h"
#include "model/box.h"
#include "model/box_list.h"
#include "platform/memory_block.h"
#include "script/script_compiler.h"
#include "script/script_language.h"
#include "script/title_box.h"
#include "script/title_box_collection.h"
#include "view/view_controller.h"
#include "xml/xml_document_io.h"
#include "xml/xml_link_name.h"

#include <algorithm>
#include <map>
#include <unordered_map>

namespace vorrel {

namespace {

// The fields of an imported link entry.
enum { kEntryKind = 0, kEntryBoxId = 1 };
// These two index m_trailing, while the two above index m_leading, so the shared value 1 is no
// clash.
enum { kEntryLayer = 1, kEntryTargetLayer = 2 };
const QString kLineEnd = QStringLiteral("\r\n");

// One statement to insert: before the box's first line (LINK) or after its
// last (LINKTO).
struct LinkInsertion {
  // Index in the script's line list at which the statement goes in, counted before anything is
  // inserted.
  int line = 0;
  int kind = 0;
  QString text;
};

// Returns the first box in list order with this id, or null when no box has it.
Box* FindBoxByExternalId(BoxList& boxes, int id) {
  for (Box* box : boxes.GetBoxes())
    if (box->GetExternalId() == id) return box;
  return nullptr;
}

}  // namespace

// Returns the number of layers built, 0 when nothing was read. A layer without a model ends the
// loop, but the links and document settings are still applied for the layers built so far.
int ApplyImportedXml(XmlDocumentIO& io, ViewController& controller, const XmlAddNamedLayer& addNamedLayer) {
  if (!io.WasRead()) return 0;
  const int count = io.GetLayerCount();
  int built = 0;
  std::vector<DiagramModel*> models;
  for (int i = 0; i < count; ++i) {
    XmlBoxTable& boxes = *io.GetBoxTables()[static_cast<std::size_t>(i)];
    DiagramModel* model = controller.GetModel();
    // The first layer fills the controller's present model; the later ones need addNamedLayer.
    // Without that callback a document of three layers builds one and returns 1.
    if (i == 0) {
      if (model) model->SetName(boxes.GetLayerName());
    } else {
      model = addNamedLayer ? addNamedLayer(boxes.GetLayerName()) : nullptr;
    }
    if (!model) break;
    model->SetDiagramDirection(io.GetOrientations()[static_cast<std::size_t>(i)]);
    model->GetPropertyNames() = io.GetDocumentSettings().processInfoFieldNames;
    // The title heads the script the boxes are built from.
    const TextRunArray& title = *io.GetTitles()[static_cast<std::size_t>(i)];
    if (!title.GetText().isEmpty()) {
      TitleBoxCollection* titles = model->GetTitleBoxes();
      if (TitleBox* box = titles ? titles->GetTitleBox() : nullptr)
        box->SetText(title.GetText());
      else
        controller.SetScriptAndApply(title.GetText().endsWith(kLineEnd) ? title.GetText() : title.GetText() + kLineEnd);
    }
    controller.BuildImportedBoxes(boxes, *io.GetLineTables()[static_cast<std::size_t>(i)], io.GetLinkTable());
    controller.AddImportedFreeShapes(io.GetFreeBoxTables()[static_cast<std::size_t>(i)]->GetRecords());
    controller.AddImportedFreeLines(io.GetFreeLineTables()[static_cast<std::size_t>(i)]->GetRecords());
    controller.SetTitleBoxText(*io.GetTitles()[static_cast<std::size_t>(i)]);
    models.push_back(model);
    ++built;
  }
  LinkXmlImportedLayers(controller, io.GetLinkTable());
  // The link pass builds the GOTO lines of a linked layer again: they take
  // their attributes once more.
  if (!io.GetLinkTable().empty()) {
    // The loop above stops at the first layer it cannot build, so position i in models is also
    // position i in the tables.
    for (std::size_t i = 0; i < models.size(); ++i) io.GetLineTables()[i]->ApplyTo(*models[i], *io.GetBoxTables()[i]);
  }
  controller.AddImportedCustomProperties(io.GetDocumentProperties().customProperties);
  controller.ApplyImportedViewSettings(io.GetDocumentSettings());
  controller.ApplyImportedHeaderFooter(&io.GetHeader(), &io.GetFooter());
  return built;
}

// Positions without a model or without a line table are passed over, so count may exceed either.
void ReapplyImportedLineAttributes(XmlDocumentIO& io, LayerList& layers, int count) {
  for (int i = 0; i < count; ++i) {
    const auto at = static_cast<std::size_t>(i);
    if (DiagramModel* model = layers.GetAt(i); model && at < io.GetLineTables().size())
      io.GetLineTables()[at]->ApplyTo(*model, *io.GetBoxTables()[at]);
  }
}

// An entry becomes a statement only when its label occurs at least twice in the table and its box
// is found by external id. Entries that fail either test are dropped silently.
void LinkXmlImportedLayers(ViewController& controller, const std::vector<DataRecord>& linkTable) {
  LayerList& layers = controller.GetLayerList();
  // Labels that two entries share.
  std::unordered_map<QString, int> uses;
  // Counting needs its own pass, since the first entry of a pair must already know of the second.
  for (const DataRecord& entry : linkTable) ++uses[entry.m_texts[0]];
  // The insertions per layer position.
  std::map<int, std::vector<LinkInsertion>> perLayer;
  for (const DataRecord& entry : linkTable) {
    if (uses[entry.m_texts[0]] < 2) continue;
    const int layerIndex = entry.m_trailing[kEntryLayer];
    DiagramModel* model = layers.GetAt(layerIndex);
    BoxList* boxes = model ? model->GetBoxList() : nullptr;
    Box* box = boxes ? FindBoxByExternalId(*boxes, entry.m_leading[kEntryBoxId]) : nullptr;
    if (!box) continue;
    QString target = entry.m_texts[0];
    // A label "A" whose target layer has the reference "2" becomes "A:2"; without a usable
    // reference it stays "A".
    if (DiagramModel* targetLayer = layers.GetAt(entry.m_trailing[kEntryTargetLayer]);
        targetLayer && entry.m_trailing[kEntryTargetLayer] >= 0 && !targetLayer->GetReference().isEmpty())
      target += QLatin1Char(':') + targetLayer->GetReference();
    const bool linkTo = entry.m_leading[kEntryKind] == XmlLinkName::kLinkTo;
    perLayer[layerIndex].push_back({linkTo ? box->GetLastScriptLine() + 1 : box->GetFirstScriptLine(),
                                    linkTo ? kKeywordLinkTo : kKeywordLink, target});
  }
  for (auto& [layerIndex, insertions] : perLayer) {
    // A layer gets a key here only after its model and box were found, so the model is not null.
    DiagramModel* model = layers.GetAt(layerIndex);
    QStringList lines = model->GetScriptText().split(kLineEnd);
    // From the end, so earlier line numbers stay valid.
    std::stable_sort(insertions.begin(), insertions.end(),
                     [](const LinkInsertion& a, const LinkInsertion& b) { return a.line > b.line; });
    for (const LinkInsertion& insertion : insertions) {
      const int at = std::clamp(insertion.line, 0, static_cast<int>(lines.size()));
      lines.insert(at, QStringLiteral("[%1 = %2]").arg(GetKeywordText(insertion.kind), insertion.text));
      // The boxes after the new line move down by one, as the Editor's own
      // insertion moves them.
      model->GetBoxList()->ShiftScriptLines(1, at - 1, 0);
    }
    // The script is stored and compiled once per layer, after its last insertion.
    model->SetScriptText(lines.join(kLineEnd));
    model->GetScriptRichText().Free();
    model->GetCompiler().Compile(model->GetScriptText());
    model->RebuildFromStatements(1);
  }
}

}  // namespace vorrel
