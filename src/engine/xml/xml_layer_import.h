#pragma once

// Building the current layer of a controller from what the XML reader
// collected, called in this order for the parts the document holds.

#include "engine/util/text_run.h"

#include <vector>

namespace vorrel {

class ViewController;
class XmlBoxTable;
class XmlHeaderFooter;
struct CustomProperty;
struct DataRecord;
struct XmlFreeBoxRecord;
struct XmlFreeLineRecord;
struct XmlLineTable;
struct XmlViewSettings;

// The box table's tree becomes the layer's script, the script builds the
// boxes, and they take the imported values; the boxes' options give the
// GOTO lines, and their LINK and LINKTO entries are appended to the link
// table for the document's link pass. The lines take the attributes the
// file gives them unless the caller applies them later itself
// (XmlLineTable::ApplyTo). 0 for an empty table, which leaves the layer as
// it was.
int BuildImportedBoxes(ViewController& controller, XmlBoxTable& table, const XmlLineTable& lines,
                       std::vector<DataRecord>& linkTable, bool applyLineAttributes = true);
// 0 for an empty list.
int AddImportedFreeShapes(ViewController& controller, const std::vector<XmlFreeBoxRecord*>& list);
int AddImportedFreeLines(ViewController& controller, const std::vector<XmlFreeLineRecord*>& list);
// The title's text as the script holds it: each of its lines ends with a
// line end, the last one too, so that the script's blank line after the
// title stays one line.
QString TitleTextOfRuns(const TextRunArray& runs);
// Runs with formats become the title's rich text, which it draws, and the
// Editor's title lines take them.
void SetImportedTitleText(ViewController& controller, TextRunArray runs);
// A new name is added, a known one takes the new value.
void AddImportedCustomProperties(ViewController& controller, const std::vector<CustomProperty>& properties);
// The view state words, the frame's split and the zoom the document brings.
void ApplyImportedViewSettings(ViewController& controller, const XmlViewSettings& settings);
// Section texts and colour always, the font and location where given; a
// null record leaves its part of the page options as it was.
void ApplyImportedHeaderFooter(ViewController& controller, const XmlHeaderFooter* header,
                               const XmlHeaderFooter* footer);

}  // namespace vorrel
