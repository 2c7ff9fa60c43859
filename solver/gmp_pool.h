#pragma once

namespace solver {

// Hands GMP, and MPFR through it, its small blocks from free lists of their own size. A
// calculation makes and drops many numbers of a limb or two, which the general-purpose
// allocator serves at a price the command notices. Call it before the process has any GMP or
// MPFR number, and only once; the lists belong to each thread.
void UsePooledGmpAllocation();

// For a thread about to end: hands its lists' blocks back, and every block it frees from
// now on (its thread-local numbers, as they are destroyed), which would otherwise be lost
// with the thread.
void ClosePooledBlocks();

} // namespace solver
