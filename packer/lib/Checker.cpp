/*
 * Proves built assets by compiling, decoding and validating them, and looks up the names that they
 * and the tables refer to. Looking up a name builds the source that gives it if that has not
 * happened yet, and loading an asset looks up and loads the assets it names in turn. Loaded
 * objects are kept by the address of their built asset, so each is decoded once however many refer
 * to it, and a source's list of assets must stay as it is once built.
 */
#include "Checker.h"

#include "platform/core/Text.h"
#include "platform/luabridge/LuaStack.h"
#include "platform/luabridge/LuaState.h"
#include "platform/render/Texture.h"
#include "platform/scene/Asset.h"
#include "platform/scene/GameObject.h"
#include "puzzle/level/BubbleGlobal.h"
#include "puzzle/level/LevelCheck.h"

#include <fmt/ranges.h>

#include <memory>

namespace veldrane::packer {
namespace {

void Validate(const GameObject& root) {
    std::vector<Ref<Component>> components;
    // Inactive objects are included, or mistakes in parts that start hidden would go unnoticed.
    root.GetComponentsInChildren(components, /*includeInactive=*/true);
    for (const Ref<Component>& component : components) {
        try {
            component->Validate();
        } catch (const ClientException& error) {
            Fail("{}: {}", component->ToString(), error.what());
        }
    }
}

// Lua's own text names the file and the line.
void Compile(const Source& source, const BuiltAsset& script) {
    // The state is closed on a throw too, but only after the error text has been copied out of it.
    const std::unique_ptr<lua_State, void (*)(lua_State*)> lua(luaL_newstate(), lua_close);
    if (!LuaState::Compile(lua.get(), script.bytes, "@" + source.path)) throw ClientException(PopErrorText(lua.get()));
}

bool IsLevelPackage(const BuiltAsset& asset) {
    return asset.extension == ".json" && StartsWithIgnoreCase(asset.name, BubbleGlobal::kPackageFolder) &&
           EndsWithIgnoreCase(asset.name, "_package");
}

void CheckLevels(const BuiltAsset& package) {
    const std::vector<std::string> mistakes = BubbleData::CheckPackage(package.bytes);
    if (!mistakes.empty()) Fail("{}", fmt::join(mistakes, "\n"));
}

}  // namespace

// The source must be built already: with an empty list of assets there is nothing to check and it
// passes.
void Checker::Check(Container& container, const Source& source) {
    for (const BuiltAsset& asset : source.assets) {
        // FindIn gives the first asset of that name, ignoring case, so any other address means
        // that the name is taken twice in this container.
        if (FindIn(container, asset.name).asset != &asset) Fail("another source is also named {}", asset.name);
        if (asset.extension == ".lua") Compile(source, asset);
        if (IsLevelPackage(asset)) CheckLevels(asset);
        // Scripts and level packages have had their checks above; raw bytes are no engine object
        // that could be decoded.
        if (asset.isRaw) continue;
        if (const auto* root = Load(container, asset).As<GameObject>()) Validate(*root);
    }
}

void Checker::Check(const TableReference& reference) {
    const BuiltAsset* table = Find(reference.table, nullptr).asset;
    if (!table) Fail("there is no such table");
    std::optional<size_t> column;
    for (const std::string_view line : Split(table->bytes, '\n')) {
        const auto cells = Split(TrimEnd(line, "\r"), '\t');
        // Lines are skipped until one holds the column's name. With the column "icon" second in
        // the heading and the prefix "ui/", the row "7, star" then asks for "ui/star". Rows that
        // are too short, or whose first cell is no number, are passed over.
        if (!column) {
            const auto heading = std::ranges::find(cells, reference.column);
            if (heading != cells.end()) column = heading - cells.begin();
        } else if (*column < cells.size() && ParseNumber<int>(cells[0])) {
            const std::string name = reference.prefix + std::string(cells[*column]);
            if (!Find(name, nullptr).asset) Fail("row {}: no asset \"{}\"", cells[0], name);
        }
    }
    if (!column) Fail("it has no column \"{}\"", reference.column);
}

Checker::Found Checker::Find(std::string_view name, Container* from) {
    // The asker's own container wins over all others, then the order of the lists decides, with
    // used content last.
    if (const Found own = from ? FindIn(*from, name) : Found{}; own.asset) return own;
    for (auto* list : {&mContent.containers, &mContent.usedContainers}) {
        for (Container& container : *list) {
            // Resources can be reached from everywhere. Otherwise an early container is closed to
            // the others, and an early asker sees none but its own.
            const bool reachable = container.IsResources() || !(container.early || (from && from->early));
            if (const Found found = reachable ? FindIn(container, name) : Found{}; found.asset) return found;
        }
    }
    return {};
}

Checker::Found Checker::FindIn(Container& container, std::string_view name) {
    for (Source& source : container.sources) {
        // Asked before building, so a lookup builds only the sources that can give the name.
        if (!source.Gives(name)) continue;
        if (source.assets.empty()) mContent.Build(source, mRasteriser);
        for (const BuiltAsset& asset : source.assets) {
            if (EqualsIgnoreCase(asset.name, name)) return {&container, &asset};
        }
    }
    return {};
}

Object& Checker::Load(Container& container, const BuiltAsset& asset) {
    // The empty handle goes in before decoding: if A names B and B names A, the second call for A
    // finds it and fails instead of recursing for ever. The entry stays valid while nested calls
    // insert, as a std::map does not move its elements.
    const auto [entry, isNew] = mLoaded.try_emplace(&asset);
    if (!isNew && !entry->second) Fail("{} refers to itself", asset.name);
    if (!isNew) return *entry->second;

    const auto resolve = [&](std::string_view name) {
        const Found found = Find(name, &container);
        return found.asset ? &Load(*found.container, *found.asset) : nullptr;
    };
    try {
        entry->second = asset.image.IsEmpty() ? Assets::Decode(asset.name + asset.extension, asset.bytes, resolve)
                                              : MakeAsset<Texture>(asset.image);
    } catch (const std::exception&) {
        // Without this the empty handle would stay, and a later load would report a reference to
        // itself in place of the real error.
        mLoaded.erase(entry);
        throw;
    }
    return *entry->second;
}

}  // namespace veldrane::packer
