// Raw blocks from the process heap, each tagged with a kind, with running totals for each kind. Any thread may use it.
#pragma once

#include <array>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace veldrane::Orlin {

enum class NativeMemoryType : uint8_t { None, ChunkHeap, RawList, RawArray, Stream, AssetBundle, StringMerge, Count };

class NativeMemory {
public:
    static constexpr size_t cInfo = static_cast<size_t>(NativeMemoryType::Count);

    struct Info {
        // Bytes in use, the blocks' headers included.
        std::atomic<int64_t> size;
        std::atomic<int32_t> count;
    };
    static inline std::array<Info, cInfo> TypeInfos;
    static inline Info allocTotalInfo;

    // Aligned to 8 bytes, and no further. Throws std::bad_alloc, also for 2 GB or more.
    static void* Alloc(size_t size, NativeMemoryType type);
    static void* AllocZero(size_t size, NativeMemoryType type);
    static void FillZero(void* memory, size_t size);
    // Null is fine.
    static void Free(void* memory);
};

struct FreeNativeBlock {
    void operator()(void* memory) const { NativeMemory::Free(memory); }
};
template <class T>
using NativeBlock = std::unique_ptr<T[], FreeNativeBlock>;

}  // namespace veldrane::Orlin
