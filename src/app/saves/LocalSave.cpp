/*
 * Keeps the scripts' save text in the shared BrevikSave and offers scripts the calls to read,
 * store, export and import it. OnBeginScene does the one disk read, and later script calls work on
 * the same instance in memory. Storing a text also flushes it.
 */
#include "app/saves/LocalSave.h"

#include "app/saves/BrevikSave.h"
#include "foundation/FWDebugUtil.h"
#include "luahost/LuaRgsHelper.h"
#include "platform/core/Json.h"

#include <nlohmann/json.hpp>

namespace veldrane {
namespace {

using namespace LuaRgsHelper;

int GetFruitsGameSave(lua_State*) {
    const std::string& text = BrevikSave::GetInstance().mFruitsGameSave;
    return text.empty() ? Put(false) : Put(true, text);
}

std::string GetUpLoadStream() { return BrevikSave::GetInstance().Serialize(); }

// Answers false for an empty text or a ClientException, which is logged; other exceptions pass
// through to the caller.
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

}  // namespace

void LocalSave::Register(lua_State*) { RegisterModule(libName, kLocalSave); }

void LocalSave::OnBeginScene() {
    if (mBrevikSave) return;
    // Set before Read, so a Read that throws is not tried again by the next scene.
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

}  // namespace veldrane
