/*
 * Keeps the layers of a document as a linked list with one current layer, and carries out the work
 * that spans layers: order, names, page sizes, layer numbers, data fields and the steps around
 * saving and loading. Most of it is a walk with ForEachLayer that hands the task to each layer or
 * its box list, and layers without a box list are passed over. Layer numbers are built in two
 * stages: ComputeLayerNumber finds the link that leads to a layer, then GetNumberPath joins these
 * numbers along the chain of linking layers.
 */
#include "engine/model/layer_list.h"

#include "engine/model/box.h"
#include "engine/model/box_list.h"
#include "engine/model/data_field_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/link_array.h"
#include "engine/model/picture_list.h"
#include "engine/model/shape_library.h"
#include "engine/platform/string_table.h"

#include <algorithm>
#include <limits>
#include <set>

namespace vorrel {

namespace {

// String-table texts of a new layer.
constexpr int kLayerNamePrefixId = 6011;
constexpr int kNewLayerScriptId = 6087;
// Link entries without a box stand for the layer as a whole.
constexpr int kLayerLevelPosition = -1;

QString NumberText(int n) { return QString::number(n); }

// The number a text starts with, as the C library reads it: blanks, a
// sign, digits; 0 when there are none.
qint64 LeadingNumber(const QString& text) {
  qsizetype i = 0;
  while (i < text.size() && text[i].isSpace()) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) negative = text[i++] == u'-';
  qint64 value = 0;
  for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9'; ++i) {
    // Capping the value after each digit keeps the next multiplication by ten within 64 bits, so a
    // digit string of any length ends at the largest int instead of overflowing.
    value = std::min<qint64>(value * 10 + (text[i].unicode() - u'0'), std::numeric_limits<int>::max());
  }
  return negative ? -value : value;
}

bool SameText(const QString& a, const QString& b) { return a.compare(b, Qt::CaseInsensitive) == 0; }

BoxList* LayerBoxesOf(const DiagramModel* layer) { return layer ? layer->GetBoxList() : nullptr; }

}  // namespace

void LayerInfo::Set(DiagramModel* model) {
  layer = model;
  name = model ? model->GetName() : QString();
  description = model ? model->GetDescription() : QString();
  reference = model ? model->GetReference() : QString();
}

// Moves one record and shifts those between by one place. With A, B, C, D, a move from 0 to 2
// gives B, C, A, D, and a move from 3 to 1 gives A, D, B, C. An index outside the array changes
// nothing.
void MoveLayerInfo(std::vector<LayerInfo>& records, int from, int to) {
  const int count = static_cast<int>(records.size());
  if (from < 0 || from >= count || to < 0 || to >= count || from == to) return;
  const auto first = records.begin();
  if (from < to)
    std::rotate(first + from, first + from + 1, first + to + 1);
  else
    std::rotate(first + to, first + from, first + from + 1);
}

// Compares each record with the layer at the same index of its list, so the records are expected
// to cover the list from its start. Records without a layer, or whose layer is in no list, are
// skipped.
bool IsLayerOrderChanged(const std::vector<LayerInfo>& records) {
  for (std::size_t i = 0; i < records.size(); ++i) {
    const DiagramModel* layer = records[i].layer;
    const LayerList* list = layer ? layer->GetLayerList() : nullptr;
    if (!list) continue;
    if (list->GetAt(static_cast<int>(i)) != layer) return true;
  }
  return false;
}

void ApplyLayerInfoTexts(const std::vector<LayerInfo>& records) {
  for (const LayerInfo& record : records) {
    if (!record.layer) continue;
    record.layer->SetName(record.name.trimmed());
    record.layer->SetDescription(record.description.trimmed());
    record.layer->SetReference(record.reference.trimmed());
  }
}

void CopyLayerInfoArray(std::vector<LayerInfo>& to, const std::vector<LayerInfo>& from) {
  // Arrays of different length are not copied; the target then keeps its old records.
  if (to.size() != from.size()) return;
  to = from;
}

