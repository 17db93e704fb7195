/*
 * Turns a content folder into finished containers in three stages: sources are built in parallel,
 * checked one after another, then packed and written. Content carries the state from stage to
 * stage, and packing reads the assets that each source holds. One Problems object gathers the
 * errors, so a broken source does not hide the mistakes in the others. The order matters: building
 * must be over before the checks start, and writing depends on what the list of problems holds by
 * then.
 */
#include "Packer.h"

#include "Checker.h"
#include "Parallel.h"
#include "platform/core/Files.h"
#include "platform/core/Text.h"
#include "platform/package/PackageWriter.h"

#include <mutex>

namespace veldrane::packer {
namespace {

using Method = ZipWriter::Method;

// Inflating these would cost more at start-up than it saves on disk.
constexpr std::string_view kStoredExtensions[] = {".png", ".wav", ".ttf", ".ttc", ".otf"};

class Problems {
public:
    // Turns an exception into lines of the report instead of letting it out, so the caller's loop
    // goes on with its next source. The lock covers the shared list and not the action, so
    // parallel jobs do not wait for one another and calls may nest, as they do in Pack.
    void Attempt(const std::string& subject, const std::function<void()>& action) {
        try {
            action();
        } catch (const std::exception& error) {
            // A line for each mistake, each naming its source once, in the order in which they were found.
            std::vector<std::string> lines;
            // With the subject "a.json", a message of the two lines "a.json: bad" and "no name"
            // gives "a.json: bad" and "a.json: no name".
            for (const std::string_view line : Split(error.what(), '\n')) {
                lines.push_back(line.starts_with(subject) ? std::string(line) : fmt::format("{}: {}", subject, line));
            }
            const std::scoped_lock lock(mLock);
            mGroups.push_back(std::move(lines));
        }
    }

