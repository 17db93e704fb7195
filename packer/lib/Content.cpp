/*
 * Reads pack.json, lists the files of each container as sources, and turns a source into assets
 * when asked. Listing stores the suffix of each file, and building later picks the builder by that
 * suffix, with raw bytes for those that match none. Building changes only the assets of the source
 * it is given.
 */
#include "Content.h"

#include "AtlasBuilder.h"
#include "Documents.h"
#include "Synthesiser.h"
#include "platform/core/Files.h"
#include "platform/core/JsonRecord.h"
#include "platform/core/Text.h"

#include <nlohmann/json.hpp>

#include <filesystem>

namespace veldrane::packer {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kManifest = "pack.json";
constexpr std::string_view kAtlasSuffix = ".atlas";
constexpr std::string_view kAtlasTextureEnding = "-texture";

// Lives for one call of Content::Build, since it only refers to the source and the rasteriser.
struct Job {
    const Source& source;
    const Rasteriser& rasteriser;
    std::vector<std::string> roots;

    Json Document() const { return ReadDocument(source.path, source.suffix, roots); }
    std::string FileNamedBy(const Json& document) const {
        // Relative to the folder of the document, not to the container.
        return fs::path(source.path).parent_path() / document.at("from").get<std::string>();
    }
};

using Built = std::vector<BuiltAsset>;

Built BuildDescribed(const Job& job) {
    // The underscore is needed because a name that starts with its only dot has no extension.
    // "_.prefab.json" has the stem "_.prefab" and so gives ".prefab", while ".prefab.json" would
    // give nothing.
    return {{job.source.name, fs::path("_" + job.source.suffix).stem().extension(), JsonText(job.Document())}};
}

Built BuildSvg(const Job& job) {
    return {{job.source.name, ".png", {}, job.rasteriser.Draw(job.source.path, Json::object())}};
}

Built BuildPicture(const Job& job) {
    const Json picture = ParseJson(Files::Read(job.source.path));
    return {{job.source.name,
             ".png",
             {},
             job.rasteriser.Draw(job.FileNamedBy(picture), picture.value("vars", Json::object()))}};
}

Built BuildAtlasFolder(const Job& job) {
    // The description refers to the texture by this name, so the second asset must carry the same
    // one, and Source::Gives must know it too.
    const std::string textureName = job.source.name + std::string(kAtlasTextureEnding);
    BuiltAtlas atlas = BuildAtlas(job.source.path, textureName, job.rasteriser);
    return {{job.source.name, ".asset", std::move(atlas.description)},
            {textureName, ".png", {}, std::move(atlas.texture)}};
}

Built BuildSound(const Job& job) { return {{job.source.name, ".wav", Synthesise(job.Document())}}; }

Built BuildImport(const Job& job) {
    const std::string file = job.FileNamedBy(job.Document());
    // The extension is that of the file pointed to, as the document's own suffix says nothing
    // about the contents.
    return {{job.source.name, fs::path(file).extension(), Files::Read(file, Files::kAnySize)}};
}

Built BuildRaw(const Job& job) {
    std::string bytes = Files::Read(job.source.path, Files::kAnySize);
    // Parsed only so that malformed JSON throws here; the bytes are kept as they were written.
    if (job.source.suffix == ".json") ParseJson(bytes);
    return {{job.source.name, job.source.suffix, std::move(bytes), {}, /*isRaw=*/true}};
}

struct SourceKind {
    std::string_view suffix;
    Built (*build)(const Job&);
};

// The first match wins, so a suffix that ends in another one would have to stand before it.
constexpr SourceKind kSourceKinds[] = {
    {".prefab.json", BuildDescribed},
    {".asset.json", BuildDescribed},
    {".mat.json", BuildDescribed},
    {".anim.json", BuildDescribed},
    {".svg", BuildSvg},
    {".picture.json", BuildPicture},
    {kAtlasSuffix, BuildAtlasFolder},
    {".sound.json", BuildSound},
    {".file.json", BuildImport},
};

// Takes a whole file name as well as a bare suffix, since a suffix ends with itself. Null means a
// raw file.
const SourceKind* KindOf(std::string_view file) {
    const auto found =
        std::ranges::find_if(kSourceKinds, [file](const SourceKind& kind) { return file.ends_with(kind.suffix); });
    return found == std::end(kSourceKinds) ? nullptr : found;
}

void ListSources(const std::string& folder, const std::string& prefix, std::vector<Source>& sources) {
    for (const FileEntry& entry : Files::List(folder)) {
        // A file left out here is not built by itself, but a document can still extend it. The
        // manifest is skipped only at the top, where the prefix is empty.
        if (entry.name.starts_with('_') || entry.name.starts_with('.') || prefix + entry.name == kManifest) continue;
        const std::string path = folder + "/" + entry.name;
        // An atlas folder is one source, so it is not entered and its SVG files do not become
        // assets of their own.
        if (entry.isFolder && !entry.name.ends_with(kAtlasSuffix)) {
            ListSources(path, prefix + entry.name + "/", sources);
            continue;
        }
        const SourceKind* kind = KindOf(entry.name);
        const std::string suffix = kind ? std::string(kind->suffix) : fs::path(entry.name).extension().string();
        // The name keeps its folders and loses the whole suffix: "menu.prefab.json" in "ui"
        // becomes "ui/menu".
        sources.push_back({path, prefix + entry.name.substr(0, entry.name.size() - suffix.size()), suffix});
    }
}

}  // namespace

// Has to agree with the names that the builders give, because a lookup asks here before anything
// is built.
bool Source::Gives(std::string_view assetName) const {
    return EqualsIgnoreCase(assetName, name) ||
           (suffix == kAtlasSuffix && EqualsIgnoreCase(assetName, name + std::string(kAtlasTextureEnding)));
}

void Container::Describe(Type<Container>& type) {
    type.Field("folder", &Container::folder).Field("file", &Container::file).Field("early", &Container::early);
}

void TableReference::Describe(Type<TableReference>& type) {
    type.Field("table", &TableReference::table)
        .Field("column", &TableReference::column)
        .Field("prefix", &TableReference::prefix);
}

void Content::Describe(Type<Content>& type) {
    type.Field("archive", &Content::archive)
        .Field("uses", &Content::uses)
        .Field("containers", &Content::containers)
        .Field("references", &Content::references);
}

Content Content::Open(const std::string& folder) {
    auto content = FromJson<Content>(Files::Read(fs::path(folder) / kManifest));
    for (Container& container : content.containers) {
        container.folder = (fs::path(folder) / container.folder).lexically_normal();
        // A container whose folder does not exist is kept, without sources.
        if (Files::FolderExists(container.folder)) ListSources(container.folder, "", container.sources);
    }
    // Only the containers are taken over, so what the used content uses in its turn does not come
    // along.
    if (!content.uses.empty()) content.usedContainers = Open(fs::path(folder) / content.uses).containers;
    return content;
}

void Content::Build(Source& source, const Rasteriser& rasteriser) const {
    Job job{source, rasteriser};
    // Own folders come before used ones, so a template that exists in both is taken from this
    // content.
    for (const auto* list : {&containers, &usedContainers}) {
        for (const Container& container : *list) job.roots.push_back(container.folder);
    }
    // The stored suffix leads to the same kind as the file name did when it was listed.
    const SourceKind* kind = KindOf(source.suffix);
    source.assets = kind ? kind->build(job) : BuildRaw(job);
}

}  // namespace veldrane::packer
