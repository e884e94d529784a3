// The sections of a layer that this program reads and writes so far: the
// layer's own values here, its objects and records through the groups of
// section_codecs.h. Readers of sections still missing register here as
// they come; until then their bytes are kept.

#include "engine/model/section_codecs.h"

#include "engine/model/analysis_data.h"
#include "engine/model/deployment_table_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"
#include "engine/model/section_registry.h"
#include "engine/model/stored_query.h"
#include "engine/platform/archive.h"
#include "engine/platform/archive_string.h"
#include "engine/platform/build_variant.h"
#include "engine/platform/file_version.h"
#include "engine/platform/section_directory.h"

namespace vorrel {

namespace {

// View values: the last layer number from 6317 on, the zoom from 6329 on.
constexpr int kFirstLastLayerNumberVersion = 6317;
constexpr int kFirstSplitVersion = 6329;
// Layer strings: the reference from 6317 on.
constexpr int kFirstReferenceVersion = 6317;

class PageGridSection : public SectionCodec {
 public:
  bool HasContent(const LayerContext&) const override { return true; }
  void Write(Archive& ar, LayerContext& layer) const override { layer.model.GetPageGrid().Store(ar); }
  void Read(Archive& ar, LayerContext& layer) const override { layer.model.GetPageGrid().Load(ar); }
};

class FontTableSection : public SectionCodec {
 public:
  bool HasContent(const LayerContext&) const override { return true; }
  void Write(Archive& ar, LayerContext& layer) const override { layer.model.GetFontTable().Write(ar); }
  void Read(Archive& ar, LayerContext& layer) const override {
    layer.model.GetFontTable().Read(ar);
    // Tables kept unread still need their turned fonts when they are read.
    if (layer.model.FindKeptSection(kDeploymentTableSection)) return;
    if (DeploymentTableList* tables = layer.model.GetDeploymentTables()) tables->FixUpAfterLoad();
  }
};

class PageLayoutSection : public SectionCodec {
 public:
  bool HasContent(const LayerContext&) const override { return true; }
  void Write(Archive& ar, LayerContext& layer) const override { layer.document.GetPageLayout().Write(ar); }
  void Read(Archive& ar, LayerContext& layer) const override {
    layer.document.GetPageLayout().SetLayer(&layer.model);
    layer.document.GetPageLayout().Read(ar);
  }
  // Fonts of older layouts are entered into the layer's font table.
  std::vector<int> GetPrerequisites() const override { return {kFontTableSection}; }
};

class DeploymentTableSection : public SectionCodec {
 public:
  bool HasContent(const LayerContext& layer) const override {
    const DeploymentTableList* tables = layer.model.GetDeploymentTables();
    return tables && tables->GetFirst();
  }
  void Write(Archive& ar, LayerContext& layer) const override { layer.model.GetDeploymentTables()->Write(ar); }
  void Read(Archive& ar, LayerContext& layer) const override {
    if (DeploymentTableList* tables = layer.model.GetDeploymentTables()) tables->Read(ar);
  }
  // Members are boxes named by their positions in the box section.
  std::vector<int> GetPrerequisites() const override { return {kBoxSection}; }
};

class ViewValuesSection : public SectionCodec {
 public:
  bool HasContent(const LayerContext&) const override { return true; }
  void Write(Archive& ar, LayerContext& layer) const override {
    const LayerList& values = layer.document;
    ar.WriteInt32(values.GetZoomPercent());
    ar.WriteInt32(values.GetNextLabelNumber());
    ar.WriteInt32(values.GetLastLayerNumber());
    ar.WriteFloat(values.GetSplitRatio());
    ar.WriteInt32(values.GetSplitOrientation());
  }
  // The stored layer number counter waits for the end of the read: the
  // layers made while reading count on.
  void Read(Archive& ar, LayerContext& layer) const override {
    LayerList& values = layer.document;
    const int version = GetFileVersion();
    const qint32 zoomPercent = ar.ReadInt32();
    const qint32 nextLabelNumber = ar.ReadInt32();
    const qint32 lastLayerNumber = version >= kFirstLastLayerNumberVersion ? ar.ReadInt32() : 0;
    float splitRatio = values.GetSplitRatio();
    qint32 splitOrientation = values.GetSplitOrientation();
    if (version >= kFirstSplitVersion) {
      splitRatio = ar.ReadFloat();
      splitOrientation = ar.ReadInt32();
    }
    values.SetZoomPercent(zoomPercent);
    values.SetNextLabelNumber(nextLabelNumber);
    values.SetSplitRatio(splitRatio);
    values.SetSplitOrientation(splitOrientation);
    if (layer.reading) layer.reading->storedLastLayerNumber = lastLayerNumber;
  }
};

class ScriptTextSection : public SectionCodec {
 public:
  bool HasContent(const LayerContext& layer) const override { return !layer.model.GetScriptText().isEmpty(); }
  void Write(Archive& ar, LayerContext& layer) const override { WriteArchiveString(ar, layer.model.GetScriptText()); }
  void Read(Archive& ar, LayerContext& layer) const override { layer.model.SetScriptText(ReadArchiveString(ar)); }
};

class ScriptRichTextSection : public SectionCodec {
 public:
  bool HasContent(const LayerContext& layer) const override { return layer.model.GetScriptRichText().Size() > 0; }
  void Write(Archive& ar, LayerContext& layer) const override { layer.model.GetScriptRichText().Write(ar); }
  void Read(Archive& ar, LayerContext& layer) const override { layer.model.GetScriptRichText().Read(ar); }
};

class LayerStringsSection : public SectionCodec {
 public:
  bool HasContent(const LayerContext&) const override { return true; }
  void Write(Archive& ar, LayerContext& layer) const override {
    WriteArchiveString(ar, layer.model.GetName());
    WriteArchiveString(ar, layer.model.GetDescription());
    WriteArchiveString(ar, layer.model.GetReference());
  }
  void Read(Archive& ar, LayerContext& layer) const override {
    layer.model.SetName(ReadArchiveString(ar));
    layer.model.SetDescription(ReadArchiveString(ar));
    if (GetFileVersion() >= kFirstReferenceVersion) layer.model.SetReference(ReadArchiveString(ar));
  }
};

// The block is kept as it lies in memory, behind its own int32 size.
class WorkSpreadsheetSection : public SectionCodec {
 public:
  static constexpr int kSizeField = 4;

