#pragma once

// The readers and writers of every section of a layer in its current form,
// in groups, and the registry that holds them all.

namespace vorrel {

class SectionRegistry;

// Every section of a layer and the document records of the first layer;
// reading a layer of a previous version is the document's (see
// document/document_sections.h).
void RegisterLayerSections(SectionRegistry& registry);
// A registry filled by RegisterLayerSections: what an undo step needs to
// keep a whole layer in its document form.
const SectionRegistry& GetLayerSections();

// Boxes, lines, pictures, data fields, statements and field captions.
void RegisterLayerObjectSections(SectionRegistry& registry);
// Document properties, custom colours and user shapes, which the first
// layer carries for the whole document.
void RegisterDocumentRecordSections(SectionRegistry& registry);
// The layer's properties (11) and title box (5).
void RegisterLayerModelSections(SectionRegistry& registry);

}  // namespace vorrel
