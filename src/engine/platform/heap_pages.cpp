#include "engine/platform/heap_pages.h"

#include <QFile>

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>

namespace vorrel {

namespace {

constexpr std::uintptr_t kLargePage = std::uintptr_t(2) << 20;

}  // namespace

void AdviseLargePages(void* data, qint64 size) {
  const auto begin = reinterpret_cast<std::uintptr_t>(data);
  const std::uintptr_t first = (begin + kLargePage - 1) & ~(kLargePage - 1);
  const std::uintptr_t last = (begin + static_cast<std::uintptr_t>(size)) & ~(kLargePage - 1);
  if (last > first) madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

// Address sanitizer builds keep the allocator of the sanitizer.
#if defined(__GLIBC__) && !defined(__SANITIZE_ADDRESS__)
namespace {

// Up to this much address space is taken for the heap at once; only the
// pages touched become memory.
constexpr long long kMostReserved = 1LL << 30;
// Blocks up to this size come from the heap (and so from large pages)
// rather than each from a mapping of its own, as the allocator's own
// adjustment would settle on.
constexpr int kLargestHeapBlock = 32 << 20;
// The allocator's own step for growing the heap, used again once the
// reserve is taken.
constexpr int kUsualTopPad = 128 << 10;

QByteArray SystemSetting(const char* path) {
  QFile file(QString::fromLatin1(path));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// True where the system gives large pages to ranges that ask for them
// ("always" needs no asking and "never" gives none), and where address
// space taken but not touched does not count against a strict limit: there
// the reserve would be charged in full, and again for every child process.
bool LargePagesOnRequest() {
  return SystemSetting("/sys/kernel/mm/transparent_hugepage/enabled").contains("[madvise]") &&
         SystemSetting("/proc/sys/vm/overcommit_memory").trimmed() != "2";
}

// A quarter of the machine's memory at most, so that a small machine's
// commit limit is not strained.
long long ReserveSize() {
  const long long pages = sysconf(_SC_PHYS_PAGES);
  const long long pageSize = sysconf(_SC_PAGESIZE);
  if (pages <= 0 || pageSize <= 0) return 0;
  return std::min(kMostReserved, pages * pageSize / 4);
}

}  // namespace

void UseLargeHeapPages() {
  if (!LargePagesOnRequest()) return;
  const long long reserve = ReserveSize();
  if (reserve < static_cast<long long>(kLargePage) * 8) return;
  // The heap grows once by the whole reserve and keeps it: growing in
  // steps would add ranges that did not ask for large pages, and giving the
  // top back would lose the request with it.
  mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock);
  mallopt(M_TRIM_THRESHOLD, int(std::min<long long>(reserve * 2, 0x7fffffff)));
  mallopt(M_TOP_PAD, int(reserve));
  const auto before = reinterpret_cast<std::uintptr_t>(sbrk(0));
  // Kept in a volatile so that the compiler cannot drop the pair.
  void* volatile grow = std::malloc(kLargePage);
  std::free(grow);
  mallopt(M_TOP_PAD, kUsualTopPad);
  const auto after = reinterpret_cast<std::uintptr_t>(sbrk(0));
  if (after > before) AdviseLargePages(reinterpret_cast<void*>(before), static_cast<qint64>(after - before));
}
#else
void UseLargeHeapPages() {}
#endif

}  // namespace vorrel
