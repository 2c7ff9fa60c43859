#pragma once

namespace solver {

// Hands GMP, and MPFR through it, its small blocks from free lists of their own size. A
// calculation makes and drops a few hundred numbers of a limb or two; the general-purpose
// allocator spent a tenth of the command on them. Call it before the process has any GMP or
// MPFR number, and only once; the lists belong to each thread.
void UsePooledGmpAllocation();

// For a thread about to end: hands its lists' blocks back, and every block it frees from
// now on (its thread-local numbers, as they are destroyed), which would otherwise be lost
// with the thread.
void ClosePooledBlocks();

} // namespace solver
