#pragma once

// The sections a document is opened and saved with: every section of a
// layer, and the reader of the layers of previous versions.

namespace vorrel {

class SectionRegistry;

// The registry with every section this program reads and writes.
const SectionRegistry& GetStandardSections();
// Registers those sections; GetStandardSections is a registry filled by it.
void RegisterStandardSections(SectionRegistry& registry);

}  // namespace vorrel
