#include "app/scenes/SceneLoad.h"
#include "assets/AssetBundleManager.h"
#include "luaapi/game/LuaToGameFunc.h"
#include "luahost/LuaRgsHelper.h"
#include "platform/render/Texture.h"

namespace veldrane::GameMod {
namespace {

using namespace LuaRgsHelper;
using Orlin::AssetBundleManager;
using Orlin::LoadedAsset;

// An engine object as a weak reference, a text asset as its bytes.
void PushAsset(const LoadedAsset& asset) {
    if (Object* const object = asset.object()) {
        LuaToAddonMgr::PushObject(ClientObject(object));
    } else if (asset.raw()) {
        Put(asset.raw()->bytes());
    } else {
        PutNil();
    }
}

}  // namespace

int LuaToLoadAsset::LoadAsset(lua_State* L) {
    if (!lua_isstring(L, 1) || !lua_isfunction(L, 2)) InvalidArguments("LoadAsset");
    // The extension at 3 does not change the lookup.
    const LoadedAsset asset = SceneLoad::GetPreloadAsset(Get<std::string>(1));
    if (!asset) return 0;

    const LuaStackGuard guard(L);
    ReserveStack(L, LUA_MINSTACK);
    const int handler = lua_gettop(L) + 1;
    PushTraceback(L);
    lua_pushvalue(L, 2);
    PushAsset(asset);
    if (lua_pcall(L, 1, 0, handler) != 0) throw ClientException(PopErrorText(L));
    return 0;
}

int LuaToLoadAsset::UnloadAsset(lua_State*) {
    const std::string name = Get<std::string>(1);
    if (name.empty()) return 0;
    Object* const object = AssetBundleManager::GetAsset(name).object();
    if (!object) return 0;
    const Orlin::Qom3AssetInfo* const info = AssetBundleManager::GetAssetInfo(name);
    // A texture made of a package's bytes has no source to come back from, so it goes for good.
    if (info && info->mSourceType == Orlin::SourceType::Package && info->mFileType == Orlin::Qom3FileType::Texture2D) {
        AssetBundleManager::DestroyAsset(object);
    } else if (Texture* const texture = ClientObject(object).As<Texture>()) {
        texture->Evict();
    }
    return 0;
}

int LuaToLoadAsset::CacheAsset(lua_State*) {
    PushAsset(AssetBundleManager::Cache(Get<std::string>(1)));
    return 1;
}

}  // namespace veldrane::GameMod
