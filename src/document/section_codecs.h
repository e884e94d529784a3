#pragma once

// The groups of section readers and writers that RegisterStandardSections
// puts together.

namespace vorrel {

class SectionRegistry;

// Boxes, lines, pictures, data fields, statements and field captions.
void RegisterLayerObjectSections(SectionRegistry& registry);
// Document properties, custom colours and user shapes, which the first
// layer carries for the whole document.
void RegisterDocumentRecordSections(SectionRegistry& registry);

}  // namespace vorrel
