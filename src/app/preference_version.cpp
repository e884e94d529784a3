/*
 * Holds one process-wide version number that reads -1 until the setter replaces it.
 */
#include "app/preference_version.h"

namespace vorrel {

namespace {
qint32 g_preferenceVersion = -1;
}  // namespace

qint32 GetPreferenceVersion() { return g_preferenceVersion; }

void SetPreferenceVersion(qint32 version) { g_preferenceVersion = version; }

}  // namespace vorrel
