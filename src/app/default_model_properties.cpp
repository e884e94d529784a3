/*
 * Keeps one shared ModelProperties record, built on the first call.
 */
#include "app/default_model_properties.h"

#include "document/model_properties.h"

namespace vorrel {

ModelProperties& DefaultModelProperties() {
  static ModelProperties defaults;
  return defaults;
}

}  // namespace vorrel
