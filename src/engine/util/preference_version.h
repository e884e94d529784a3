#pragma once

// The version of the preferences the program started with: the "Version"
// value of the preference section "Defaults" (-1 when there was none), and
// before the preferences are loaded the version this program writes.
// Stored records that grew fields with a preference version consult it.

#include <QtGlobal>

namespace vorrel {

// The version this program writes with its preferences.
inline constexpr qint32 kSavedPreferenceVersion = 11;

qint32 GetPreferenceVersion();
void SetPreferenceVersion(qint32 version);

}  // namespace vorrel
