#pragma once

// The properties that new layers take: kept with the preferences in the
// object-defaults image and edited by the default diagram properties.

namespace vorrel {

struct BreakCharacterFlags;
class ModelProperties;

ModelProperties& DefaultModelProperties();
// The diagram extras new layers take: the extras record of the default
// properties, which "Set Default Diagram Extras" edits.
BreakCharacterFlags& DefaultDiagramExtras();

}  // namespace vorrel
