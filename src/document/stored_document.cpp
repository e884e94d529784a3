#include "document/stored_document.h"

#include "document/diagram_model.h"

namespace vorrel {

StoredDocument::StoredDocument() = default;

// The page layout may point at a layer, so it stays until the layers are gone.
StoredDocument::~StoredDocument() {
  pageLayout.SetLayer(nullptr);
  layers.clear();
}

}  // namespace vorrel
