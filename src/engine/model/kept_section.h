#pragma once

// A section of a layer that this program has no reader for yet: its bytes
// as they were read and the file version they were written at, written
// back unchanged when the document is saved again.

#include <QByteArray>

namespace vorrel {

struct KeptSection {
  int entry = 0;
  int version = 0;
  QByteArray bytes;
};

}  // namespace vorrel
