/*
 * Holds a widget's size, colour, look and vertices, and brings them up to date in one deferred
 * step. Setters and tree changes set flags and queue the widget once; UpdateGeometry then finds
 * its panel, tests whether it can be seen, refills the vertices if needed and places them in the
 * draw call. Colour and size changes ask for a refill, while alpha takes its own path through
 * NotifyAlphaChanged. A change of look, vertex count or depth makes the panel batch again.
 */
#include "platform/widgets/Widget.h"

#include "platform/core/EngineLog.h"
#include "platform/render/Collider.h"
#include "platform/widgets/DrawCall.h"
#include "platform/widgets/Panel.h"
#include "platform/widgets/WidgetUpdater.h"

namespace veldrane {
namespace {

constexpr size_t kVerticesPerQuad = 4;

const RegisteredType<Widget> kWidgetType;

}  // namespace

void Describe(EnumType<Pivot>& type) {
    type.Value("TopLeft", Pivot::TopLeft)
        .Value("Top", Pivot::Top)
        .Value("TopRight", Pivot::TopRight)
        .Value("Left", Pivot::Left)
        .Value("Center", Pivot::Center)
        .Value("Right", Pivot::Right)
        .Value("BottomLeft", Pivot::BottomLeft)
        .Value("Bottom", Pivot::Bottom)
        .Value("BottomRight", Pivot::BottomRight);
}

void Describe(EnumType<AspectSource>& type) {
    type.Value("Free", AspectSource::Free).Value("Width", AspectSource::Width).Value("Height", AspectSource::Height);
}

void Widget::Describe(Type<Widget>& type) {
    type.Base<UiNode>()
        .Field("width", &Widget::mWidth)
        .Field("height", &Widget::mHeight)
        .Field("color", &Widget::mColor)
        .Field("pivot", &Widget::mPivot)
        .Field("aspect", &Widget::mAspectSource)
        .Field("resizeCollider", &Widget::mResizeCollider)
        .Field("material", &Widget::mMaterial);
}

void Widget::SetWidth(int width) {
    // The height rules here, so a width set from outside is ignored. Where the width rules, the
    // height follows: with a ratio of 2, a width of 300 gives a height of 150.
    if (mAspectSource == AspectSource::Height) return;
    Resize(width, mAspectSource == AspectSource::Width ? RoundToInt(width / mAspectRatio) : Height());
}

void Widget::SetHeight(int height) {
    if (mAspectSource == AspectSource::Width) return;
    Resize(mAspectSource == AspectSource::Height ? RoundToInt(height * mAspectRatio) : Width(), height);
}

void Widget::SetSize(int width, int height) {
    switch (mAspectSource) {
        case AspectSource::Free: return Resize(width, height);
        case AspectSource::Width: return SetWidth(width);
        case AspectSource::Height: return SetHeight(height);
    }
}

void Widget::SetAspectSource(AspectSource source) {
    mAspectSource = source;
    // With an empty side there is no ratio to take, so the former one stays.
    if (Width() > 0 && Height() > 0) mAspectRatio = static_cast<float>(Width()) / Height();
}

void Widget::SetNativeSize(int width, int height) {
    // Resize goes past the aspect rule, so both sides are taken as given; the ratio is then
    // measured anew from them.
    Resize(width, height);
    SetAspectSource(mAspectSource);
}

void Widget::Resize(int width, int height) {
    width = std::max(width, 0);
    height = std::max(height, 0);
    // Compared after clamping, so a negative size on a side that is already 0 counts as no change.
    if (width == mWidth && height == mHeight) return;
    mWidth = width;
    mHeight = height;
    FitCollider();
    MarkAsChanged();
    OnSizeChanged();
}

void Widget::MakePixelPerfect() {
    Transform& transform = GetTransform();
    const Vec3 scale = transform.LocalScale();
    transform.SetLocalPosition(RoundEven(transform.LocalPosition()));
    // The signs stay so that a mirrored widget remains mirrored: a scale of (-1.7, 0.9) becomes
    // (-1, 1).
    transform.SetLocalScale({std::copysign(1.0f, scale.x), std::copysign(1.0f, scale.y), 1});
}

Vec4 Widget::LocalEdges() const {
    const Vec2 size(Width(), Height());
    // The pivot is the local origin: for 100 by 40 and a pivot offset of (0.5, 0.5), the edges are
    // -50, -20, 50 and 20.
    const Vec2 low = -PivotOffset() * size;
    return {low, low + size};
}

void Widget::SetColor(const Color& color) {
    SetAlpha(color.a);
    // Alpha is already dealt with, so this compares the other channels alone; a pure fade asks for
    // no refill.
    if (color.WithAlpha(mColor.a) == mColor) return;
    mColor = color.WithAlpha(mColor.a);
    MarkAsChanged();
}

void Widget::SetAlpha(float alpha) {
    alpha = Clamp01(alpha);
    if (std::exchange(mColor.a, alpha) != alpha) NotifyAlphaChanged();
}

void Widget::SetDrawRegion(const Vec4& region) {
    if (std::exchange(mDrawRegion, region) != region) MarkAsChanged();
}

Vec4 Widget::DrawingDimensions() const {
    const Vec4 edges = LocalEdges();
    // The region is in fractions of the size: edges -50 to 50 with a region from 0 to 0.5 give -50
    // to 0.
    return {Lerp(edges.x, edges.z, mDrawRegion.x), Lerp(edges.y, edges.w, mDrawRegion.y),
            Lerp(edges.x, edges.z, mDrawRegion.z), Lerp(edges.y, edges.w, mDrawRegion.w)};
}

void Widget::SetResizeCollider(bool resize) {
    mResizeCollider = resize;
    FitCollider();
}

void Widget::FitCollider() {
    if (!mResizeCollider) return;
    HitBox* box = GetComponent<HitBox>();
    if (!box) box = &GetGameObject().AddComponent<BoxCollider>();
    const Vec2 size(Width(), Height());
    box->center = Vec3((Vec2(0.5f) - PivotOffset()) * size, 0);
    box->size = Vec3(size, 0);
}

Texture* Widget::MainTexture() { return mMaterial ? mMaterial->MainTexture() : nullptr; }

Material* Widget::GetMaterial() { return mMaterial.Get(); }

void Widget::SetMaterial(Material* material) {
    if (mMaterial == material) return;
    mMaterial = material;
    MarkAsChanged();
}

Shader* Widget::GetShader() { return mMaterial ? &mMaterial->GetShader() : mShader.Get(); }

void Widget::SetShader(Shader* shader) {
    // A material takes precedence over mShader, so setting the same shader is still a change while
    // a material is there to be dropped.
    if (mShader == shader && !mMaterial) return;
    mShader = shader;
    mMaterial = nullptr;
    MarkAsChanged();
}

bool Widget::PremultipliedAlpha() {
    const Shader* shader = GetShader();
    return shader && shader->Kind() == ShaderKind::Premultiplied;
}

void Widget::AddRenderCallback(Ref<Object> owner, std::function<void(Material&)> callback) {
    mRenderCallbacks.push_back({owner, std::move(callback)});
}

void Widget::OnCreate() {
    WatchTransform();
    // A negative side means that no size was given. It must be chosen first, since the ratio and
    // the collider below are taken from the size.
    if (mWidth < 0 || mHeight < 0) ChooseDefaultSize(mWidth >= 0, mHeight >= 0);
    SetAspectSource(mAspectSource);
    FitCollider();
}

void Widget::OnEnable() {
    mNeedsInit = true;
    mNeedsFill = true;
    UiNode::OnEnable();
}

void Widget::OnDisable() {
    LeavePanel();
    UiNode::OnDisable();
}

void Widget::OnDestroy() {
    LeavePanel();
    mGeometry = {};
    ClearPkgTexture();
}

void Widget::OnFieldSet() {
    UiNode::OnFieldSet();
    FitCollider();
    MarkAsChanged();
}

void Widget::OnTransformChanged() { Enqueue(); }

// The geometry lies in the widget's own space, so a move within its panel leaves it as it is; a new panel fills it
// again (JoinPanel).
void Widget::OnAncestorsChanged() {
    mNeedsPanel = true;
    Enqueue();
}

void Widget::OnDepthChanged() {
    // This relies on a widget with a drawn index of 0 or more having a panel.
    if (mDrawnIndex >= 0) mPanel->mNeedsRebatch = true;
}

void Widget::MarkAsChanged() {
    mNeedsFill = true;
    Enqueue();
}

void Widget::Enqueue() {
    // The flag keeps a widget from being queued twice, however many setters run before its update.
    if (IsActiveAndEnabled() && !std::exchange(mQueued, true)) WidgetUpdater::Enqueue(*this);
}

Panel* Widget::GetPanel() {
    if (mNeedsPanel && IsActiveAndEnabled()) JoinPanel();
    return mPanel;
}

void Widget::RemoveFromPanel() {
    LeavePanel();
    // LeavePanel has set mNeedsPanel, so the queued update looks for a panel again and may join
    // the same one.
    MarkAsChanged();
}

void Widget::JoinPanel() {
    Panel* panel = PanelAbove();
    // PanelAbove may return a remembered node or one that is merely enabled, so whether it is
    // active is checked here.
    if (panel && !panel->IsActiveAndEnabled()) panel = nullptr;
    if (panel != mPanel) {
        LeavePanel();
        if (panel) panel->Add(*this);
        mNeedsFill = true;
    }
    // Cleared last, because LeavePanel above sets it.
    mNeedsPanel = false;
}

void Widget::LeavePanel() {
    if (mPanel) mPanel->Remove(*this);
    mNeedsPanel = true;
}

void Widget::UpdateGeometry() {
    // Cleared before the work, so that a change made by OnInit or the fill can queue the widget
    // again.
    mQueued = false;
    if (IsActiveAndEnabled() && std::exchange(mNeedsInit, false)) OnInit();
    Panel* panel = GetPanel();
    if (!panel) return;

    float finalAlpha = 0;
    // The view test comes first, which spares a hidden widget the walk up the tree for its alpha.
    if (!IsInView(*panel) || (finalAlpha = FinalAlpha()) < kMinVisibleAlpha) {
        // Its texture may be unloaded while it is out of sight.
        mNeedsFill = true;
        panel->SetDrawn(*this, false);
        return;
    }
    if (std::exchange(mNeedsFill, false)) {
        Fill();
        // A fill runs the widget's own code, which may have changed an alpha.
        finalAlpha = FinalAlpha();
    }
    // The fill may also have taken the widget out of this panel, and then it must not be drawn
    // there.
    if (mPanel != panel) return;

    panel->SetDrawn(*this, !mGeometry.empty());
    if (mDrawCall && !panel->mNeedsRebatch) mDrawCall->Place(*this, finalAlpha);
}

// Reading the world matrix is also what asks for the next OnTransformChanged.
bool Widget::IsInView(const Panel& panel) const {
    // Overhang widens the box on each side: with 5, edges of -50 and 50 become -55 and 55.
    const Vec4 edges = LocalEdges() + Vec4(-1, -1, 1, 1) * Overhang();
    return Bounds::Around(edges, GetTransform().WorldMatrix()).Overlaps(panel.mView);
}

void Widget::Fill() {
    ++WidgetUpdater::Totals().fills;
    const bool hasArea = Width() > 0 && Height() > 0 && mDrawRegion.z > mDrawRegion.x && mDrawRegion.w > mDrawRegion.y;

    // Without an area or a texture the look stays empty and OnFill is skipped, which leaves no
    // vertices.
    Look look{hasArea ? MainTexture() : nullptr};
    if (look.texture) {
        look.material = GetMaterial();
        look.shader = look.material ? nullptr : GetShader();
        // A plain shader is recorded as none, so widgets with and without one compare as the same
        // look.
        if (look.shader && look.shader->Kind() == ShaderKind::Plain) look.shader = nullptr;
    }

    const size_t oldSize = mGeometry.size();
    mGeometry.clear();
    if (look.texture) RunGuarded([this] { OnFill(mGeometry); });
    // Keeps whole quads alone: 10 vertices are cut to 8.
    mGeometry.resize(mGeometry.size() - mGeometry.size() % kVerticesPerQuad);

    // The exchange stands first so that the new look is stored even when the vertex count differs.
    // With both unchanged, the vertices still fit their place and no new batching is needed.
    const bool keepsItsPlace = std::exchange(mLook, look) == look && mGeometry.size() == oldSize;
    if (!keepsItsPlace && mDrawnIndex >= 0) mPanel->mNeedsRebatch = true;
}

// Within one depth the order is free, so it brings together what can share a draw call.
bool Widget::IsDrawnBefore(const Widget& other) const {
    if (Depth() != other.Depth()) return Depth() < other.Depth();
    const auto key = [](const Widget& widget) {
        const Look& look = widget.mLook;
        // Text sorts after the rest, since false is less than true. The widget's own id comes last
        // and settles ties, so the order stays the same from one sort to the next.
        return std::array<int, 5>{widget.IsText(), look.texture.InstanceId(), look.material.InstanceId(),
                                  look.shader.InstanceId(), widget.InstanceId()};
    };
    return key(*this) < key(other);
}

}  // namespace veldrane
