#include "engine/model/layer_stream.h"

#include "engine/model/diagram_model.h"
#include "engine/model/object_list.h"
#include "engine/model/section_registry.h"
#include "engine/platform/archive.h"
#include "engine/platform/file_version.h"
#include "engine/platform/section_directory.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <set>

namespace vorrel {

namespace {

// The sections of a layer in the order they are written and read. Some
// are written for the first layer only but read wherever they stand.
struct SectionStep {
  int entry;
  bool writtenForFirstLayerOnly;
  bool readFromFirstLayerOnly;
  int fromVersion;  // read from this version on
};

constexpr SectionStep kSectionOrder[] = {
    {kTitleBoxSection, false, false, 0},
    {kBoxSection, false, false, 0},
    {kConnectorLineSection, false, false, 0},
    {kGotoLineSection, false, false, 0},
    {kScriptTextSection, false, false, 0},
    {kScriptRichTextSection, false, false, 0},
    {kDataFieldSection, false, false, 0},
    {kFreeShapeSection, false, false, 0},
    {kFreeLineSection, false, false, 0},
    {kPictureSection, false, false, 0},
    {kStatementSection, false, false, 0},
    {kDeploymentTableSection, false, false, 0},
    {kQuerySection, false, false, 0},
    {kFontTableSection, false, false, 0},
    {kPageGridSection, false, false, 0},
    {kPageLayoutSection, true, true, 0},
    {kCustomColourSection, true, true, 0},
    {kUserShapeSection, true, true, 0},
    {kAnalyzerSection, true, true, kFirstAnalyzerVersion},
    {kLayerPropertiesSection, false, false, 0},
    {kLayerStringsSection, false, false, 0},
    {kViewValuesSection, true, false, 0},
    {kDocumentPropertiesSection, true, false, 0},
    {kWorkSpreadsheetSection, true, true, 0},
    {kFieldCaptionSection, false, false, 0},
};

qint32 StreamPosition(const Archive& ar) {
  const qint64 position = ar.GetPosition();
  if (position > std::numeric_limits<qint32>::max()) throw ArchiveError("document too large for its directory");
  return static_cast<qint32>(position);
}

}  // namespace

int GetSectionWriteRank(int entry) {
  for (std::size_t i = 0; i < std::size(kSectionOrder); ++i) {
    if (kSectionOrder[i].entry == entry) return static_cast<int>(i);
  }
  return static_cast<int>(std::size(kSectionOrder)) + entry;
}

void WriteLayer(Archive& ar, LayerContext& layer, const SectionRegistry& registry, bool hasSuccessor) {
  DiagramModel& model = layer.model;
  const qint32 start = StreamPosition(ar);
  FileSectionDirectory directory;
  SetFileVersion(kCurrentFileVersion);
  directory.Set(kVersionEntry, kCurrentFileVersion);
  model.SetWriterKind(layer.writerKind);
  directory.Set(kWriterKindEntry, layer.writerKind);
  directory.Write(ar);

  for (const SectionStep& step : kSectionOrder) {
    const KeptSection* kept = model.FindKeptSection(step.entry);
    const SectionCodec* codec = registry.Find(step.entry);
    const bool written = codec && (!step.writtenForFirstLayerOnly || layer.firstLayer) && codec->HasContent(layer);
    if (written) {
      directory.Set(step.entry, StreamPosition(ar));
      codec->Write(ar, layer);
    } else if (kept) {
      directory.Set(step.entry, StreamPosition(ar));
      ar.WriteBytes(kept->bytes);
    }
    // Later sections name boxes by their list positions.
    if (step.entry == kBoxSection) {
      if (ObjectList* boxes = model.GetObjectList(DiagramModel::kBoxListSlot)) boxes->RenumberObjects();
    }
  }

  directory.Set(kNextLayerEntry, hasSuccessor ? kAnotherLayerFollows : kLastLayer);
  const qint32 end = StreamPosition(ar);
  directory.Set(kLayerEndEntry, end);
  // The directory goes back over its first form at the layer's start,
  // which a stream on its way to a file may have handed on already.
  Archive filled;
  directory.Write(filled);
  ar.WriteAt(start, filled.Data());
}

LayerReadResult ReadLayer(Archive& ar, LayerContext& layer, const SectionRegistry& registry) {
  DiagramModel& model = layer.model;
  const qint64 start = ar.GetPosition();
  FileSectionDirectory directory;
  directory.Read(ar);
  const int version = directory.GetVersion();
  SetFileVersion(version);
  model.SetWriterKind(directory.GetWriterKind());
  if (version > kCurrentFileVersion) {
    // Any bytes give some version; only a directory whose layer ends inside
    // the stream, after the directory, is a layer of a newer program.
    const qint64 end = directory.GetLayerEnd();
    if (end < start + kDirectorySize || end > ar.GetLength()) throw ArchiveError("no layer directory");
    return LayerReadResult::kNewerVersion;
  }
  if (version < kFirstCurrentFormatVersion) {
    // Any bytes give some version, half of them one below the current
    // format: only a directory that places its sections in the stream is a
    // layer of an older program; other bytes are no document at all.
    if (version <= 0 || !directory.PlacesSectionsWithin(start, ar.GetLength())) throw ArchiveError("no layer directory");
    const SectionRegistry::PreviousVersionReader& reader = registry.GetPreviousVersionReader();
    if (!reader || !reader(ar, directory, layer)) return LayerReadResult::kNoPreviousVersionReader;
    return LayerReadResult::kPreviousVersionRead;
  }

  // An empty script is not written: a layer stored without one has none,
  // not the script a new layer starts with, which would rebuild its boxes
  // away on the first refresh.
  model.SetScriptText(QString());
  const std::vector<SectionSpan> spans = directory.GetSectionSpans(start, ar.GetLength(), GetSectionWriteRank);
  std::set<int> keptUnread;
  for (const SectionStep& step : kSectionOrder) {
    if (!directory.IsPresent(step.entry)) continue;
    if (step.readFromFirstLayerOnly && !layer.firstLayer) continue;
    if (version < step.fromVersion) continue;
    const auto span =
        std::find_if(spans.begin(), spans.end(), [&step](const SectionSpan& s) { return s.entry == step.entry; });
    const QByteArray bytes = ar.Data().mid(span->start, span->Size());
    const SectionCodec* codec = registry.Find(step.entry);
    bool readable = codec != nullptr;
    if (codec) {
      for (int prerequisite : codec->GetPrerequisites()) readable = readable && !keptUnread.contains(prerequisite);
    }
    if (!readable) {
      keptUnread.insert(step.entry);
      model.KeepSection({step.entry, version, bytes});
      continue;
    }
    Archive section(bytes);
    codec->Read(section, layer);
  }
  ar.Seek(directory.GetLayerEnd());
  // The connector lines keep the routes they were stored with: the view
  // draws them as read, and the next layout routes them again anyway.
  return directory.HasNextLayer() ? LayerReadResult::kMoreLayers : LayerReadResult::kLastLayer;
}

}  // namespace vorrel
