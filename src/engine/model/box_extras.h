#pragma once

// What few boxes carry: notes, attachments, a description, data values,
// formatted notes, the text of an import, the formatted runs a text was set
// from and the working values of locks, imports and simulation runs. A box makes its record on the first value
// that differs from these defaults, so that the boxes of a large generated
// diagram, which have none of them, stay small.

#include "engine/model/attachment_list.h"
#include "engine/model/data_value_list.h"
#include "engine/platform/memory_block.h"
#include "engine/util/text_run.h"

#include <QString>

namespace vorrel {

struct BoxExtras {
  QString notes;
  AttachmentList attachments;
  QString description;
  DataValueList dataValues;
  MemoryBlock formattedNotes;
  QString importText;
  TextRunArray textRuns;
  int externalId = -1;
  int savedWidth = 0;
  int savedHeight = 0;
  int lockRestored = 0;
  int pendingLock = 0;
  int labelRequest = 0;
  int visitCount = 0;
  int stepCount = 0;

  // The defaults, which a box without a record reads.
  static const BoxExtras& None();
};

}  // namespace vorrel
