/*
 * Fills a section registry with the layer sections and a reader for previous-version layers. That
 * reader keeps a reference to the same registry and passes it on, so the registry must outlive it.
 */
#include "engine/document/document_sections.h"

#include "engine/document/previous_version_reader.h"
#include "engine/model/section_codecs.h"
#include "engine/model/section_registry.h"

namespace vorrel {

void RegisterStandardSections(SectionRegistry& registry) {
  RegisterLayerSections(registry);
  registry.SetPreviousVersionReader(
      [&registry](Archive& ar, const FileSectionDirectory& directory, LayerContext& layer) {
        return ReadPreviousVersion(ar, &directory, layer, registry);
      });
}

const SectionRegistry& GetStandardSections() { return GetFilledRegistry<RegisterStandardSections>(); }

}  // namespace vorrel
