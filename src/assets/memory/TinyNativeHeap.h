// A bump allocator for many small blocks that are freed all at once. It belongs to one thread at a time.
#pragma once

#include "assets/memory/NativeMemory.h"

#include <vector>

namespace veldrane::Orlin {

class TinyNativeHeap {
public:
    TinyNativeHeap() = default;
    TinyNativeHeap(const TinyNativeHeap&) = delete;
    TinyNativeHeap& operator=(const TinyNativeHeap&) = delete;

    // Aligned to 8 bytes, and no further.
    void* Allocate(size_t size);
    // A chunk of the caller's own; the current one stays in use.
    void* AllocateChunk(size_t size);
    void Clear();
    void Dispose() { Clear(); }

    size_t chunkSize() const { return mChunkSize; }
    void SetChunkSize(size_t size);
    // Of all chunks, with 8 bytes of overhead for each.
    size_t memorySize() const { return mMemorySize; }

private:
    std::vector<NativeBlock<char>> mChunks;
    char* mPos = nullptr;
    char* mEnd = nullptr;
    size_t mChunkSize = 16000;
    size_t mMemorySize = 0;
};

}  // namespace veldrane::Orlin
