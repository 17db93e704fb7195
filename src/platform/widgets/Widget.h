// A rectangle of the interface, drawn by the nearest panel above it. The plain one draws nothing and serves as a
// container or a touch area. A widget does no work in a frame in which nothing about it changed.
#pragma once

#include "platform/widgets/UiNode.h"
#include "platform/widgets/WidgetGeometry.h"

namespace veldrane {

class DrawCall;
class Material;
class Shader;
class Texture;

enum class Pivot { TopLeft, Top, TopRight, Left, Center, Right, BottomLeft, Bottom, BottomRight };
// The side that is set; the other one follows it.
enum class AspectSource { Free, Width, Height };

void Describe(EnumType<Pivot>& type);
void Describe(EnumType<AspectSource>& type);

// (0, 0) for the bottom left, (1, 1) for the top right.
constexpr Vec2 OffsetOf(Pivot pivot) {
    constexpr int kPivotsPerRow = 3;
    const int row = static_cast<int>(pivot) / kPivotsPerRow;
    const int column = static_cast<int>(pivot) % kPivotsPerRow;
    return {column * 0.5f, 1 - row * 0.5f};
}

class Widget : public UiNode {
public:
    static void Describe(Type<Widget>& type);

    int Width() const { return mWidth < 0 ? kDefaultSize : mWidth; }
    int Height() const { return mHeight < 0 ? kDefaultSize : mHeight; }
    // Negative sizes count as 0, which draws nothing.
    void SetWidth(int width);
    void SetHeight(int height);
    void SetSize(int width, int height);
    AspectSource GetAspectSource() const { return mAspectSource; }
    // Keeps the proportions that the widget has now.
    void SetAspectSource(AspectSource source);
    // Takes the picture's own size at once, at a whole local position and a scale of plus or minus one.
    virtual void MakePixelPerfect();

    Vec2 PivotOffset() const { return OffsetOf(mPivot); }
    // Left, bottom, right and top in its own space.
    Vec4 LocalEdges() const;

    const Color& GetColor() const { return mColor; }
    void SetColor(const Color& color);
    float Alpha() const override { return mColor.a; }
    void SetAlpha(float alpha) override;

    // The part of the rectangle that is drawn in: left, bottom, right and top from 0 to 1.
    const Vec4& DrawRegion() const { return mDrawRegion; }
    void SetDrawRegion(const Vec4& region);
    // The edges that the picture is drawn between, in its own space.
    virtual Vec4 DrawingDimensions() const;

    // While on, the object has a box collider that follows the rectangle.
    void SetResizeCollider(bool resize);

    // Asked on every draw. Nothing is drawn without a texture.
    virtual Texture* MainTexture();
    // With a material its shader and properties are used; without one, GetShader.
    virtual Material* GetMaterial();
    virtual void SetMaterial(Material* material);
    // Null stands for the plain, blended one.
    virtual Shader* GetShader();
    // Drops the material.
    virtual void SetShader(Shader* shader);

    // Null while it is off or has no panel above it.
    Panel* GetPanel();
    // Null while it is not drawn. Good until the next frame's geometry.
    DrawCall* GetDrawCall() const { return mDrawCall; }
    // Has it filled anew, with its texture, material and shader asked for again.
    void MarkAsChanged();
    // Takes it out of its draw call now. It joins a panel again with this frame's geometry.
    void RemoveFromPanel();

    // Called with the material each time its draw call is rendered, with or without a display.
    void AddRenderCallback(Ref<Object> owner, std::function<void(Material&)> callback);

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnFieldSet() override;
    void OnTransformChanged() override;

protected:
    // Before the first fill after each enabling.
    virtual void OnInit() {}
    // Appends quads in its own space, coloured with Tint. Only for a changed widget that is in view.
    virtual void OnFill(WidgetGeometry& /*geometry*/) {}
    // On destruction, after the widget has left its panel and dropped its geometry.
    virtual void ClearPkgTexture() {}
    // On creation, when the template left out a side.
    virtual void ChooseDefaultSize(bool /*hasWidth*/, bool /*hasHeight*/) {}
    virtual void OnSizeChanged() {}
    // How far the fill may reach beyond the rectangle.
    virtual float Overhang() const { return 0; }
    // Whether its shader wants colours multiplied by their alpha.
    virtual bool PremultipliedAlpha();
    // Among widgets of one depth, text is drawn last.
    virtual bool IsText() const { return false; }

    Color Tint() const { return mColor.WithAlpha(1); }
    // Sets both sides whatever the aspect source, and keeps these proportions from now on.
    void SetNativeSize(int width, int height);

    // What the default GetMaterial and GetShader answer. Call MarkAsChanged after setting them.
    AssetRef<Material> mMaterial;
    AssetRef<Shader> mShader;

private:
    friend class DrawCall;
    friend class Panel;
    friend class WidgetUpdater;

    static constexpr int kUnset = -1;
    static constexpr int kDefaultSize = 100;

    // Widgets that agree in all three can share a draw call.
    struct Look {
        Ref<Texture> texture;
        Ref<Material> material;
        Ref<Shader> shader;
        bool operator==(const Look&) const = default;
    };
    struct RenderCallback {
        Ref<Object> owner;
        std::function<void(Material&)> call;
    };

    void OnAncestorsChanged() override;
    void OnFinalAlphaChanged() override { Enqueue(); }
    void OnDepthChanged() override;

    void Resize(int width, int height);
    void FitCollider();
    void Enqueue();
    void UpdateGeometry();
    void JoinPanel();
    void LeavePanel();
    bool IsInView(const Panel& panel) const;
    void Fill();
    bool IsDrawnBefore(const Widget& other) const;

    int mWidth = kUnset;
    int mHeight = kUnset;
    Color mColor;
    Pivot mPivot = Pivot::Center;
    AspectSource mAspectSource = AspectSource::Free;
    float mAspectRatio = 1;
    Vec4 mDrawRegion{0, 0, 1, 1};
    bool mResizeCollider = false;
    std::vector<RenderCallback> mRenderCallbacks;

    WidgetGeometry mGeometry;
    Look mLook;
    // The panel clears both of these before it or the draw call goes.
    Panel* mPanel = nullptr;
    DrawCall* mDrawCall = nullptr;
    // Its places in the panel's two lists and in the draw call's vertices.
    int mMemberIndex = -1;
    int mDrawnIndex = -1;
    size_t mFirstVertex = 0;
    bool mQueued = false;
    bool mNeedsInit = true;
    bool mNeedsPanel = true;
    bool mNeedsFill = true;
};

}  // namespace veldrane
