#include "app/saves/BrevikSave.h"

#include "app/saves/LocalSave.h"
#include "foundation/base/FWDebugUtil.h"
#include "platform/core/Files.h"

#include <nlohmann/json.hpp>

namespace veldrane {
namespace {

void LogFailure(const std::exception& error) { FWDebugUtil::LogError("BrevikSave error : {0}", ExceptionText(error)); }

}  // namespace

void BrevikSave::Describe(Type<BrevikSave>& type) { type.Field(kTextKey, &BrevikSave::mFruitsGameSave); }

void BrevikSave::Load() {
    for (const std::string& file : {mConfigTmpUri, mConfigUri}) {
        try {
            if (const Json json = LocalSave::ReadJson(file); !json.is_null()) return DeserializeOverwrite(json);
        } catch (const std::exception& error) {
            LogFailure(error);
        }
    }
}

void BrevikSave::Save() {
    try {
        Files::MakeFolder(ConfigDir());
        LocalSave::SaveEncrypt2Text(*this, Serialize());
    } catch (const std::exception& error) {
        LogFailure(error);
    }
}

std::string BrevikSave::Serialize() const { return ToJson(*this); }

void BrevikSave::DeserializeOverwrite(const Json& json) {
    if (LocalSave::HasSaveText(json)) mFruitsGameSave = JsonValueText(json[kTextKey]);
}

}  // namespace veldrane
