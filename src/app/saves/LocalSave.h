// The front of the player's progress: reads it at the first scene load, writes it when the scripts hand over a new
// text, and is their library "LocalSave".
#pragma once

#include "platform/core/Json.h"

struct lua_State;

namespace veldrane {

class BrevikSave;
class UJsonBaseC;

class LocalSave {
public:
    static constexpr std::string_view libName = "LocalSave";
    static inline bool mArchiveIsLoaded = false;

    static void Register(lua_State* L);

    // Only the first call reads.
    static void OnBeginScene();
    static void DoFruitsGameSave(std::string text);
    static void DoSyncGameProgress();

    static bool HasSaveText(const Json& json);
    // The save in a plain or a scrambled file; null when the file is missing or holds none. Throws when it cannot be
    // read.
    static Json ReadJson(const std::string& path);
    // Replaces both files of the object. Throws when it cannot.
    static void SaveEncrypt2Text(const UJsonBaseC& object, std::string_view text);
    // The same with the scrambled bytes, which any thread may write: scrambling draws on the game's generator.
    static void ReplaceBoth(const std::string& tmpFile, const std::string& mainFile, std::string_view bytes);

private:
    static inline BrevikSave* mBrevikSave = nullptr;
};

}  // namespace veldrane