// The next layer is read from the current one after fn returns, so fn must not delete or unlink
// the layer it is given.
template <typename Fn>
void LayerList::ForEachLayer(Fn fn) const {
  for (ListElement* e = GetFirst(); e; e = e->GetNext()) fn(static_cast<DiagramModel*>(e));
}

LayerList::LayerList() { m_analysisData.SetLayerList(this); }

LayerList::~LayerList() {
  // The layers go while the document's records they refer to still stand.
  m_pageLayout.SetLayer(nullptr);
  m_remembered = nullptr;
  RemoveAll();
}

DiagramModel* LayerList::AddLayer() {
  auto* layer = new DiagramModel;
  Add(layer);
  layer->SetLayerList(this);
  layer->SetAnalysisData(&m_analysisData);
  // A new layer takes over the path display that SetAnalyzerMode last set on the others.
  layer->GetDisplayOptions().pathDisplay = m_analyzerMode != 0;
  // The number comes from a running counter, not from the count of layers; RenumberReferences
  // starts the counter again.
  ++m_lastLayerNumber;
  layer->SetReference(NumberText(m_lastLayerNumber));
  RenumberObjects();
  layer->SetScriptText(LoadResourceString(kNewLayerScriptId));
  layer->SetName(LoadResourceString(kLayerNamePrefixId) + NumberText(m_lastLayerNumber));
  // The new layer becomes the current one.
  Find(layer);
  return layer;
}

void LayerList::SetAnalyzerMode(int mode) {
  m_analyzerMode = mode;
  for (int i = 0; i < GetLayerCount(); ++i) {
    if (DiagramModel* layer = GetAt(i)) layer->GetDisplayOptions().pathDisplay = mode != 0;
  }
}

// Walks from the first layer without moving the current one; an index past the end gives null.
DiagramModel* LayerList::GetAt(int index) const {
  if (index < 0) return nullptr;
  ListElement* e = GetFirst();
  for (int i = 0; e && i < index; ++i) e = e->GetNext();
  return static_cast<DiagramModel*>(e);
}

// SetPosition moves the current layer, so the old one is saved first and put back afterwards.
DiagramModel* LayerList::GetAtIndex(int index) {
  ListElement* saved = GetCurrent();
  ListElement* found = index < 0 ? nullptr : SetPosition(index);
  Find(saved);
  return static_cast<DiagramModel*>(found);
}

Box* LayerList::GetBoxAt(int boxIndex, int layerIndex) const {
  BoxList* boxes = LayerBoxesOf(GetAt(layerIndex));
  if (!boxes || boxIndex < 0) return nullptr;
  auto* box = static_cast<Box*>(boxes->SetPosition(boxIndex));
  return box;
}

// Only addresses are compared and the box is never read, so the question may also be asked about a
// pointer whose box may be gone.
bool LayerList::HoldsBox(const Box* box) const {
  if (!box) return false;
  for (int i = 0; i < GetLayerCount(); ++i) {
    BoxList* boxes = LayerBoxesOf(GetAt(i));
    if (!boxes) continue;
    const std::vector<Box*> all = boxes->GetBoxes();
    if (std::find(all.begin(), all.end(), box) != all.end()) return true;
  }
  return false;
}

void LayerList::RebuildAllBoxTables() {
  for (int i = 0; i < GetLayerCount(); ++i)
    if (BoxList* boxes = LayerBoxesOf(GetAt(i))) boxes->ResetVariations();
}

void LayerList::ApplyVariations() {
  for (int i = 0; i < GetLayerCount(); ++i)
    if (BoxList* boxes = LayerBoxesOf(GetAt(i))) boxes->ApplyVariations();
}

DiagramModel* LayerList::GetCurrentLayer() const { return static_cast<DiagramModel*>(GetCurrent()); }

// An index outside the list selects the first layer.
void LayerList::SetCurrentIndex(int index) {
  DiagramModel* layer = GetAt(index);
  Find(layer ? layer : GetFirst());
}

