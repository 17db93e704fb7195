// The base of the components that draw by themselves, outside any widget panel. One that is disabled draws nothing.
#pragma once

#include "platform/render/AlphaTarget.h"
#include "platform/render/Atlas.h"
#include "platform/render/DrawList.h"
#include "platform/render/LiveList.h"
#include "platform/scene/Behaviour.h"

namespace veldrane {

class Renderer : public Behaviour, public AlphaTarget {
public:
    static void Describe(Type<Renderer>& type);

    // Null draws with the plain shader.
    Material* SharedMaterial() const { return mMaterial.Get(); }
    void SetSharedMaterial(Material* material);
    // A copy that only this renderer uses, made on the first call; null when it has no material.
    Material* OwnMaterial();

    const Color& GetColor() const { return color; }
    void SetColor(const Color& tint) { color = tint; }
    float Alpha() const override { return color.a; }
    void SetAlpha(float alpha) override { color.a = alpha; }

    void OnEnable() override;
    void OnDisable() override;

    // Multiplies whatever it draws.
    Color color;
    // Adds its light to the picture, whatever the material.
    bool additive = false;
    SortingLayer sortingLayer = SortingLayer::Default;
    int sortingOrder = 0;
    // The material's queue, when it has one, comes first.
    int renderQueue = kEffectQueue;

protected:
    Renderer() = default;

    // Appends this frame's quads to `vertices`, and sets the item's texture and, if it is not the object's own, space.
    // It may leave out those that `views` tells lie outside the views, once aimed at the item in its space.
    virtual void Fill(std::vector<Vertex>& vertices, DrawItem& item, ViewCull& views) = 0;
    // False when it would fill nothing this frame, so that it is not asked to.
    virtual bool HasQuads() const { return true; }

    // The sprite if there is one, else the material's picture, else plain white; cut to the material's sheet cell.
    Picture PictureOf(Atlas* atlas, const AtlasSprite* sprite) const;
    // Its colour times the material's.
    Color Tint() const;
    static void AddQuad(std::vector<Vertex>& vertices, const Vec3& center, const Vec3& right, const Vec3& up,
                        const Rect& uv, Color32 color);
    // The same four vertices, written over those at `quad`.
    static void WriteQuad(Vertex* quad, const Vec3& center, const Vec3& right, const Vec3& up, const Rect& uv,
                          Color32 color) {
        quad[0] = {center - right - up, {uv.x, uv.y}, color};
        quad[1] = {center - right + up, {uv.x, uv.YMax()}, color};
        quad[2] = {center + right + up, {uv.XMax(), uv.YMax()}, color};
        quad[3] = {center + right - up, {uv.XMax(), uv.y}, color};
    }

private:
    static void SubmitAll(DrawList& list);
    void Submit(DrawList& list);

    static const DrawSource kSource;
    friend class LiveList<Renderer>;

    AssetRef<Material> mMaterial;
    int mOwnMaterialId = 0;
    std::vector<Vertex> mVertices;
    size_t mLiveIndex = 0;
};

}  // namespace veldrane
