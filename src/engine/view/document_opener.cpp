/*
 * Holds one process-wide opener, with a base-class object that opens nothing as the fallback.
 */
#include "engine/view/document_opener.h"

namespace vorrel {

namespace {
DocumentOpener* g_opener = nullptr;
}  // namespace

DocumentOpener::~DocumentOpener() {
  // Destroying an opener that is not the registered one leaves the registration alone.
  if (g_opener == this) g_opener = nullptr;
}

DocumentOpener& DocumentOpener::Current() {
  static DocumentOpener fallback;
  return g_opener ? *g_opener : fallback;
}

void DocumentOpener::SetCurrentOpener(DocumentOpener* opener) { g_opener = opener; }

}  // namespace vorrel
