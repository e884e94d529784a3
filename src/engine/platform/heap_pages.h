#pragma once

#include <QtGlobal>

namespace vorrel {

// Asks for large pages over the whole 2 MB pages inside a range of memory.
// Only advice: where the system has none to give, the memory is filled as
// before.
void AdviseLargePages(void* data, qint64 size);

// Lets the heap of this process be backed by 2 MB pages where the system
// hands them out on request. A large diagram fills tens of megabytes of
// fresh heap in one go (its boxes, lines and texts), and on small pages the
// first touch of each 4 kB page costs as much as the work done on it.
// Called first thing in main, before the heap has grown; does nothing where
// the system offers no such pages.
void UseLargeHeapPages();

}  // namespace vorrel
