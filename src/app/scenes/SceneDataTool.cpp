/*
 * Loads a scene index from the asset bundles and fills the shared mInfo with its template names.
 */
#include "app/scenes/SceneDataTool.h"

#include "assets/AssetBundleManager.h"
#include "foundation/FWDebugUtil.h"

#include <nlohmann/json.hpp>

namespace veldrane {
namespace {

// A missing key keeps the old list, while a key without a "files" array empties it: {"GUI":{}}
// clears GUI and leaves GameNode.
void ReadFiles(const Json& index, const char* key, std::vector<std::string>& files) {
    if (!index.contains(key)) return;
    files.clear();
    if (!index[key].contains("files") || !index[key]["files"].is_array()) return;
    for (const Json& file : index[key]["files"]) files.push_back(JsonValueText(file));
}

}  // namespace

bool SceneDataTool::LoadCFG(std::string_view file) {
    const std::string text = Orlin::AssetBundleManager::ABLoadText(file, ".json").value_or("");
    if (text.empty()) return false;
    try {
        const Json index = ParseJson(text);
        ReadFiles(index, "GUI", mInfo.GUI);
        ReadFiles(index, "GameNode", mInfo.GameNode);
        // JSON that is not an object has no keys, so both lists stay.
        return index.is_object();
    } catch (const ClientException& error) {
        FWDebugUtil::LogError("Bad scene json file {0} : {1}", file, ExceptionText(error));
        return false;
    }
}

}  // namespace veldrane
