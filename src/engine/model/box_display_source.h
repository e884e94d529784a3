#pragma once

// What a box gives to have its displayed text composed (by the layer's Text
// Placer): the display list and the items it names beyond the box's own rich
// text. The box implements it.

#include <QString>

namespace vorrel {

class BoxDisplayList;
class MemoryBlock;

class BoxDisplaySource {
 public:
  virtual ~BoxDisplaySource() = default;

  virtual const BoxDisplayList& GetDisplayList() const = 0;
  virtual const MemoryBlock& GetNotesRichText() const = 0;
  // The display text of data field code 10 to 49.
  virtual QString GetDataFieldText(int code) const = 0;
  // The first field of attachment n; empty for an attachment that is not
  // there.
  virtual QString GetAttachmentText(int n) const = 0;
};

}  // namespace vorrel
