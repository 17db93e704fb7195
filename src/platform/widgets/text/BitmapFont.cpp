/*
 * Finds the atlas sprite of a character by name: the prefix, then the character's entry in glyphs
 * or, without one, the character itself in UTF-8. Validate checks the mapped names ahead of use.
 */
#include "platform/widgets/text/BitmapFont.h"

#include "platform/core/Unicode.h"
#include "platform/render/Atlas.h"

namespace veldrane {
namespace {

const RegisteredType<BitmapFont> kBitmapFontType;

}  // namespace

void BitmapFont::Describe(Type<BitmapFont>& type) {
    type.Base<Component>()
        .Field("atlas", &BitmapFont::atlas)
        .Field("prefix", &BitmapFont::prefix)
        .Field("glyphs", &BitmapFont::glyphs)
        .Field("size", &BitmapFont::size)
        .Field("spacing", &BitmapFont::spacing)
        .Field("spaceWidth", &BitmapFont::spaceWidth);
}

const AtlasSprite* BitmapFont::SpriteOf(char32_t code) const {
    if (!atlas || size <= 0) return nullptr;
    std::string character;
    AppendCodePoint(character, code);
    const auto named = glyphs.find(character);
    // With the prefix "big_", a 7 without an entry looks for "big_7", and a colon mapped to
    // "colon" for "big_colon".
    const std::string_view suffix = named != glyphs.end() ? named->second : character;

    const auto sprites = atlas->SpritesWithPrefix(prefix);
    const auto found = std::ranges::find(sprites, suffix, [this](const AtlasSprite& sprite) {
        // The names in this range start with the prefix, so the cut stays within them.
        return std::string_view(sprite.name).substr(prefix.size());
    });
    return found != sprites.end() ? &*found : nullptr;
}

void BitmapFont::Validate() const {
    if (!atlas || size <= 0) Fail("a bitmap font needs an atlas and a size");
    if (atlas->SpritesWithPrefix(prefix).empty()) Fail("no sprite of {} starts with \"{}\"", atlas->Name(), prefix);
    // Covers mapped characters alone; for any other without a sprite, SpriteOf returns null.
    for (const auto& [character, name] : glyphs) {
        if (!atlas->Find(prefix + name)) Fail("the atlas {} has no sprite \"{}{}\"", atlas->Name(), prefix, name);
    }
}

}  // namespace veldrane
