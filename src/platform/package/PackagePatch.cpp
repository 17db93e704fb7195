/*
 * Makes a patch from two packages and applies it to the first to get the second's files. A patch
 * is itself a zip: a fingerprint of the package it was made for, then marks for removed files,
 * then new and changed files whole. Applying checks the fingerprint before it builds anything.
 */
#include "platform/package/PackagePatch.h"

#include "platform/core/Error.h"
#include "platform/package/PackageWriter.h"

#include <zlib.h>

namespace veldrane {
namespace {

// Type bytes that no file of a package has.
constexpr uint8_t kBaseMark = 0xfe;
// PackageTypeByte gives at most 0x52, from load type 5 and kind 2, so the marks cannot collide
// with it.
constexpr uint8_t kRemovedMark = 0xff;

// The names, types and checksums of a package's files, whatever their order.
std::string Fingerprint(const ZipArchive& package) {
    uint64_t sum = 0;
    for (const ZipEntry& entry : package.Entries()) {
        const std::string facts = fmt::format("{} {} {} {}", entry.type, entry.size, entry.crc, entry.name);
        // Adding is what makes the order of the files irrelevant.
        sum += crc32_z(0, reinterpret_cast<const Bytef*>(facts.data()), facts.size());
    }
    return fmt::format("{} files, {:x}", package.Entries().size(), sum);
}

}  // namespace

std::string MakePackagePatch(const ZipArchive& before, const ZipArchive& after) {
    ZipWriter patch;
    // Must be the first entry: ApplyPackagePatch looks for the fingerprint there and skips exactly
    // one entry.
    patch.Add(".base", Fingerprint(before), ZipWriter::Method::Store, kBaseMark);
    for (const ZipEntry& entry : before.Entries()) {
        if (!after.Find(entry.name)) patch.Add(entry.name, {}, ZipWriter::Method::Store, kRemovedMark);
    }
    for (const ZipEntry& entry : after.Entries()) {
        std::string content = after.Read(entry);
        const ZipEntry* old = before.Find(entry.name);
        // A new type byte alone is enough to put a file in the patch, even with the same content.
        if (old && old->type == entry.type && before.Read(*old) == content) continue;
        patch.Add(entry.name, std::move(content), ZipWriter::Method::Deflate, entry.type);
    }
    return patch.Finish();
}

std::string ApplyPackagePatch(const ZipArchive& package, const ZipArchive& patch) {
    const std::span<const ZipEntry> entries = patch.Entries();
    if (entries.empty() || entries.front().type != kBaseMark) Fail("this is no package patch");
    if (patch.Read(entries.front()) != Fingerprint(package)) Fail("the patch was made for another package");

    PackageWriter patched;
    for (const ZipEntry& entry : package.Entries()) {
        const ZipEntry* change = patch.Find(entry.name);
        // The patch's own ".base" entry is no change to a package file of that name.
        if (!change || change->type == kBaseMark) patched.Add(entry.name, package.Read(entry), entry.type);
    }
    // With files a, b, c and a patch that changes a, removes c and adds d, the loop above keeps b
    // and this one appends a and d.
    for (const ZipEntry& entry : entries.subspan(1)) {
        if (entry.type != kRemovedMark) patched.Add(entry.name, patch.Read(entry), entry.type);
    }
    return patched.Finish();
}

}  // namespace veldrane