// Remembers the current layer for a later RestoreCurrent. There is one such memory, so a second
// call replaces the first.
DiagramModel* LayerList::UpdateCurrent() {
  m_remembered = GetCurrentLayer();
  return m_remembered;
}

void LayerList::RestoreCurrent() {
  // A remembered layer that was deleted since is looked for, not asked.
  Find(PositionOf(m_remembered) >= 0 ? m_remembered : GetFirst());
}

// Compares addresses without reading the layer, which lets RestoreCurrent pass a pointer to a
// layer deleted in the meantime.
int LayerList::PositionOf(const DiagramModel* layer) const {
  int position = 0;
  for (ListElement* e = GetFirst(); e; e = e->GetNext(), ++position) {
    if (e == layer) return position;
  }
  return -1;
}

void LayerList::GetLayerNames(QStringList& names) const {
  ForEachLayer([&names](DiagramModel* layer) { names.append(layer->GetName()); });
}

void LayerList::CollectLayerInfo(std::vector<LayerInfo>& records, int mode) const {
  records.clear();
  ForEachLayer([&](DiagramModel* layer) {
    // Mode 1 keeps only the layers imported for selection; the positions of the records then no
    // longer match those of the list.
    if (mode == 1 && layer->GetImportedForSelection() != 1) return;
    LayerInfo record;
    record.Set(layer);
    records.push_back(record);
  });
}

// Puts the layers into the order of the records. With layers A, B, C, D and records C, A, C the
// result is C, A, B, D: the repeated C is ignored, and B and D follow in their old order.
void LayerList::ApplyLayerOrder(const std::vector<LayerInfo>& records) {
  ListElement* current = GetCurrent();
  // Only layers of this list are put back, each once; the others keep their
  // place after them rather than being lost.
  std::vector<DiagramModel*> order;
  std::set<const DiagramModel*> taken;
  for (const LayerInfo& record : records) {
    if (record.layer && record.layer->GetOwner() == this && taken.insert(record.layer).second)
      order.push_back(record.layer);
  }
  ForEachLayer([&](DiagramModel* layer) {
    if (taken.insert(layer).second) order.push_back(layer);
  });
  // Between the two loops the layers are in no list and only the local array holds them, so
  // nothing may leave the function here.
  for (DiagramModel* layer : order) ObjectListBase::Unlink(layer);
  for (DiagramModel* layer : order) Add(layer);
  RenumberObjects();
  Find(current);
}

// A text that starts with a positive number is taken as a position counted from 1, so "2" and "2
// Sales" both give the layer at index 1. Other texts, "0" among them, must equal a layer's name
// exactly, including case.
DiagramModel* LayerList::FindByName(const QString& text) const {
  if (text.isEmpty()) return nullptr;
  const qint64 n = LeadingNumber(text) - 1;
  if (n >= 0) return n > std::numeric_limits<int>::max() ? nullptr : GetAt(static_cast<int>(n));
  DiagramModel* found = nullptr;
  ForEachLayer([&](DiagramModel* layer) {
    if (!found && layer->GetName() == text) found = layer;
  });
  return found;
}

// Ignores case and takes the first layer in list order that matches by either text, so an earlier
// layer's reference wins over a later layer's name.
DiagramModel* LayerList::FindByNameOrReference(const QString& text) const {
  if (text.isEmpty()) return nullptr;
  DiagramModel* found = nullptr;
  ForEachLayer([&](DiagramModel* layer) {
    if (!found && (SameText(layer->GetName(), text) || SameText(layer->GetReference(), text))) found = layer;
  });
  return found;
}

// Counts from 1, so that 0 can mean that no layer matches.
int LayerList::IndexOfNameOrReference(const QString& text) const {
  const DiagramModel* layer = FindByNameOrReference(text);
  return layer ? PositionOf(layer) + 1 : 0;
}

