#pragma once

// The script lines of a previous-version layer: read as stored, or built
// from the boxes and GOTO lines when the layer stored none, then converted
// into the current language and bound to the boxes. Each works on the
// layer's script compiler and reaches the layer through the compiler's
// model; without a model they do nothing.

#include <QtGlobal>

namespace vorrel {

class Archive;
class BoxList;
class ScriptCompiler;
class ScriptLineList;

// Start codes of the old line form.
namespace LegacyLineCode {
inline constexpr int kBox = 3;
inline constexpr int kGoto = 4;
inline constexpr int kLabel = 5;
// Lines above this are dropped by the conversion.
inline constexpr int kLastKept = 6;
}  // namespace LegacyLineCode

// int32 count, then per line: int8 start code, int32 level (from 1), int8,
// int32 box index, int32 text length t and t + 1 bytes of text. Raises
// ArchiveError for lines cut short; the list is replaced only when all
// were read.
void ReadLegacyLines(ScriptCompiler& compiler, Archive& ar);

// The title's line, then per box in list order a "-L0n" label line for each
// GOTO line that ends at it, its box line, and a ">L0n" line for each GOTO
// line that starts at it (n is the GOTO line's position + 100).
void BuildLegacyLines(ScriptCompiler& compiler);

// Rewrites the lines into the current language: drops the lines the old
// form did not keep, orders the boxes by their lines, converts GOTO and
// label lines, puts each box's own text and end marker on its line with
// "[HEAD]" before top-level boxes, splits lines of several lines, binds
// boxes to their lines and repairs the box tree.
void ConvertLegacyLines(ScriptCompiler& compiler);

// Boxes named by box lines come first, in line order, and each box line's
// block index is renumbered to its box's new position; the others follow in
// their old order. An index outside the list beeps and is skipped.
void ReorderBoxesByScriptLines(BoxList& boxes, ScriptLineList& lines);

}  // namespace vorrel
