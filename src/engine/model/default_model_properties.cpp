/*
 * Hands out one shared property object, built on the first call; the extras are part of it.
 */
#include "engine/model/default_model_properties.h"

#include "engine/model/model_properties.h"

namespace vorrel {

ModelProperties& DefaultModelProperties() {
  static ModelProperties defaults;
  return defaults;
}

BreakCharacterFlags& DefaultDiagramExtras() { return DefaultModelProperties().breakCharacters; }

}  // namespace vorrel