void LayerList::RenumberReferences() {
  m_lastLayerNumber = 0;
  ForEachLayer([this](DiagramModel* layer) { layer->SetReference(NumberText(++m_lastLayerNumber)); });
}

void LayerList::SetPageSizeAll(int width, int height) {
  ForEachLayer([=](DiagramModel* layer) { layer->GetPageGrid().SetPageSize(width, height); });
}

// The two sizes may come in either order. For 850 and 1100, an upright page becomes 850 wide and
// 1100 high, a wide one 1100 by 850; a square page counts as upright.
void LayerList::SetPageSizeKeepingOrientation(int a, int b) {
  const int larger = std::max(a, b);
  const int smaller = std::min(a, b);
  ForEachLayer([=](DiagramModel* layer) {
    PageGrid& grid = layer->GetPageGrid();
    const Size page = grid.GetPageSizeAsSize();
    if (page.cy >= page.cx)
      grid.SetPageSize(smaller, larger);
    else
      grid.SetPageSize(larger, smaller);
  });
}

void LayerList::CollectLinkLabels(QStringList& labels, int which) const {
  ForEachLayer([&](DiagramModel* layer) {
    BoxList* boxes = LayerBoxesOf(layer);
    if (!boxes) return;
    // Each label is followed by the layer's reference and name: label "A" in layer "Sales" with
    // reference 2 becomes "A:2:Sales".
    const QString prefix = layer->GetReference() + u':' + layer->GetName();
    const LinkArray& links = which ? boxes->GetLinkToEntries() : boxes->GetLinkLabels();
    for (const LinkEntry& entry : links.Entries()) labels.append(entry.m_label + u':' + prefix);
  });
}

// --- Layer numbers.

void LayerList::ComputeLayerNumber(DiagramModel& layer) {
  // Looks through the other layers in list order for a LinkTo entry that names this layer, by name
  // or reference, and whose label this layer carries for itself as a whole. The first such entry
  // decides the number and ends the search; without one the settings stay as RebuildLayerNumbers
  // cleared them.
  BoxNumberingSettings& settings = layer.GetProperties().boxNumbering;
  BoxList* own = LayerBoxesOf(&layer);
  if (!own) return;
  int position = -1;
  for (ListElement* e = GetFirst(); e; e = e->GetNext()) {
    ++position;
    auto* other = static_cast<DiagramModel*>(e);
    if (other == &layer) continue;
    BoxList* boxes = LayerBoxesOf(other);
    if (!boxes) continue;
    // Nothing here may rebuild the box index, which would empty the links.
    const int boxCount = boxes->CountObjects();
    for (const LinkEntry& entry : boxes->GetLinkToEntries().Entries()) {
      if (!SameText(entry.m_layer, layer.GetName()) && !SameText(entry.m_layer, layer.GetReference())) continue;
      if (!own->GetLinkLabels().Contains(kLayerLevelPosition, entry.m_label)) continue;
      const BoxNumberingSettings& linking = other->GetProperties().boxNumbering;
      QString chosen;
      if (entry.m_position >= 0 && entry.m_position < boxCount) {
        const int n = entry.m_position + 1;
        const QString letters = linking.ToLetters(n);
        if (letters.isEmpty()) {
          // For the box at position 4 of the second layer, named "Sales", n is 5 and the forms are
          // "5.", "2-5." and "Sales-5.". Where the linking layer numbers by letters, the letters
          // take the place of the 5.
          settings.numberForms = {QStringLiteral("%1.").arg(n), QStringLiteral("%1-%2.").arg(position + 1).arg(n),
                                  QStringLiteral("%1-%2.").arg(other->GetName()).arg(n)};
        } else {
          settings.numberForms = {QStringLiteral("%1.").arg(letters),
                                  QStringLiteral("%1-%2.").arg(position + 1).arg(letters),
                                  QStringLiteral("%1-%2.").arg(other->GetName(), letters)};
        }
        // The stored form is used as an array index, so it is first brought into the valid range.
        const int form = std::clamp<int>(settings.numberForm, 0, BoxNumberingSettings::kNumberFormCount - 1);
        chosen = settings.numberForms[static_cast<std::size_t>(form)];
      } else {
        // A link to the layer as a whole: its name whatever the form, and
        // every form the same, so that number paths agree with the text.
        chosen = other->GetName() + u'.';
        settings.numberForms.fill(chosen);
      }
      settings.immediateWbsPrefix = chosen;
      // Counted from 0, as GetAt expects it when GetNumberPath climbs to the linking layer.
      settings.linkNumber = position;
      return;
    }
  }
}

