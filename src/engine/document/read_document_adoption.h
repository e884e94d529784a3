#pragma once

// What every window that shows a document does with layers that were just
// read: the controller takes them over, a document of the previous major
// version gets its script and keeps where its boxes stood, and the current
// layer's stored script is compiled again so that Editor and diagram agree.
// The program's document and the embeddable control share it.

#include <memory>

namespace vorrel {

class AnalyzerBase;
class LayerList;
class ViewController;

// The analyzer, when given, takes its work sheet from the layers before the
// script is compiled.
void AdoptReadDocument(ViewController& controller, std::unique_ptr<LayerList> layers, int version,
                       AnalyzerBase* analyzer = nullptr);

// Compiles the current layer's script text into its statements; nothing
// without a current layer.
void CompileCurrentLayerScript(ViewController& controller);

}  // namespace vorrel
