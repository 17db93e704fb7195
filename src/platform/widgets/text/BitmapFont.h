// A font whose characters are sprites of an atlas. It is a component, so that a template can carry it.
#pragma once

#include "platform/scene/Component.h"

#include <map>

namespace veldrane {

class Atlas;
struct AtlasSprite;

class BitmapFont final : public Component {
public:
    static void Describe(Type<BitmapFont>& type);

    // Null when the font lacks the character.
    const AtlasSprite* SpriteOf(char32_t code) const;

    void Validate() const override;

    AssetRef<Atlas> atlas;
    // A character's sprite is named by the prefix and the character, or what `glyphs` gives for it.
    std::string prefix;
    std::map<std::string, std::string, std::less<>> glyphs;
    // The font size at which the sprites have their own size, and the height of a line then.
    int size = 32;
    // Added to each sprite's width; negative where outlines should overlap.
    int spacing = 0;
    int spaceWidth = 8;
};

}  // namespace veldrane
