#pragma once

// The reader of documents of the previous major version (file versions 6260
// to 6276): one layer whose sections hold packed records of the old form,
// read into the objects of this version. Its script lines are converted or
// built from the boxes, and its old data block goes to a work file that the
// old-data import reads after opening.

#include <QString>

namespace vorrel {

class Archive;
class DiagramModel;
class FileSectionDirectory;
class SectionRegistry;
struct LayerContext;

// Directory entries only the previous version wrote.
namespace PreviousVersionEntry {
inline constexpr int kBoxTree = 10;
inline constexpr int kAnchors = 21;
inline constexpr int kOldDataBlock = 12;
}  // namespace PreviousVersionEntry

inline constexpr int kFirstPreviousVersion = 6260;
inline constexpr int kLastPreviousVersion = 6276;

// Reads the layer whose directory was read from the archive's data; false,
// with nothing read, for a null directory or a version this reader does not
// know. Raises ArchiveError for a damaged layer; the caller then drops the
// layer, which is one the document being read made.
// The sections whose current readers know their older forms (free shapes,
// font table, page grid, custom colours) are read through current.
bool ReadPreviousVersion(Archive& ar, const FileSectionDirectory* directory, LayerContext& layer,
                         const SectionRegistry& current);

// The box tree section: groups of a parent index (-1 the root box), a child
// count and child indices, ended by -332 wherever it stands.
void ReadLegacyBoxTree(Archive& ar, DiagramModel& model);
// Free shapes and free lines anchored to boxes.
void ReadLegacyAnchors(DiagramModel& model, Archive& ar);
// The old layer properties: direction, distances; then every box takes the
// direction and every line its automatic sides.
void ReadLegacyLayerProperties(DiagramModel& model, Archive& ar);
// The old data block, written with the boxes' layout levels to a new
// private work file; its path, or empty when there was no block or the
// file could not be made.
QString ReadLegacyDataBlock(Archive& ar, DiagramModel& model);

}  // namespace vorrel
