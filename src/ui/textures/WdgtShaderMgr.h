// Finds the shaders of widgets: the game's own copy where its content ships one, else the engine's.
#pragma once

#include <string_view>

namespace veldrane {

class Shader;

class WdgtShaderMgr {
public:
    // By shader name, or with `fullPath` by asset name alone. Null when there is none.
    static Shader* Load(std::string_view name, bool fullPath);
};

}  // namespace veldrane
