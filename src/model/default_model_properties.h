#pragma once

// The properties that new layers take: kept with the preferences in the
// object-defaults image and edited by the default diagram properties.

namespace vorrel {

class ModelProperties;

ModelProperties& DefaultModelProperties();

}  // namespace vorrel
