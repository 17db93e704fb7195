/*
 * Looks characters up in the faces in their order and remembers each answer, misses included,
 * until OnLoaded drops them; kerning and the layouts of labels build on the same lookup.
 */
#include "platform/widgets/text/Font.h"

#include "platform/scene/Bundle.h"
#include "platform/widgets/text/Typeface.h"

namespace veldrane {
namespace {

const RegisteredType<Font> kFontType;

}  // namespace

void Font::Face::Describe(Type<Face>& type) { type.Field("file", &Face::file).Field("weight", &Face::weight); }

void Font::Describe(Type<Font>& type) {
    type.Base<Asset>().Engine().Field("faces", &Font::faces).Field("lineHeight", &Font::lineHeight);
}

Font* Font::Default() {
    static AssetRef<Font> font;
    if (!font) font = Resources::Load<Font>("fonts/Default");
    return font.Get();
}

void Font::OnLoaded() {
    mCharacters.clear();
    mTypefaces.clear();
    if (faces.empty()) Fail("a font needs a face");
    for (const Face& face : faces) mTypefaces.push_back(Typeface::Open(*face.file));
}

const Font::Character& Font::Find(char32_t code) {
    const auto [entry, isNew] = mCharacters.try_emplace(code);
    for (size_t i = 0; isNew && !entry->second.face && i < mTypefaces.size(); ++i) {
        if (const auto advance = mTypefaces[i]->Advance(code)) {
            // The weight widens the advance as well as the strokes: an advance of 0.5 with a
            // weight of 0.02 becomes 0.52. One index serves both lists, since OnLoaded opens one
            // typeface for each face.
            entry->second = {mTypefaces[i].get(), faces[i].weight, *advance + faces[i].weight};
        }
    }
    return entry->second;
}

float Font::Kerning(char32_t left, char32_t right) {
    Typeface* face = Find(left).face;
    return face && face == Find(right).face ? face->Kerning(left, right) : 0;
}

}  // namespace veldrane
