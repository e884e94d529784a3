#pragma once

// Runs a computation whose recursion is as deep as the data it walks (a
// layout through a box tree of thousands of generations) on a stack large
// enough for it: a thread of its own while the calling thread waits, so
// that nothing runs at the same time.

#include <cstddef>
#include <functional>

namespace vorrel {

// fn runs to its end before the call returns; an exception it throws is
// thrown again here. Sizes beyond what a thread can have are cut down.
void RunOnLargeStack(std::size_t stackBytes, const std::function<void()>& fn);

}  // namespace vorrel
