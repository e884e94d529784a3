// The sections of a layer's own records: its properties and its title box.

#include "engine/model/diagram_model.h"
#include "engine/model/model_properties.h"
#include "engine/model/section_codecs.h"
#include "engine/model/section_registry.h"
#include "engine/model/title_box_collection.h"
#include "engine/platform/archive.h"
#include "engine/platform/section_directory.h"

namespace vorrel {

namespace {

// The properties belong to every layer, so the section always reports content, even when no value
// was ever changed.
class LayerPropertiesSection : public SectionCodec {
 public:
  bool HasContent(const LayerContext&) const override { return true; }
  void Write(Archive& ar, LayerContext& layer) const override { ar << layer.model.GetProperties(); }
  void Read(Archive& ar, LayerContext& layer) const override {
    ar >> layer.model.GetProperties();
    // This has to follow the read, since it works on the properties that have just come in from
    // the archive.
    layer.model.ApplyExtrasToDisplay();
  }
};

class TitleBoxSection : public SectionCodec {
 public:
  // A layer without a title box list and one with an empty list both count as having no content.
  // Write follows the list pointer unchecked, so it may be called only after this has returned
  // true.
  bool HasContent(const LayerContext& layer) const override {
    const TitleBoxCollection* titles = layer.model.GetTitleBoxes();
    return titles && titles->GetFirst();
  }
  void Write(Archive& ar, LayerContext& layer) const override { ar << *layer.model.GetTitleBoxes(); }
  void Read(Archive& ar, LayerContext& layer) const override {
    if (TitleBoxCollection* titles = layer.model.GetTitleBoxes()) ar >> *titles;
  }
};

}  // namespace

// The registry takes over each codec through its unique_ptr and files it under the section's
// number.
void RegisterLayerModelSections(SectionRegistry& registry) {
  registry.Register(kLayerPropertiesSection, std::make_unique<LayerPropertiesSection>());
  registry.Register(kTitleBoxSection, std::make_unique<TitleBoxSection>());
}

}  // namespace vorrel
