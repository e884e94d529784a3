/*
 * Keeps the current application object, which SetCurrent also names as the document opener, with a
 * static default behind it.
 */
#include "engine/document/document_application.h"

#include <algorithm>

namespace vorrel {

namespace {
DocumentApplication* g_current = nullptr;
}  // namespace

DocumentApplication::~DocumentApplication() {
  // Destroying a record that is not current leaves the current one in place.
  if (g_current == this) g_current = nullptr;
}

DocumentApplication& DocumentApplication::Current() {
  static DocumentApplication fallback;
  return g_current ? *g_current : fallback;
}

void DocumentApplication::SetCurrent(DocumentApplication* application) {
  g_current = application;
  SetCurrentOpener(application);
}

void DocumentApplication::SetCurrentArtist(int artist) { m_currentArtist = std::clamp(artist, 0, kArtistCount - 1); }

}  // namespace vorrel
