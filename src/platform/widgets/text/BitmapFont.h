// A font whose characters are sprites of an atlas. It is a component, so that a template can carry it.
#pragma once

#include "platform/scene/Component.h"

#include <map>

namespace veldrane {

class Atlas;

class BitmapFont final : public Component {
public:
    static void Describe(Type<BitmapFont>& type);

    // The name of a character's sprite; empty when the font lacks it.
    std::string_view SpriteOf(char32_t code) const;

    void Validate() const override;

    AssetRef<Atlas> atlas;
    // From a character to its sprite's name.
    std::map<std::string, std::string, std::less<>> glyphs;
    // The font size at which the sprites have their own size, and the height of a line then.
    int size = 32;
    // Added to each sprite's width; negative where outlines should overlap.
    int spacing = 0;
    int spaceWidth = 8;
};

}  // namespace veldrane