// Two passes are needed: a number path reads the forms and link numbers of other layers, which may
// stand later in the list, so they must all be computed before the first path is built.
void LayerList::RebuildLayerNumbers() {
  ForEachLayer([this](DiagramModel* layer) {
    BoxNumberingSettings& settings = layer->GetProperties().boxNumbering;
    settings.immediateWbsPrefix.clear();
    settings.linkNumber = -1;
    BoxList* boxes = LayerBoxesOf(layer);
    if (boxes && !boxes->GetLinkLabels().GetLabel(kLayerLevelPosition).isEmpty()) ComputeLayerNumber(*layer);
  });
  ForEachLayer([](DiagramModel* layer) {
    BoxNumberingSettings& settings = layer->GetProperties().boxNumbering;
    settings.fullWbsPrefix.clear();
    if (settings.fullPath == 0 || settings.immediateWbsPrefix.isEmpty() || settings.linkNumber < 0) return;
    // The marker stands in the prefix while this layer's path is being built. GetNumberPath stops
    // when a link leads back to a layer that carries it; the next line then replaces it with the
    // finished path.
    settings.fullWbsPrefix = kNumberPathMarker;
    settings.fullWbsPrefix = layer->GetNumberPath(settings.numberForm);
  });
}

QString DiagramModel::GetNumberPath(int type) const {
  const LayerList* list = GetLayerList();
  if (!list) return {};
  const int form = std::clamp(type, 0, BoxNumberingSettings::kNumberFormCount - 1);
  // From this layer up the chain of linking layers, each met once; the
  // forms are joined from the top of the chain down.
  QString path;
  std::set<const DiagramModel*> met;
  const DiagramModel* layer = this;
  // The set ends the climb when layers link to each other in a circle.
  while (layer && met.insert(layer).second) {
    const BoxNumberingSettings& settings = layer->GetProperties().boxNumbering;
    if (settings.immediateWbsPrefix.isEmpty() || settings.linkNumber < 0) break;
    // Each form goes in front of those found so far. If box 2 of the top layer links to layer B
    // and box 3 of B links to this layer, form 0 gives "3." first and then "2.3.".
    path = settings.numberForms[static_cast<std::size_t>(form)] + path;
    const DiagramModel* linking = list->GetAt(settings.linkNumber);
    if (!linking || linking->GetProperties().boxNumbering.fullWbsPrefix == LayerList::kNumberPathMarker) break;
    layer = linking;
  }
  return path;
}

// --- Data fields.

