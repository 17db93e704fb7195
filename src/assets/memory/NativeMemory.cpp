/*
 * Puts a small header with size and kind before each block, so that Free can find both from the
 * address alone and take back exactly what Alloc added to the totals. The totals are atomics
 * changed one by one, so a reader may see a size without its count.
 */
#include "assets/memory/NativeMemory.h"

#include <cstring>
#include <new>

namespace veldrane::Orlin {
namespace {

// Lies just before the address that is handed out.
struct BlockHeader {
    int32_t totalSize;
    int32_t type;
};

void Tally(const BlockHeader& header, int sign) {
    const auto add = [&](NativeMemory::Info& info) {
        info.size += sign * header.totalSize;
        info.count += sign;
    };
    add(NativeMemory::allocTotalInfo);
    if (header.type < std::ssize(NativeMemory::TypeInfos)) add(NativeMemory::TypeInfos[header.type]);
}

}  // namespace

void* NativeMemory::Alloc(size_t size, NativeMemoryType type) {
    // Keeps the total within the header's int32_t: with the 8 bytes of header, the largest size
    // let through is 2147483639.
    if (size > INT32_MAX - sizeof(BlockHeader)) throw std::bad_alloc();
    const size_t totalSize = size + sizeof(BlockHeader);
    auto* header =
        new (::operator new(totalSize)) BlockHeader{static_cast<int32_t>(totalSize), static_cast<int32_t>(type)};
    Tally(*header, 1);
    return header + 1;
}

void* NativeMemory::AllocZero(size_t size, NativeMemoryType type) {
    void* memory = Alloc(size, type);
    FillZero(memory, size);
    return memory;
}

void NativeMemory::FillZero(void* memory, size_t size) { std::memset(memory, 0, size); }

void NativeMemory::Free(void* memory) {
    if (!memory) return;
    // Steps back over the header, so the address must be one that Alloc gave out.
    BlockHeader* header = static_cast<BlockHeader*>(memory) - 1;
    Tally(*header, -1);
    ::operator delete(header);
}

}  // namespace veldrane::Orlin
