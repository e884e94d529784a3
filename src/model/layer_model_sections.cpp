// The sections of a layer's own records: its properties and its title box.

#include "model/diagram_model.h"
#include "model/model_properties.h"
#include "model/section_codecs.h"
#include "model/section_registry.h"
#include "model/title_box_collection.h"
#include "platform/archive.h"
#include "platform/section_directory.h"

namespace vorrel {

namespace {

class LayerPropertiesSection : public SectionCodec {
 public:
  // The properties count as content even when they all hold their defaults.
  bool HasContent(const LayerContext&) const override { return true; }
  void Write(Archive& ar, LayerContext& layer) const override { ar << layer.model.GetProperties(); }
  void Read(Archive& ar, LayerContext& layer) const override {
    ar >> layer.model.GetProperties();
    // Has to follow the read, since it works from the properties just loaded.
    layer.model.ApplyExtrasToDisplay();
  }
};

class TitleBoxSection : public SectionCodec {
 public:
  // Both a layer without a collection and one whose collection is empty have nothing to store.
  bool HasContent(const LayerContext& layer) const override {
    const TitleBoxCollection* titles = layer.model.GetTitleBoxes();
    return titles && titles->GetFirst();
  }
  // Needs a layer with a title box collection, the condition HasContent tests first.
  void Write(Archive& ar, LayerContext& layer) const override { ar << *layer.model.GetTitleBoxes(); }
  void Read(Archive& ar, LayerContext& layer) const override {
    // Without a collection nothing is taken from the archive, which stays at the start of the
    // section's data.
    if (TitleBoxCollection* titles = layer.model.GetTitleBoxes()) ar >> *titles;
  }
};

}  // namespace

// The registry takes ownership of both codecs.
void RegisterLayerModelSections(SectionRegistry& registry) {
  registry.Register(kLayerPropertiesSection, std::make_unique<LayerPropertiesSection>());
  registry.Register(kTitleBoxSection, std::make_unique<TitleBoxSection>());
}

}  // namespace vorrel