void LayerList::MergeImportedDataFields() {
  // Brings all layers to a common set of data fields. The first layer with an import marker
  // supplies the start of the list, and fields that only unmarked layers have are added after it.
  // Marked layers then get the fields they lack, while unmarked layers take over the whole list
  // and have their box values rearranged to match. Without a marked layer nothing changes.
  DiagramModel* first = nullptr;
  ForEachLayer([&first](DiagramModel* layer) {
    if (!first && layer->GetImportMarker()) first = layer;
  });
  if (!first) return;

  DataFieldList work;
  work.CopyFrom(first->GetDataFields());
  work.SetMarkAll(0);
  bool added = false;
  ForEachLayer([&](DiagramModel* layer) {
    if (layer->GetImportMarker()) return;
    for (const DataField* f = layer->GetDataFields().GetFirstField(); f; f = DataFieldList::GetNextField(f)) {
      // Fields are matched by name, and the first one found stays: Cost and Hours joined with
      // Hours and Owner give Cost, Hours, Owner.
      if (work.IndexOfName(f->GetName()) >= 0) continue;
      auto copy = std::make_unique<DataField>(*f);
      copy->SetMark(1);
      work.AddField(std::move(copy));
      added = true;
    }
  });

  QList<ValueText> workValues;
  work.GetValueArray(workValues);
  ForEachLayer([&](DiagramModel* layer) {
    DataFieldList& fields = layer->GetDataFields();
    BoxList* boxes = LayerBoxesOf(layer);
    if (layer->GetImportMarker()) {
      if (!added) return;
      // Each field the layer lacks is appended, and each box gets its
      // initial value at the same place.
      QList<ValueText> values;
      for (const DataField* f = work.GetFirstField(); f; f = DataFieldList::GetNextField(f)) {
        if (fields.IndexOfName(f->GetName()) >= 0) continue;
        fields.AddField(std::make_unique<DataField>(*f));
        // Collected in the same order as the fields are appended, so that field and value
        // positions in the boxes keep matching.
        values.append(ValueText(f->GetValue(), f->GetTextValue()));
      }
      fields.SetMarkAll(0);
      fields.RenumberObjects();
      if (boxes) boxes->AddValuesToAllBoxes(values);
      return;
    }
    QList<int> map;
    // The map is built from the layer's old fields, so it has to come before they are removed;
    // without it the old box values could not be assigned to their new places.
    fields.BuildIndexMap(work, map);
    fields.RemoveAll();
    fields.CopyFrom(work);
    fields.SetMarkAll(0);
    if (workValues.isEmpty() || !boxes) return;
    for (Box* box : boxes->GetBoxes()) box->GetDataValues().ReplaceAll(workValues, map);
  });
}

void LayerList::UpdateDataFields(const DataFieldList& edited) {
  ForEachLayer([&edited](DiagramModel* layer) { layer->MergeDataFields(edited); });
  // Runs once, after every layer has its merged fields.
  m_analysisData.RemapTotals();
}

void LayerList::PrepareWrite() {
  PictureList& shapes = UserShapePictures();
  shapes.RenumberObjects();
  // The marks are cleared before the layers set theirs; clearing them later would wipe out what
  // the boxes have marked.
  shapes.SetMarkAll(0);
  ForEachLayer([](DiagramModel* layer) {
    if (BoxList* boxes = LayerBoxesOf(layer)) boxes->MarkUsedUserShapes();
  });
}

void LayerList::FinishRead() {
  ForEachLayer([](DiagramModel* layer) {
    if (BoxList* boxes = LayerBoxesOf(layer)) boxes->RemapUserShapes();
  });
  // The id map may go only after the boxes of every layer have been remapped.
  UserShapePictures().ClearIdMap();
  GetShapeLibrary().RebuildUserGroup();
  // Paths name their boxes by layer and box numbers, good once every layer
  // is read.
  m_analysisData.ResolveAfterLoad();
}

void LayerList::RebuildBoxIndexes() {
  ForEachLayer([](DiagramModel* layer) {
    if (BoxList* boxes = LayerBoxesOf(layer)) boxes->RebuildIndex(0);
  });
}

void LayerList::ClearAllBoxMarks() {
  ForEachLayer([](DiagramModel* layer) {
    if (BoxList* boxes = LayerBoxesOf(layer)) boxes->SetMarkAll(0);
  });
}

void LayerList::SetWorkSpreadsheet(QByteArray block, int size) {
  m_workSpreadsheet = std::move(block);
  // The size is kept as the caller gives it and is not checked against the block's length.
  m_workSpreadsheetSize = size;
}

void LayerList::FreeWorkSpreadsheetBlock() {
  m_workSpreadsheet.clear();
  m_workSpreadsheetSize = 0;
}

}  // namespace vorrel
