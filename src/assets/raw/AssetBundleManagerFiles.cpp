// The manager's loads of plain files, and the developer's replacement folder.
#include "assets/AssetBundleManager.h"
#include "assets/AssetBundleUri.h"
#include "assets/loading/LoadTimers.h"
#include "foundation/UTF8.h"
#include "platform/core/Files.h"
#include "platform/core/Text.h"
#include "platform/core/Unicode.h"
#include "platform/scene/Bundle.h"

#include <algorithm>
#include <bit>

namespace veldrane::Orlin {
namespace {

using namespace std::string_view_literals;

// UTF8 marks aside, this is the one mark that both the text and the byte loads of a replacement
// look for.
constexpr std::string_view kUtf16LittleMark = "\xFF\xFE";

// Names come from downloaded content too, so none may lead out of the folder.
std::optional<std::string> ReplacementFile(std::string_view file, std::string_view extension) {
    // Without a replacement folder every lookup ends here, and the callers go on to the regular
    // load.
    const AssetBundleUri& uri = AssetBundleUri::Get();
    if (!uri.mIsExistsRes) return std::nullopt;
    const std::string name = std::string(file).append(extension);
    // The slashes at both ends let one search find ".." at the start, in the middle or at the end:
    // "..\x" becomes "/../x/" and is refused, while "a..b" becomes "/a..b/" and passes. The
    // extension is part of the name by then, so it is checked too.
    const std::string segments = "/" + ReplaceAll(name, "\\", "/") + "/";
    if (segments.find("/../") != std::string::npos || name.find('\0') != std::string::npos) return std::nullopt;
    std::string path = uri.m_dir_res + name;
    return Files::Exists(path) ? std::optional(std::move(path)) : std::nullopt;
}

// UTF-16 or UTF-32 to UTF-8, the byte-order mark included.
template <class Unit, std::endian order>
std::string FromWideText(std::string_view bytes) {
    // Units are put together byte by byte, so neither the machine's byte order nor the alignment
    // of the bytes matters.
    std::basic_string<Unit> units;
    for (; bytes.size() >= sizeof(Unit); bytes.remove_prefix(sizeof(Unit))) {
        uint32_t unit = 0;
        for (size_t i = 0; i < sizeof(Unit); ++i) {
            // The most significant byte goes in first. For the little-endian pair 41 00, i = 0
            // takes bytes[1] = 00 and i = 1 takes bytes[0] = 41, which gives 0x0041.
            unit = unit << 8 | static_cast<uint8_t>(bytes[order == std::endian::big ? i : sizeof(Unit) - 1 - i]);
        }
        units += static_cast<Unit>(unit);
    }
    // A file cut off inside a unit still shows the damage: five bytes of UTF-16 give two units and
    // one replacement character.
    if (!bytes.empty()) units += static_cast<Unit>(kReplacementCharacter);
    return ToUtf8(units);
}

// In whichever encoding its byte-order mark names, and without the mark.
std::string DecodeTextFile(std::string_view bytes) {
    struct Encoding {
        std::string_view mark;
        std::string (*decode)(std::string_view bytes);
    };
    // The order matters: the little-endian UTF-32 mark FF FE 00 00 begins with the UTF-16 mark FF
    // FE, so it has to be tried first. The marks that contain zero bytes need the sv suffix, as a
    // plain literal would end at the first zero.
    static constexpr Encoding kEncodings[] = {
        {"\xFF\xFE\0\0"sv, FromWideText<char32_t, std::endian::little>},
        {"\0\0\xFE\xFF"sv, FromWideText<char32_t, std::endian::big>},
        {kUtf16LittleMark, FromWideText<char16_t, std::endian::little>},
        {"\xFE\xFF", FromWideText<char16_t, std::endian::big>},
    };
    for (const Encoding& encoding : kEncodings) {
        if (bytes.starts_with(encoding.mark)) return encoding.decode(bytes.substr(encoding.mark.size()));
    }
    // Without a wide mark the content is taken as UTF-8, whether or not it has a mark of its own.
    return ToValidUtf8(WithoutByteOrderMark(bytes));
}

// A UTF-16 file keeps its mark, as a UTF-8 one; a UTF-8 file loses it.
std::optional<std::string> LoadReplacementBytes(std::string_view file, std::string_view extension) {
    const std::optional<std::string> path = ReplacementFile(file, extension);
    if (!path) return std::nullopt;
    const std::string bytes = Files::Read(*path);
    if (bytes.starts_with(kUtf16LittleMark)) return FromWideText<char16_t, std::endian::little>(bytes);
    return std::string(WithoutByteOrderMark(bytes));
}

// False for a null record, so callers may dereference the record once this holds.
bool IsPackageRaw(const Qom3AssetInfo* record) {
    return record && record->mSourceType == SourceType::Package && record->mFileType == Qom3FileType::Raw;
}

// A name without a record is still tried among the engine's resources. One that the table places
// in a bundle or package gives null here.
AssetRef<TextAsset> BuiltInText(const Qom3AssetInfo* record, std::string_view file) {
    if (record && record->mSourceType != SourceType::Resources) return nullptr;
    return Resources::Load<TextAsset>(file);
}

}  // namespace

std::optional<std::string> AssetBundleManager::LoadText(std::string_view file) {
    const ABStackWrap timer(file, "PkgBundleMgr.LoadText");
    const Qom3AssetInfo* record = FindAssetInfo(file);
    if (IsPackageRaw(record)) {
        const RawData content = LoadPackageRaw(*record);
        // A package file that cannot be read gives nullopt, but an empty one gives an empty
        // string.
        return content.valid() ? std::optional(UTF8::GetString(content.view())) : std::nullopt;
    }
    const AssetRef<TextAsset> text = BuiltInText(record, file);
    return text ? std::optional<std::string>(text->Text()) : std::nullopt;
}

RawData AssetBundleManager::LoadRaw(std::string_view file) {
    const ABStackWrap timer(file, "AssetBundleManager.LoadRaw");
    const Qom3AssetInfo* record = FindAssetInfo(file);
    if (IsPackageRaw(record)) {
        ABStackWrap::foo = "LoadPackageRaw";
        return LoadPackageRaw(*record);
    }
    const AssetRef<TextAsset> text = BuiltInText(record, file);
    // RawData owns its bytes, so the result outlives the text asset's reference, which ends with
    // this call.
    return text ? RawData(text->Bytes()) : RawData();
}

// Copies the content out of the buffer that LoadRaw returns. LoadRaw avoids that copy for package
// files.
std::optional<std::string> AssetBundleManager::LoadBytes(std::string_view file) { return LoadRaw(file).bytes(); }

// The extension serves only to find the replacement; the regular load gets the name without it.
// The folder is asked on each call.
std::optional<std::string> AssetBundleManager::ABLoadText(std::string_view file, std::string_view extension) {
    const std::optional<std::string> path = ReplacementFile(file, extension);
    return path ? DecodeTextFile(Files::Read(*path)) : LoadText(file);
}

std::optional<std::string> AssetBundleManager::ABLoadBytes(std::string_view file, std::string_view extension) {
    std::optional<std::string> bytes = LoadReplacementBytes(file, extension);
    // The optional is tested and not its content, so an empty replacement file still wins over the
    // regular one.
    return bytes ? std::move(bytes) : LoadBytes(file);
}

RawData AssetBundleManager::ABLoadRaw(std::string_view file, std::string_view extension) {
    std::optional<std::string> bytes = LoadReplacementBytes(file, extension);
    return bytes ? RawData(std::move(*bytes)) : LoadRaw(file);
}

std::chrono::system_clock::time_point AssetBundleManager::GetFileTime(std::string_view file,
                                                                      std::string_view extension) {
    const std::optional<std::string> path = ReplacementFile(file, extension);
    const std::optional<FileEntry> entry = path ? Files::Stat(*path) : std::nullopt;
    // The earliest possible time stands for "no replacement", so it compares as older than the
    // time of a real file.
    return entry ? entry->writeTime : std::chrono::system_clock::time_point::min();
}

// Blank lines are dropped, so an index in the result is not a line number. Missing bytes give
// nullopt, and empty ones an empty list.
std::optional<std::vector<std::string>> AssetBundleManager::ABLoadLines(std::optional<std::string_view> bytes) {
    if (!bytes) return std::nullopt;
    std::vector<std::string> lines;
    for (std::string_view rest = UTF8::GetView(*bytes); !rest.empty();) {
        // Either character ends a line. In "a\r\nb" the first pass takes "a" and its \r, the
        // second finds an empty line before \n and skips it, and the third takes "b".
        const std::string_view line = rest.substr(0, rest.find_first_of("\r\n"));
        if (!line.empty()) lines.emplace_back(line);
        // The last line may have no line end to remove, and removing more than is left would be
        // undefined: for "b" this is min(2, 1) = 1.
        rest.remove_prefix(std::min(line.size() + 1, rest.size()));
    }
    return lines;
}

bool AssetBundleManager::CheckASSETS_PREFIX(std::string_view name) {
    // Something must follow the slash, so "Assets/" alone is refused. Only the first letter may be
    // in either case: "assets\x" passes and "ASSETS/x" does not. The size test also covers the
    // indexing after it.
    return name.size() > 7 && ToUpper(name[0]) == 'A' && name.substr(1, 5) == "ssets" &&
           (name[6] == '/' || name[6] == '\\');
}

}  // namespace veldrane::Orlin
