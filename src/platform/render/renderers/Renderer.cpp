/*
 * Turns every enabled renderer into one draw item a frame. Enabling and disabling keep LiveList up
 * to date; SubmitAll, which kSource is built with, walks that list, and Submit describes the item
 * and leaves the geometry to the subclass's Fill. PictureOf, Tint and AddQuad are the shared steps
 * that Fill builds on.
 */
#include "platform/render/renderers/Renderer.h"

namespace veldrane {
namespace {

const RegisteredType<Renderer> kRendererType;

}  // namespace

const DrawSource Renderer::kSource(&Renderer::SubmitAll);

void Renderer::Describe(Type<Renderer>& type) {
    type.Base<Behaviour>()
        .Engine()
        .Field("material", &Renderer::mMaterial)
        .Field("color", &Renderer::color)
        .Field("additive", &Renderer::additive)
        .Field("sortingLayer", &Renderer::sortingLayer)
        .Field("sortingOrder", &Renderer::sortingOrder)
        .Field("renderQueue", &Renderer::renderQueue);
}

void Renderer::SetSharedMaterial(Material* material) { mMaterial = material; }

Material* Renderer::OwnMaterial() {
    // The id tells whether the present material is the copy made here. After SetSharedMaterial
    // puts in another one the ids differ, and the next call clones that.
    if (mMaterial && mMaterial.InstanceId() != mOwnMaterialId) {
        mMaterial = mMaterial->Clone();
        mOwnMaterialId = mMaterial.InstanceId();
    }
    return mMaterial.Get();
}

void Renderer::OnEnable() { LiveList<Renderer>::Add(*this); }
void Renderer::OnDisable() { LiveList<Renderer>::Remove(*this); }

Picture Renderer::PictureOf(Atlas* atlas, const AtlasSprite* sprite) const {
    Picture picture;
    if (atlas && sprite) {
        picture = {atlas->GetTexture(), atlas->UvRect(*sprite)};
    } else if (mMaterial) {
        picture = mMaterial->MainPicture();
    }
    // The sheet cell is cut from whatever rectangle was chosen, an atlas sprite's included.
    if (mMaterial) picture.uv = mMaterial->SheetCell(picture.uv);
    return picture;
}

Color Renderer::Tint() const { return mMaterial ? color * mMaterial->color : color; }

void Renderer::AddQuad(std::vector<Vertex>& vertices, const Vec3& center, const Vec3& right, const Vec3& up,
                       const Rect& uv, Color32 color) {
    vertices.resize(vertices.size() + 4);
    WriteQuad(&vertices[vertices.size() - 4], center, right, up, uv, color);
}

void Renderer::SubmitAll(DrawList& list) {
    for (Renderer* renderer : LiveList<Renderer>::All()) renderer->Submit(list);
}

void Renderer::Submit(DrawList& list) {
    if (!HasQuads()) return;
    const Material* material = mMaterial.Get();
    DrawItem item{
        .toWorld = GetTransform().WorldMatrix(),
        .material = material,
        .additive = additive,
        .layer = GetGameObject().Layer(),
        .sortingLayer = sortingLayer,
        .renderQueue = material && material->renderQueue != Material::kNoQueue ? material->renderQueue : renderQueue,
        .sortingOrder = sortingOrder,
        .tieBreak = InstanceId(),
    };
    mVertices.clear();
    ViewCull& views = list.Views();
    // Compared after Fill to tell why there are no vertices: a higher count means quads were left
    // out as outside the views, and the item is recorded as unseen. Otherwise it is added as
    // usual, even if empty.
    const size_t missed = views.MissCount();
    Fill(mVertices, item, views);
    item.vertices = mVertices;
    if (mVertices.empty() && views.MissCount() != missed) {
        list.AddUnseen(item);
    } else {
        list.Add(item);
    }
}

}  // namespace veldrane