    // The same whichever thread finished first.
    std::vector<std::string> Sorted() {
        // Groups compare by their first line, then by the next, so the lines of one failure stay
        // together. No lock is taken here: the worker threads must have finished, as they have
        // once BuildSources returns.
        std::ranges::sort(mGroups);
        std::vector<std::string> lines;
        for (const std::vector<std::string>& group : mGroups) lines.insert(lines.end(), group.begin(), group.end());
        return lines;
    }

private:
    std::mutex mLock;
    std::vector<std::vector<std::string>> mGroups;
};

void BuildSources(Content& content, const Rasteriser& rasteriser, Problems& problems) {
    // These point into the containers' own lists, so no source may be added or removed until the
    // threads are done.
    std::vector<Source*> sources;
    for (Container& container : content.containers) {
        for (Source& source : container.sources) sources.push_back(&source);
    }
    ForEachInParallel(sources.size(), [&](size_t index) {
        problems.Attempt(sources[index]->path, [&] { content.Build(*sources[index], rasteriser); });
    });
}

void CheckAssets(Content& content, const Rasteriser& rasteriser, Problems& problems) {
    Checker checker(content, rasteriser);
    for (Container& container : content.containers) {
        for (const Source& source : container.sources)
            problems.Attempt(source.path, [&] { checker.Check(container, source); });
    }
    for (const TableReference& reference : content.references) {
        problems.Attempt(reference.table, [&] { checker.Check(reference); });
    }
}

void AddToBundle(ZipWriter& bundle, std::string_view folder, const BuiltAsset& asset) {
    const bool stored = std::ranges::find(kStoredExtensions, asset.extension) != std::end(kStoredExtensions);
    bundle.Add(fmt::format("{}{}{}", folder, asset.name, asset.extension),
               asset.image.IsEmpty() ? asset.bytes : asset.image.EncodePng(), stored ? Method::Store : Method::Deflate);
}

std::string TopRowFirst(const Image& image) {
    std::string rgba;
    const auto width = static_cast<size_t>(image.Width());
    // The last row goes first: a picture three rows high is copied in the order 2, 1, 0. The test
    // comes before the decrement, so the unsigned counter is never used below 0.
    for (size_t row = static_cast<size_t>(image.Height()); row-- > 0;) {
        rgba.append(reinterpret_cast<const char*>(&image.Pixels()[row * width]), width * sizeof(Color32));
    }
    return rgba;
}

void AddToPackage(PackageWriter& package, const BuiltAsset& asset) {
    if (asset.isRaw) return package.AddRaw(asset.name, asset.bytes);
    if (!asset.image.IsEmpty()) {
        return package.AddTexture(asset.name, asset.image.Width(), asset.image.Height(), TopRowFirst(asset.image));
    }
    ZipWriter bundle;
    AddToBundle(bundle, "", asset);
    // A single such key anywhere in the prefab's text is enough to choose the other load type.
    const bool bindsReferences =
        asset.extension == ".prefab" && asset.bytes.find(R"("PrefabRef":)") != std::string::npos;
    package.AddBundle(asset.name, bundle.FinishSized(),
                      bindsReferences ? Orlin::LoadType::PrefabRef : Orlin::LoadType::None);
}

// The containers that the asset table is built from, one name to a line.
std::string IndexText(const Content& content, bool ofPackages) {
    std::string text;
    for (const Container& container : content.containers) {
        if (!container.early && container.IsPackage() == ofPackages)
            text += (text.empty() ? "" : "\n") + container.file;
    }
    return text;
}

std::string ContainerBytes(const Content& content, const Container& container) {
    PackageWriter package;
    ZipWriter bundle;
    for (const Source& source : container.sources) {
        for (const BuiltAsset& asset : source.assets) {
            if (container.IsPackage()) {
                AddToPackage(package, asset);
            } else {
                AddToBundle(bundle, container.IsResources() ? "" : "Assets/Data/", asset);
            }
        }
    }
    // Just a resources container carries the index texts, and a list without names gets no entry.
    if (container.IsResources()) {
        for (const auto& [name, ofPackages] : {std::pair("ab_idx.txt", false), std::pair("qom3_idx.txt", true)}) {
            if (std::string text = IndexText(content, ofPackages); !text.empty())
                bundle.Add(name, std::move(text), Method::Store);
        }
    }
    return container.IsPackage() ? package.Finish() : bundle.FinishSized();
}

void WriteIfChanged(const std::string& file, const std::string& bytes) {
    // An archive is as big as its content makes it: no record's bound applies to what the packer wrote.
    if (!Files::Exists(file) || Files::Read(file, Files::kAnySize) != bytes) Files::Replace(file, bytes);
}

void WriteContainers(const Content& content, const std::string& outFolder) {
    ZipWriter archive;
    for (const Container& container : content.containers) {
        // Without an archive name each container becomes a file of its own; with one they go
        // together under assets/ in a single archive.
        if (content.archive.empty()) {
            WriteIfChanged(outFolder + "/" + container.file, ContainerBytes(content, container));
        } else {
            archive.Add("assets/" + container.file, ContainerBytes(content, container), Method::Store);
        }
    }
    if (!content.archive.empty()) WriteIfChanged(outFolder + "/" + content.archive, archive.Finish());
}

}  // namespace

std::vector<std::string> Pack(const std::string& contentFolder, const std::string& outFolder) {
    Problems problems;
    // This outer attempt catches what belongs to no single source, such as a failure to open the
    // folder, while the attempts within keep their own errors and let the next stage run.
    problems.Attempt(contentFolder, [&] {
        Content content = Content::Open(contentFolder);
        const Rasteriser rasteriser(outFolder + "/pictures");
        BuildSources(content, rasteriser, problems);
        CheckAssets(content, rasteriser, problems);
        // VELDRANE_PACK_ANYWAY counts as set even when it is empty. The containers are then
        // written in spite of the problems, which are still returned.
        if (problems.Sorted().empty() || std::getenv("VELDRANE_PACK_ANYWAY")) WriteContainers(content, outFolder);
    });
    return problems.Sorted();
}

}  // namespace veldrane::packer
