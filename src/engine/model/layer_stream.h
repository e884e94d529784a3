#pragma once

// One layer of the document stream: its section directory, then its
// sections in a fixed order, each through the registry.

#include <QtGlobal>

namespace vorrel {

class Archive;
class SectionRegistry;
struct LayerContext;

// The oldest version the layer reader reads itself; older layers go to the
// previous-version reader.
inline constexpr int kFirstCurrentFormatVersion = 6290;
// The analyzer section is read from this version on.
inline constexpr int kFirstAnalyzerVersion = 6303;

enum class LayerReadResult {
  kLastLayer,      // read; no layer follows
  kMoreLayers,     // read; another layer follows
  kPreviousVersionRead,  // read by the previous-version reader; nothing follows
  kNewerVersion,   // written by a newer program: nothing read
  kNoPreviousVersionReader,  // a previous-version layer that no reader reads
};

// The position the writer gives a section among those of a layer; entries
// it never writes come after all others.
int GetSectionWriteRank(int entry);

// Writes the layer at the archive's position at the current version; the
// layer gets writer kind 1. Sections with a registered writer and something
// to store are written, else the kept bytes of the section, if any.
void WriteLayer(Archive& ar, LayerContext& layer, const SectionRegistry& registry, bool hasSuccessor);

// Reads the layer whose directory starts at the archive's position and
// leaves the archive at the layer's end. A present section without a reader
// (or whose prerequisites were kept unread) is kept with the layer. Throws
// ArchiveError for a damaged directory or section.
LayerReadResult ReadLayer(Archive& ar, LayerContext& layer, const SectionRegistry& registry);

}  // namespace vorrel
