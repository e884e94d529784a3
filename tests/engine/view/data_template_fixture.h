#pragma once

// The document stream of a data template with two fields: "Cost" of value
// format 1 and "Owner" of the general format.

#include "engine/document/document_stream.h"
#include "engine/model/data_field.h"
#include "engine/model/data_field_list.h"
#include "engine/model/diagram_model.h"
#include "engine/model/layer_list.h"

#include <QByteArray>

#include <memory>
#include <utility>

namespace vorrel::test {

inline QByteArray TemplateStreamWithTwoFields() {
  LayerList document;
  DiagramModel* layer = document.AddLayer();
  for (const auto& [name, kind] : {std::pair{"Cost", 1}, std::pair{"Owner", 0}}) {
    auto field = std::make_unique<DataField>();
    field->SetName(QString::fromLatin1(name));
    field->SetFormatKind(kind);
    layer->GetDataFields().AddField(std::move(field));
  }
  return WriteDocumentStream(document).contents;
}

}  // namespace vorrel::test
