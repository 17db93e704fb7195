/*
 * Reads the addon manifest, a tree of JSON documents in which an array names further documents and
 * an object maps addon names to entries. LoadModule gives each request a fresh ManifestReader,
 * which walks the tree depth first and appends to the caller's list. An exception is caught and
 * logged by the Read of the document in which it arises and becomes false there; the entries
 * appended before it stay in the list.
 */
#include "luahost/addons/LuaToAddon.h"

#include "assets/AssetBundleManager.h"
#include "foundation/FWDebugUtil.h"
#include "platform/core/Json.h"

#include <nlohmann/json.hpp>

namespace veldrane {
namespace {

using AddonMetaData = LuaToAddon::AddonMetaData;

const std::string kRootManifest = "lua/src/module";

// Both keys may be absent, so an empty object gives an invisible addon without files. A key of the
// wrong type throws, which ends the document in Read.
AddonMetaData ReadEntry(const std::string& name, const Json& entry) {
    if (!entry.is_object()) Fail("the entry of {} is no object", name);
    return {name, entry.value("files", std::vector<std::string>()), entry.value("visible", false)};
}

class ManifestReader {
public:
    ManifestReader(std::vector<AddonMetaData>& list, StringMap<AddonMetaData>* byName) : mList(list), mByName(byName) {}

    bool Read(const std::string& path) {
        const std::optional<std::string> text = LuaToAddon::getstr(path);
        if (!text) return false;
        bool complete = false;
        mOpen.push_back(path);
        try {
            complete = ReadDocument(ParseJson(*text));
        } catch (const std::exception& error) {
            FWDebugUtil::LogError("bad addon json file {0} : {1}", path, ExceptionText(error));
        }
        // Reached after a caught exception too. Without it, a second mention of a finished
        // document would look like a cycle.
        mOpen.pop_back();
        return complete;
    }

private:
    bool ReadDocument(const Json& root) {
        if (root.is_array()) {
            // Stops at the first nested document that answers false, so the paths after it are not
            // read.
            return std::ranges::all_of(root, [this](const Json& path) { return ReadNested(path.get<std::string>()); });
        }
        if (!root.is_object()) Fail("its root is neither an array nor an object");
        for (const auto& [name, entry] : root.items()) {
            mList.push_back(ReadEntry(name, entry));
            // A name found in two documents stays in the list twice, while the map keeps the later
            // entry.
            if (mByName) (*mByName)[name] = mList.back();
        }
        return true;
    }

    // Tests only the documents still open: if a names b and b names a, the throw comes while b is
    // read, so it is logged for b, and a merely answers false.
    bool ReadNested(const std::string& path) {
        if (std::ranges::find(mOpen, path) != mOpen.end()) Fail("it leads back to {}", path);
        return Read(path);
    }

    std::vector<AddonMetaData>& mList;
    StringMap<AddonMetaData>* mByName;
    // The documents that are being read, outermost first.
    std::vector<std::string> mOpen;
};

}  // namespace

std::vector<AddonMetaData> LuaToAddon::LoadModules() {
    std::vector<AddonMetaData> list;
    LoadModule(list, nullptr, kRootManifest);
    return list;
}

bool LuaToAddon::LoadModule(std::vector<AddonMetaData>& list, StringMap<AddonMetaData>* byName,
                            const std::string& path) {
    return ManifestReader(list, byName).Read(path);
}

std::optional<std::string> LuaToAddon::getstr(const std::string& path) {
    return Orlin::AssetBundleManager::ABLoadText(path, ".json");
}

}  // namespace veldrane
