#pragma once

// What the document does with an XML import once the file is read: every
// layer read is built through the view controller (the first into the
// current layer, each further one into a new layer), then the LINK and
// LINKTO links are joined across the layers and the document-wide records
// applied. The document's import command and the control share it.

#include "engine/model/data_record.h"

#include <QString>

#include <functional>
#include <vector>

namespace vorrel {

class DiagramModel;
class LayerList;
class ViewController;
class XmlDocumentIO;

// Adds a layer of that name to the document and makes it current.
using XmlAddNamedLayer = std::function<DiagramModel*(const QString& name)>;
// Writes the links of the link table into the layers' scripts; fileLayers
// are the layers built from the file's, in its order.
using XmlLinkPass =
    std::function<void(const std::vector<DataRecord>& linkTable, const std::vector<DiagramModel*>& fileLayers)>;

// Makes the first layer current, as the program's windows show it after an
// import; that builds its GOTO lines again from the statements.
using XmlShowFirstLayer = std::function<void()>;

// The layers and records of a context that read a document (WasRead); the
// number of layers built. The links are written by the link pass given,
// else by LinkXmlImportedLayers. The layer the caller shows afterwards is
// shown last by showFirstLayer, when given, and the lines take the file's
// attributes after it.
int ApplyImportedXml(XmlDocumentIO& io, ViewController& controller, const XmlAddNamedLayer& addNamedLayer,
                     const XmlLinkPass& linkPass = {}, const XmlShowFirstLayer& showFirstLayer = {});

// One LINK or LINKTO statement of the link pass: the layer, the position of
// its box there, the keyword and its argument.
struct XmlLinkStatement {
  int layer = -1;
  int box = -1;
  int keyword = 0;
  QString argument;
};
// The statements of the link entries whose label another entry shares, in
// entry order: LINKTO after the box, LINK before it, each with ":" and the
// target layer's reference when the entry named a layer. An entry names its
// layers by their places in the file; fileLayers are the layers built from
// them, which stand elsewhere in a document that held others before.
std::vector<XmlLinkStatement> PlanXmlLinks(const LayerList& layers, const std::vector<DataRecord>& linkTable,
                                           const std::vector<DiagramModel*>& fileLayers);

// The link pass: each link entry whose label another entry shares gets its
// LINK or LINKTO statement in its layer's script (with ":" and the target
// layer's reference when the entry named a layer), and the layer is built
// again from its statements.
void LinkXmlImportedLayers(ViewController& controller, const std::vector<DataRecord>& linkTable,
                           const std::vector<DiagramModel*>& fileLayers);

}  // namespace vorrel
