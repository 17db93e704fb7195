// The numbers of the game's layers; -1 for one that the engine does not have.
#pragma once

#include "platform/scene/GameObject.h"

namespace veldrane {

struct LayerManager {
    static LayerManager& Get() {
        static LayerManager layers;
        return layers;
    }

    int Wdgt = LayerByName("Wdgt");
    int Player = LayerByName("Player");
    int Shadow = LayerByName("Shadow");
    int Default = LayerByName("Default");
    int Map = LayerByName("Map");
};

}  // namespace veldrane
