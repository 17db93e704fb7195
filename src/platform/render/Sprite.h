// One picture of an atlas as an asset of its own, named after it. Atlas::GetSprite makes it.
#pragma once

#include "platform/render/Atlas.h"

namespace veldrane {

class Sprite final : public Asset {
public:
    // The screen is 1280 pixels and 2 world units high, so at the scene's root a sprite shows at its own size.
    static constexpr float kPixelsPerUnit = 640;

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
