// The records of the whole document that the first layer carries: its
// properties, the custom colours of the palette and the user-defined
// shapes in use.

#include "engine/model/diagram_model.h"
#include "engine/model/document_properties.h"
#include "engine/model/layer_list.h"
#include "engine/model/object_colors.h"
#include "engine/model/picture_list.h"
#include "engine/model/section_codecs.h"
#include "engine/model/section_registry.h"
#include "engine/platform/archive.h"
#include "engine/platform/section_directory.h"
#include "engine/util/palette.h"

namespace vorrel {

namespace {

constexpr qint64 kCustomColourBytes = kCustomColorCount * 4;

class DocumentPropertiesSection : public SectionCodec {
 public:
  bool HasContent(const LayerContext&) const override { return true; }
  void Write(Archive& ar, LayerContext& layer) const override {
    WriteDocumentProperties(ar, layer.document.GetDocumentProperties());
  }
  void Read(Archive& ar, LayerContext& layer) const override {
    ReadDocumentProperties(ar, layer.document.GetDocumentProperties());
  }
};

// The palette belongs to the program: the colours are taken over once the
// whole document was read.
class CustomColourSection : public SectionCodec {
 public:
  bool HasContent(const LayerContext&) const override { return true; }
  void Write(Archive& ar, LayerContext&) const override { WriteCustomColours(ar); }
  void Read(Archive& ar, LayerContext& layer) const override {
    const QByteArray colours = ar.ReadBytes(kCustomColourBytes);
    if (layer.reading) layer.reading->customColours = colours;
  }
};

// The shared user-shape library, marked by LayerList::PrepareWrite and
// renumbered before the layers are written. Like the colours, the shapes are
// taken over once the whole document was read; here they are only checked.
class UserShapeSection : public SectionCodec {
 public:
  bool HasContent(const LayerContext&) const override { return !UserShapePictures().GetIdMap().empty(); }
  void Write(Archive& ar, LayerContext&) const override { UserShapePictures().Write(ar); }
  void Read(Archive& ar, LayerContext& layer) const override {
    const qint64 start = ar.GetPosition();
    PictureList check;
    check.Read(ar);
    if (layer.reading) layer.reading->userShapes = ar.Data().mid(start, ar.GetPosition() - start);
  }
};

}  // namespace

void RegisterDocumentRecordSections(SectionRegistry& registry) {
  registry.Register(kDocumentPropertiesSection, std::make_unique<DocumentPropertiesSection>());
  registry.Register(kCustomColourSection, std::make_unique<CustomColourSection>());
  registry.Register(kUserShapeSection, std::make_unique<UserShapeSection>());
}

}  // namespace vorrel
