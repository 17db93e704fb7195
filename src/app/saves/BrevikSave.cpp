#include "app/saves/BrevikSave.h"

#include "app/saves/LocalSave.h"
#include "foundation/base/FWDebugUtil.h"
#include "luahost/frames/K2UI2DParent.h"
#include "platform/core/Files.h"

#include <nlohmann/json.hpp>

#include <set>

namespace veldrane {
namespace {

constexpr std::string_view kAsideTag = ".unreadable";

void LogFailure(const std::exception& error) { FWDebugUtil::LogError("BrevikSave error : {0}", ExceptionText(error)); }

// The next save would write over it, so it is kept under a name that no save has.
void MoveAside(const std::string& file) {
    try {
        const std::string copy = Files::MoveAside(file, kAsideTag);
        FWDebugUtil::LogError("BrevikSave error : {0} holds no save that can be read; it is kept as {1}", file, copy);
    } catch (const std::exception& error) {
        LogFailure(error);
    }
}

// A save is tried at every change, which may be every frame: each cause is logged once a run, and the player is told
// once a run.
void ReportFailedSave(const std::exception& error) {
    static std::set<std::string> causes;
    const std::string cause = ExceptionText(error);
    if (!causes.insert(cause).second) return;
    FWDebugUtil::LogError("BrevikSave error : {0}", cause);
    if (causes.size() == 1) K2UI2DParent::CallOnEvent(BrevikSave::kFailedEvent, cause);
}

}  // namespace

void BrevikSave::Describe(Type<BrevikSave>& type) { type.Field(kTextKey, &BrevikSave::mFruitsGameSave); }

void BrevikSave::Load() {
    for (const std::string& file : {mConfigTmpUri, mConfigUri}) {
        const std::optional<FileEntry> entry = Files::Stat(file);
        if (!entry || entry->isFolder) continue;
        try {
            if (const Json json = LocalSave::ReadJson(file); !json.is_null()) return DeserializeOverwrite(json);
        } catch (const std::exception& error) {
            LogFailure(error);
        }
        // An empty file has nothing to lose.
        if (entry->size > 0) MoveAside(file);
    }
}

void BrevikSave::Save() {
    try {
        Files::MakeFolder(ConfigDir());
        LocalSave::SaveEncrypt2Text(*this, Serialize());
    } catch (const std::exception& error) {
        ReportFailedSave(error);
    }
}

std::string BrevikSave::Serialize() const { return ToJson(*this); }

void BrevikSave::DeserializeOverwrite(const Json& json) {
    if (LocalSave::HasSaveText(json)) mFruitsGameSave = JsonValueText(json[kTextKey]);
}

}  // namespace veldrane
