/*
 * Hands out blocks by moving mPos towards mEnd in the current chunk, and takes another chunk when
 * a block does not fit. mChunks owns the memory, so Clear ends all blocks together.
 */
#include "assets/memory/TinyNativeHeap.h"

#include <algorithm>
#include <utility>

namespace veldrane::Orlin {
namespace {

constexpr size_t kAlignment = 8;
constexpr size_t kChunkOverhead = 8;
constexpr size_t kMinChunkSize = 4000;

size_t Aligned(size_t size) {
    if (size > INT32_MAX) throw std::bad_alloc();
    // Rounds up: 13 becomes 16, and 0 stays 0, so an empty block shares its address with the next
    // one.
    return (size + kAlignment - 1) / kAlignment * kAlignment;
}

}  // namespace

void* TinyNativeHeap::Allocate(size_t size) {
    size = Aligned(size);
    if (!mPos || size > static_cast<size_t>(mEnd - mPos)) {
        // A large block would waste what is left of the current chunk.
        if (size > mChunkSize / 2) return AllocateChunk(size);
        mPos = static_cast<char*>(AllocateChunk(mChunkSize));
        mEnd = mPos + mChunkSize;
    }
    return std::exchange(mPos, mPos + size);
}

void* TinyNativeHeap::AllocateChunk(size_t size) {
    // Owned before the push, so that the block is freed if the vector cannot grow.
    NativeBlock<char> chunk(static_cast<char*>(NativeMemory::Alloc(size, NativeMemoryType::ChunkHeap)));
    mChunks.push_back(std::move(chunk));
    mMemorySize += size + kChunkOverhead;
    return mChunks.back().get();
}

void TinyNativeHeap::Clear() {
    mChunks.clear();
    mPos = mEnd = nullptr;
    mMemorySize = 0;
}

// Applies from the next chunk on; 100 gives 4000, and 5001 gives 5008.
void TinyNativeHeap::SetChunkSize(size_t size) { mChunkSize = std::max(Aligned(size), kMinChunkSize); }

}  // namespace veldrane::Orlin
