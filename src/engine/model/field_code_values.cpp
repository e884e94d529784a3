/*
 * Answers the name fields from the general preferences at the time of each call, and holds the one
 * global pointer that selects the source in use.
 */
#include "engine/model/field_code_values.h"

#include "engine/util/preferences.h"

namespace vorrel {

namespace {
// Not owned; while it is null, Current() falls back to its static default.
const FieldCodeValues* g_installedFieldCodeValues = nullptr;
}  // namespace

QString FieldCodeValues::UserName() const { return GetPreferences().general.userName; }

QString FieldCodeValues::CompanyName() const { return GetPreferences().general.companyName; }

const FieldCodeValues& FieldCodeValues::Current() {
  static const FieldCodeValues defaults;
  return g_installedFieldCodeValues ? *g_installedFieldCodeValues : defaults;
}

void FieldCodeValues::Install(const FieldCodeValues* values) { g_installedFieldCodeValues = values; }

}  // namespace vorrel