  bool HasContent(const LayerContext& layer) const override {
    return layer.document.GetWorkSpreadsheet().size() > kSizeField;
  }
  void Write(Archive& ar, LayerContext& layer) const override {
    const QByteArray& block = layer.document.GetWorkSpreadsheet();
    ar.WriteInt32(static_cast<qint32>(block.size() - kSizeField));
    ar.WriteBytes(block);
  }
  void Read(Archive& ar, LayerContext& layer) const override {
    const qint32 size = ar.ReadInt32();
    layer.document.FreeWorkSpreadsheetBlock();
    if (size <= 0) return;
    layer.document.SetWorkSpreadsheet(ar.ReadBytes(qint64(size) + kSizeField), size);
  }
};

// The viewer keeps no work spreadsheet: it writes none, and one that a file
// holds is passed over (the layer list keeps none).
class SkippedWorkSpreadsheetSection : public SectionCodec {
 public:
  bool HasContent(const LayerContext&) const override { return false; }
  void Write(Archive&, LayerContext&) const override {}
  void Read(Archive&, LayerContext& layer) const override { layer.document.FreeWorkSpreadsheetBlock(); }
};

// The analyzer's paths and groups, in the first layer. A condition alone is
// kept too. The paths become boxes once every layer is read.
class AnalyzerSection : public SectionCodec {
 public:
  bool HasContent(const LayerContext& layer) const override {
    const AnalysisData& data = layer.document.GetAnalysisData();
    return data.GetPathCount() > 0 || !data.GetTerminationCondition().isEmpty();
  }
  void Write(Archive& ar, LayerContext& layer) const override { layer.document.GetAnalysisData().Write(ar); }
  void Read(Archive& ar, LayerContext& layer) const override {
    AnalysisData& data = layer.document.GetAnalysisData();
    data.Clear();
    data.Read(ar);
  }
  // Steps name boxes by their positions in the box sections.
  std::vector<int> GetPrerequisites() const override { return {kBoxSection}; }
};

}  // namespace

// The layer's stored database queries; written only when it holds one.
class QuerySection : public SectionCodec {
 public:
  bool HasContent(const LayerContext& layer) const override { return layer.model.GetQueries().GetCount() > 0; }
  void Write(Archive& ar, LayerContext& layer) const override { ar << layer.model.GetQueries(); }
  void Read(Archive& ar, LayerContext& layer) const override { ar >> layer.model.GetQueries(); }
};

void RegisterLayerSections(SectionRegistry& registry) {
  registry.Register(kQuerySection, std::make_unique<QuerySection>());
  registry.Register(kPageGridSection, std::make_unique<PageGridSection>());
  registry.Register(kFontTableSection, std::make_unique<FontTableSection>());
  registry.Register(kPageLayoutSection, std::make_unique<PageLayoutSection>());
  registry.Register(kDeploymentTableSection, std::make_unique<DeploymentTableSection>());
  registry.Register(kViewValuesSection, std::make_unique<ViewValuesSection>());
  registry.Register(kScriptTextSection, std::make_unique<ScriptTextSection>());
  registry.Register(kScriptRichTextSection, std::make_unique<ScriptRichTextSection>());
  registry.Register(kLayerStringsSection, std::make_unique<LayerStringsSection>());
  if (IsViewerBuild())
    registry.Register(kWorkSpreadsheetSection, std::make_unique<SkippedWorkSpreadsheetSection>());
  else
    registry.Register(kWorkSpreadsheetSection, std::make_unique<WorkSpreadsheetSection>());
  registry.Register(kAnalyzerSection, std::make_unique<AnalyzerSection>());
  RegisterLayerModelSections(registry);
  RegisterLayerObjectSections(registry);
  RegisterDocumentRecordSections(registry);
}

const SectionRegistry& GetLayerSections() { return GetFilledRegistry<RegisterLayerSections>(); }

}  // namespace vorrel
