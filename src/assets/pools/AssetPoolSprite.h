// Hands out single sprites from the sprite lists under "addons/atlas/", and keeps the lists that are in use loaded.
#pragma once

#include "platform/scene/Behaviour.h"

namespace veldrane {

class Sprite;
class TexturePackerSprite;

class AssetPoolSprite final : public Behaviour {
public:
    static void Describe(Type<AssetPoolSprite>& type);

    static inline Ref<AssetPoolSprite> mInstance;

    static void Init();
    // Null before Init, when the list lacks the sprite and, with warnings, when there is no such list.
    static Sprite* GetSprite(std::string_view file, std::string_view spriteName);
    TexturePackerSprite* GetAtlas(std::string_view file);

private:
    struct TPSpriteData {
        std::string file;
        // Of the last use.
        uint32_t mTick = 0;
        Ref<TexturePackerSprite> mSprites;
        AssetRef<GameObject> mGameObject;
    };

    Routine CheckIdle();
    void DoUpdateQueue();

    // A handful, oldest first.
    std::vector<TPSpriteData> mTPSpritesDic;
};

}  // namespace veldrane
