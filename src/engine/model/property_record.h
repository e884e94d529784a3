#pragma once

// The record that the box and free-object property dialogs and the
// automation interface exchange with an object: every value that holds
// 32000 is left unchanged when the record is applied.

#include "engine/model/unchanged_value.h"
#include "engine/platform/geometry.h"
#include "engine/platform/log_font.h"

#include <QtGlobal>

namespace vorrel {

struct PropertyRecord {
  static constexpr qint32 kUnchanged = kUnchangedValue;

  qint32 fontIndex = kUnchanged;
  qint32 textColor = kUnchanged;
  qint32 alignment = kUnchanged;  // horizontal text alignment
  Size halfSize{kUnchanged, kUnchanged};
  LogFont logFont;  // the object's own font; filled, never applied
};

}  // namespace vorrel
