#pragma once

// One fuzz input as the "Contents" stream of a previous-version document,
// opened the way File Open opens it: read, its script lines converted, laid
// out, its old data imported (the work file goes), drawn once, then saved
// as a current document that must read back. Shared by the fuzz target and
// the test that replays its seed corpus.

#include "engine/document/zorb_doc.h"
#include "engine/model/layer_list.h"
#include "engine/platform/archive.h"

#include "draw_once.h"

#include <QByteArray>

#include <cstdlib>

namespace vorrel::fuzz {

inline void CheckPreviousVersion(bool condition) {
  if (!condition) std::abort();
}

// True when the bytes opened as a document.
inline bool OpenPreviousVersionBytes(const QByteArray& bytes) {
  CZorbDoc document;
  Archive in(bytes);
  if (!document.Serialize(in)) return false;
  CheckPreviousVersion(document.GetLayers().GetLegacyDataWorkFile().isEmpty());
  DrawEveryLayerOnce(document.GetLayers());
  Archive out;
  CheckPreviousVersion(document.Serialize(out));
  CZorbDoc reopened;
  Archive again(out.Data());
  CheckPreviousVersion(reopened.Serialize(again));
  return true;
}

}  // namespace vorrel::fuzz
