#pragma once

// The Analyzer's settings over the current layer's data fields: the
// termination condition of its runs and which fields the analysis shows.
// The program's document and the embeddable control share them.

namespace vorrel {

class DocumentDialogs;
class ViewController;

// The condition dialog over the field names; unless cancelled the text is
// stored with the paths. True when it was stored.
bool EditTerminationCondition(ViewController& controller, DocumentDialogs& dialogs);
// The visibility dialog; unless cancelled every layer's field at the same
// position takes the flag. True when the flags were applied.
bool EditDataFieldVisibility(ViewController& controller, DocumentDialogs& dialogs);

}  // namespace vorrel
