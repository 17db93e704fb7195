// The front of the player's progress: reads it at the first scene load, writes it when the scripts hand over a new
// text, and is their library "LocalSave".
#pragma once

#include <string>
#include <string_view>

struct lua_State;

namespace veldrane {

class BrevikSave;

class LocalSave {
public:
    static constexpr std::string_view libName = "LocalSave";
    static inline bool mArchiveIsLoaded = false;

    static void Register(lua_State* L);

    // Only the first call reads.
    static void OnBeginScene();
    static void DoFruitsGameSave(std::string text);
    static void DoSyncGameProgress();

private:
    static inline BrevikSave* mBrevikSave = nullptr;
};

}  // namespace veldrane
