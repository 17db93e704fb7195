/*
 * Finds named rectangles of one texture by binary search. OnLoaded checks and sorts the list, and
 * the constructor calls it too, because every lookup relies on that order. The material and the
 * sprite assets are made when first asked for. GetTexture and GetMaterial mark the atlas as loaded
 * and report the use through the hook, and UnloadData takes that mark back.
 */
#include "platform/render/Atlas.h"

#include "platform/render/Graphics.h"
#include "platform/render/Sprite.h"

namespace veldrane {
namespace {

std::string_view NameOf(const AtlasSprite& sprite) { return sprite.name; }

// Subtracts rather than adds, so that a huge start and length cannot overflow. With a side of 256
// and a length of 64, the start may be 0 to 192.
bool Fits(int start, int length, int side) { return start >= 0 && length >= 0 && start <= side - length; }

const RegisteredType<Atlas> kAtlasType;
const RegisteredType<Sprite> kSpriteType;

}  // namespace

void AtlasSprite::Describe(Type<AtlasSprite>& type) {
    type.Field("name", &AtlasSprite::name)
        .Field("x", &AtlasSprite::x)
        .Field("y", &AtlasSprite::y)
        .Field("width", &AtlasSprite::width)
        .Field("height", &AtlasSprite::height)
        .Field("border", &AtlasSprite::border);
}

void Sprite::Describe(Type<Sprite>& type) { type.Base<Asset>().Engine(); }

Sprite::Sprite(Atlas& atlas, const AtlasSprite& area) : mAtlas(atlas), mWidth(area.width), mHeight(area.height) {
    SetName(area.name);
}

void Atlas::Describe(Type<Atlas>& type) {
    type.Base<Asset>()
        .Field("texture", &Atlas::mTexture)
        .Field("lazy", &Atlas::mLazy)
        .Field("sprites", &Atlas::mSprites);
}

Atlas::Atlas(AssetRef<Texture> texture, std::vector<AtlasSprite> sprites, bool lazy)
    : mTexture(std::move(texture)), mLazy(lazy), mSprites(std::move(sprites)) {
    OnLoaded();
}

void Atlas::OnLoaded() {
    if (!mTexture) Fail("an atlas needs a texture");
    for (const AtlasSprite& sprite : mSprites) {
        if (!Fits(sprite.x, sprite.width, mTexture->Width()) || !Fits(sprite.y, sprite.height, mTexture->Height())) {
            Fail("sprite \"{}\" lies outside its texture", sprite.name);
        }
    }
    // Both Find methods and SpritesWithPrefix need this order, and mSpriteAssets is indexed by it.
    std::ranges::sort(mSprites, {}, &NameOf);
    mTexelSize = 1.0f / Vec2(mTexture->Width(), mTexture->Height());
}

std::span<const AtlasSprite> Atlas::SpritesWithPrefix(std::string_view prefix) const {
    // Cutting names to the prefix's length keeps them in order, so the matches lie side by side.
    // For "ab", the names a, ab, abc, b compare as a, ab, ab, b, and the middle two are returned.
    // An empty prefix matches them all.
    return std::ranges::equal_range(mSprites, prefix, {},
                                    [&](const AtlasSprite& sprite) { return NameOf(sprite).substr(0, prefix.size()); });
}

const AtlasSprite* Atlas::Find(std::string_view name) const {
    const auto found = std::ranges::lower_bound(mSprites, name, {}, &NameOf);
    return found != mSprites.end() && found->name == name ? &*found : nullptr;
}

// Any hint will do to start with: one that is out of range or stale falls through to the search.
// When the name is not found, the hint keeps its value.
const AtlasSprite* Atlas::Find(std::string_view name, size_t& hint) const {
    // The first of its name, as the search would find it.
    if (hint < mSprites.size() && mSprites[hint].name == name && (hint == 0 || mSprites[hint - 1].name != name)) {
        return &mSprites[hint];
    }
    const AtlasSprite* found = Find(name);
    if (found) hint = static_cast<size_t>(found - mSprites.data());
    return found;
}

Rect Atlas::UvRect(const AtlasSprite& sprite) const {
    // Sprites are measured down from the top but texture coordinates go up, so the lower edge is 1
    // minus the sprite's bottom. In a texture 100 high, y = 10 and height = 30 give 0.6, with a
    // height of 0.3.
    return {sprite.x * mTexelSize.x, 1 - (sprite.y + sprite.height) * mTexelSize.y, sprite.width * mTexelSize.x,
            sprite.height * mTexelSize.y};
}

Sprite* Atlas::GetSprite(std::string_view name) {
    const AtlasSprite* area = Find(name);
    if (!area) return nullptr;
    // Gives each sprite a slot at its own place in mSprites. After the first call this changes
    // nothing.
    mSpriteAssets.resize(mSprites.size());
    Ref<Sprite>& sprite = mSpriteAssets[area - mSprites.data()];
    if (!sprite) sprite = MakeAsset<Sprite>(*this, *area).Weak();
    return sprite.Get();
}

Material& Atlas::GetMaterial() {
    // Asked for on every call, not just when the material is made, so that each call counts as a
    // use.
    Texture* texture = GetTexture();
    if (!mMaterial) {
        mMaterial = MakeAsset<Material>(Shader::Find(Shader::kPlain));
        mMaterial->SetName(Name());
        mMaterial->SetMainTexture(texture);
    }
    return *mMaterial;
}

Texture* Atlas::GetTexture() {
    // Set before the hook runs, so that the hook already sees the texture through LoadedTexture.
    mLoaded = true;
    if (onUse) onUse(*this);
    return mTexture.Get();
}

// Goes by the textures noted in the last Draw stage. It does not look at mLazy, which is left to
// the caller.
bool Atlas::UnloadIfUndrawn() {
    if (mTexture && Graphics::IsTextureDrawn(*mTexture)) return false;
    UnloadData();
    return true;
}

void Atlas::UnloadData() {
    mLoaded = false;
    // The reference is kept, so a later GetTexture still has a texture to return.
    if (mTexture) mTexture->Evict();
}

void Atlas::CheckSprite(const Atlas* atlas, std::string_view name) {
    // Comes before the atlas is looked at, so an empty name passes even without one.
    if (name.empty()) return;
    if (!atlas) Fail("the sprite \"{}\" has no atlas", name);
    if (!atlas->Find(name)) Fail("the atlas {} has no sprite \"{}\"", atlas->Name(), name);
}

}  // namespace veldrane
