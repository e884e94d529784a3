#include "engine/util/preference_version.h"

namespace vorrel {

namespace {
// Until the preferences are loaded, the version this program writes.
qint32 g_preferenceVersion = kSavedPreferenceVersion;
}  // namespace

qint32 GetPreferenceVersion() { return g_preferenceVersion; }

void SetPreferenceVersion(qint32 version) { g_preferenceVersion = version; }

}  // namespace vorrel
