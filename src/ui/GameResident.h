// The fonts that stay loaded for the whole run. Each is empty until LoadToGame, and stays so when its asset is missing.
#pragma once

#include "platform/core/Ref.h"

#include <string_view>

namespace veldrane {

class Font;
class GameObject;

class GameResident {
public:
    static constexpr std::string_view gURI_WORDART_1002 = "font-stable/WORDART-1002";
    static constexpr std::string_view gURI_WORDART_2002 = "font-stable/WORDART-2002";
    static constexpr std::string_view gURI_PEMBA_2001 = "font-stable/PEMBA-2001";
    static constexpr std::string_view gURI_PEMBA_2001_Gray = "font-stable/PEMBA-2001-Gray";
    static constexpr std::string_view gURI_WORDART_TTF_JP = "font-stable/Jojisin-Bold";
    static constexpr std::string_view gURI_WORDART_TTF_ZH = "font-stable/FZY4JW";
    static constexpr std::string_view gURI_WORDART_TTF_US = "font-stable/ROCKOULTRAFLF";

    // Templates of bitmap fonts.
    static inline AssetRef<GameObject> WORDART_1002, WORDART_2002, PEMBA_2001, PEMBA_2001_Gray;
    static inline AssetRef<Font> WORDART_TTF_JP, WORDART_TTF_ZH, WORDART_TTF_US;

    static bool LoadToGame();
    // Lets go of the light that sweeps over flow textures.
    static void Unload();
};

}  // namespace veldrane
