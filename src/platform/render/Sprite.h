// One picture of an atlas as an asset of its own, named after it. Atlas::GetSprite makes it.
#pragma once

#include "platform/render/Atlas.h"

namespace veldrane {

class Sprite final : public Asset {
public:
    // How many of a sprite's pixels make one unit of the renderer's space, unless the renderer says otherwise.
    static constexpr float kPixelsPerUnit = 100;

    static void Describe(Type<Sprite>& type);

    Sprite(Atlas& atlas, const AtlasSprite& area);

    // Null once the atlas has been destroyed.
    Atlas* GetAtlas() const { return mAtlas.Get(); }
    int Width() const { return mWidth; }
    int Height() const { return mHeight; }

private:
    AssetRef<Atlas> mAtlas;
    int mWidth;
    int mHeight;
};

}  // namespace veldrane
