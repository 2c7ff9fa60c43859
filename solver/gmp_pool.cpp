#include "solver/gmp_pool.h"

#include <gmp.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace solver {

namespace {

// GMP tells the size of a block whenever it frees or resizes it, as it asked for it: a
// block needs no header to find its list. Each block of a list is a malloc'd block of the
// full class size, so a request up to that size fits it whatever size it was first made for.
constexpr std::array<std::size_t, 5> classSizes{8, 16, 32, 64, 128};
constexpr int keptPerClass = 256;

// Trivially destructible: GMP may still free a block while the thread's other objects are
// destroyed at exit. What the lists hold then goes back with the process.
struct FreeLists
{
    std::array<void *, classSizes.size()> head;
    std::array<int, classSizes.size()> count;
    bool closed; // the thread is ending: blocks go straight back to malloc
};
thread_local FreeLists lists{};

int classOf(std::size_t size)
{
    for (std::size_t i = 0; i < classSizes.size(); ++i) {
        if (size <= classSizes[i])
            return int(i);
    }
    return -1;
}

[[noreturn]] void outOfMemory()
{
    // What GMP's own allocator does: it cannot report a failure to its caller.
    std::fputs("cuadrix: no queda memoria\n", stderr);
    std::abort();
}

void *fromMalloc(std::size_t size)
{
    void *block = std::malloc(size);
    if (!block)
        outOfMemory();
    return block;
}

void *allocate(std::size_t size)
{
    const int c = classOf(size);
    if (c < 0)
        return fromMalloc(size);
    if (void *block = lists.head[c]) {
        std::memcpy(&lists.head[c], block, sizeof(void *));
        --lists.count[c];
        return block;
    }
    return fromMalloc(classSizes[c]);
}

void release(void *block, std::size_t size)
{
    const int c = classOf(size);
    if (c < 0 || lists.closed || lists.count[c] >= keptPerClass) {
        std::free(block);
        return;
    }
    std::memcpy(block, &lists.head[c], sizeof(void *));
    lists.head[c] = block;
    ++lists.count[c];
}

void *reallocate(void *block, std::size_t oldSize, std::size_t newSize)
{
    const int from = classOf(oldSize);
    const int to = classOf(newSize);
    if (from < 0 && to < 0) {
        void *moved = std::realloc(block, newSize);
        if (!moved)
            outOfMemory();
        return moved;
    }
    if (from == to)
        return block; // the block has the room of its whole class
    void *moved = allocate(newSize);
    std::memcpy(moved, block, std::min(oldSize, newSize));
    release(block, oldSize);
    return moved;
}

} // namespace

void UsePooledGmpAllocation() { mp_set_memory_functions(allocate, reallocate, release); }

void ClosePooledBlocks()
{
    for (std::size_t c = 0; c < classSizes.size(); ++c) {
        while (void *block = lists.head[c]) {
            std::memcpy(&lists.head[c], block, sizeof(void *));
            std::free(block);
        }
        lists.count[c] = 0;
    }
    lists.closed = true;
}

} // namespace solver
