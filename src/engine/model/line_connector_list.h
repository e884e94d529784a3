#pragma once

// The lettered markers of a print job where lines cross page breaks: a list
// of LineConnector that owns its elements. The page layout is this list; it
// makes the markers at every pagination and deletes them before the next.

#include "engine/util/object_list_base.h"

namespace vorrel {

class CDC;
class LayerList;

class LineConnectorList : public ObjectListBase {
 public:
  // The layer list that holds the page layout, once its controller has
  // attached a layer; the markers take their options from its page layout
  // and their font from its current layer, and are drawn only while it is
  // set.
  void SetOwner(LayerList* owner) { m_owner = owner; }
  LayerList* GetOwner() const { return m_owner; }

  // The markers go before every new pagination.
  void DeleteAll() { RemoveAll(); }
  // Every shown marker with its letter, "a" to "z" in list order and "a"
  // again after "z", in the shape, size, colours and font of the connector
  // options; nothing without an owner or while "Print Line Connectors" is
  // off. Without "Color/Gray Scale", and for colour indexes outside the
  // palette, white markers with black letters. The drawing state is put
  // back afterwards.
  void DrawAll(CDC* dc);

 private:
  LayerList* m_owner = nullptr;
};

}  // namespace vorrel
