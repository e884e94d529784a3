/*
 * Builds the one preference record on first use and shares it.
 */
#include "app/preferences.h"

namespace vorrel {

Preferences& GetPreferences() {
  static Preferences preferences;
  return preferences;
}

}  // namespace vorrel
