#include "app/saves/LocalSave.h"

#include "app/saves/BrevikSave.h"
#include "app/saves/Encrypt.h"
#include "foundation/base/FWDebugUtil.h"
#include "luahost/LuaRgsHelper.h"
#include "platform/core/Files.h"

#include <nlohmann/json.hpp>

namespace veldrane {
namespace {

using namespace LuaRgsHelper;

int GetFruitsGameSave(lua_State*) {
    const std::string& text = BrevikSave::GetInstance().mFruitsGameSave;
    return text.empty() ? Put(false) : Put(true, text);
}

std::string GetUpLoadStream() { return BrevikSave::GetInstance().Serialize(); }

bool SyncLoadDataStream(std::string_view text) {
    if (text.empty()) return false;
    try {
        BrevikSave::GetInstance().DeserializeOverwrite(ParseJson(text));
        return true;
    } catch (const ClientException& error) {
        FWDebugUtil::LogError("Sync, BrevikSave error : {0}", ExceptionText(error));
        return false;
    }
}

constexpr LuaBinding kLocalSave[] = {
    {"FruitsGameSaveToJson", Bound<&LocalSave::DoFruitsGameSave>},
    {"GetFruitsGameSave", GetFruitsGameSave},
    {"GetUpLoadStream", Bound<&GetUpLoadStream>},
    {"SyncLoadDataStream", Bound<&SyncLoadDataStream>},
    {"ClickToSyncGameLogic", Bound<&LocalSave::DoSyncGameProgress>},
};

// A scrambled file is not expected to parse.
Json ParsePlain(std::string_view bytes) {
    try {
        return ParseJson(bytes);
    } catch (const ClientException&) {
        return nullptr;
    }
}

}  // namespace

void LocalSave::Register(lua_State*) { RegisterModule(libName, kLocalSave); }

void LocalSave::OnBeginScene() {
    if (mBrevikSave) return;
    mBrevikSave = &BrevikSave::GetInstance();
    mBrevikSave->Read();
    mArchiveIsLoaded = true;
}

void LocalSave::DoFruitsGameSave(std::string text) {
    BrevikSave& save = BrevikSave::GetInstance();
    save.mFruitsGameSave = std::move(text);
    save.Flush();
}

void LocalSave::DoSyncGameProgress() {
    if (mBrevikSave) mArchiveIsLoaded = true;
}

bool LocalSave::HasSaveText(const Json& json) {
    return json.contains(BrevikSave::kTextKey) && !json[BrevikSave::kTextKey].is_null();
}

Json LocalSave::ReadJson(const std::string& path) {
    if (!Files::Exists(path)) return nullptr;
    const std::string bytes = Files::Read(path);
    if (Json plain = ParsePlain(bytes); HasSaveText(plain)) return plain;
    try {
        if (Json unscrambled = ParseJson(Orlin::Encrypt::DecryptString(bytes)); HasSaveText(unscrambled))
            return unscrambled;
    } catch (const ClientException& error) {
        FWDebugUtil::LogError("ReadJson error : {0}", ExceptionText(error));
    }
    return nullptr;
}

void LocalSave::SaveEncrypt2Text(const UJsonBaseC& object, std::string_view text) {
    const std::string bytes = Orlin::Encrypt::EncryptString(text);
    if (!bytes.empty()) ReplaceBoth(object.mConfigTmpUri, object.mConfigUri, bytes);
}

void LocalSave::ReplaceBoth(const std::string& tmpFile, const std::string& mainFile, std::string_view bytes) {
    // The Tmp file is read first, so it must never be the older of the two.
    Files::Replace(tmpFile, bytes);
    Files::Replace(mainFile, bytes);
}

}  // namespace veldrane
