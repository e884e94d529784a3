/*
 * Keeps the process-wide variant in one plain variable, kMain until set, with no locking.
 */
#include "engine/platform/build_variant.h"

namespace vorrel {

namespace {
BuildVariant g_buildVariant = BuildVariant::kMain;
}  // namespace

BuildVariant GetBuildVariant() { return g_buildVariant; }

void SetBuildVariant(BuildVariant variant) { g_buildVariant = variant; }

}  // namespace vorrel
