/*
 * Shows a value from 0 to 1 on a foreground widget, and lets a slider set it by touch. SetValue
 * clamps, redraws through ShowValue and then runs onChange. Track is the line shared by both ways:
 * ShowValue places the thumb along it, and FollowTouch projects the touch back onto it.
 */
#include "platform/widgets/controls/Slider.h"

#include "platform/widgets/SpriteBase.h"
#include "platform/widgets/controls/EventCamera.h"

namespace veldrane {
namespace {

const RegisteredType<ProgressBar> kProgressBarType;
const RegisteredType<Slider> kSliderType;

bool IsHorizontal(BarDirection direction) {
    return direction == BarDirection::LeftToRight || direction == BarDirection::RightToLeft;
}

// The directions whose zero lies at the high end of their axis, the right or the top.
bool IsInverted(BarDirection direction) {
    return direction == BarDirection::RightToLeft || direction == BarDirection::TopToBottom;
}

}  // namespace

void Describe(EnumType<BarDirection>& type) {
    type.Value("LeftToRight", BarDirection::LeftToRight)
        .Value("RightToLeft", BarDirection::RightToLeft)
        .Value("BottomToTop", BarDirection::BottomToTop)
        .Value("TopToBottom", BarDirection::TopToBottom);
}

void ProgressBar::Describe(Type<ProgressBar>& type) {
    type.Base<Control>()
        .Field("value", &ProgressBar::mValue)
        .Field("background", &ProgressBar::background)
        .Field("foreground", &ProgressBar::foreground)
        .Field("thumb", &ProgressBar::thumb)
        .Field("direction", &ProgressBar::direction)
        .Field("onChange", &ProgressBar::onChange);
}

void ProgressBar::SetValue(float value) {
    value = Clamp01(value);
    // Compared after clamping: at 1, a drag to 1.3 changes nothing and runs no callback.
    if (std::exchange(mValue, value) == value) return;
    ShowValue();
    onChange.Invoke();
}

std::pair<Vec3, Vec3> ProgressBar::Track() const {
    // Callers check the foreground first. Edges of (-50, -10, 50, 10) with RightToLeft give a
    // track from (50, 0) to (-50, 0).
    const Vec4 edges = foreground->LocalEdges();
    const Vec2 middle((edges.x + edges.z) / 2, (edges.y + edges.w) / 2);
    const bool horizontal = IsHorizontal(direction);
    const Vec3 low = horizontal ? Vec3(edges.x, middle.y, 0) : Vec3(middle.x, edges.y, 0);
    const Vec3 high = horizontal ? Vec3(edges.z, middle.y, 0) : Vec3(middle.x, edges.w, 0);
    return IsInverted(direction) ? std::pair(high, low) : std::pair(low, high);
}

void ProgressBar::ShowValue() {
    if (!foreground) return;
    SpriteBase* sprite = foreground.As<SpriteBase>();
    if (sprite && sprite->GetSpriteType() == SpriteType::Filled) {
        // A radial fill keeps its own direction and inversion; the bar's direction then matters
        // for the thumb alone.
        if (sprite->GetFillDirection() != FillDirection::Radial) {
            sprite->SetFillDirection(IsHorizontal(direction) ? FillDirection::Horizontal : FillDirection::Vertical);
            sprite->SetInvertFill(IsInverted(direction));
        }
        sprite->SetFillAmount(mValue);
    } else {
        // An inverted bar grows from the far end: 0.25 draws the part from 0.75 to 1.
        const float from = IsInverted(direction) ? 1 - mValue : 0, to = from + mValue;
        foreground->SetDrawRegion(IsHorizontal(direction) ? Vec4(from, 0, to, 1) : Vec4(0, from, 1, to));
    }

    if (!thumb) return;
    const auto [start, end] = Track();
    // The track is in the foreground's space, so the point is transformed out of it before the
    // thumb is placed.
    thumb->SetPosition(foreground->GetTransform().TransformPoint(Lerp(start, end, mValue)));
}

void ProgressBar::OnEnable() { ShowValue(); }

// Again, because the foreground may have taken its natural size since.
void ProgressBar::OnStart() { ShowValue(); }

void Slider::Describe(Type<Slider>& type) { type.Base<ProgressBar>(); }

void Slider::OnPress(bool pressed) {
    // The value jumps to the touch at once, without waiting for a drag.
    if (pressed) FollowTouch();
}

void Slider::FollowTouch() {
    UiTouch* touch = EventCamera::CurrentTouch();
    if (!TakesInput() || !touch || !foreground) return;
    const Transform& space = foreground->GetTransform();
    // The touch is carried onto the plane of the foreground, so a tilted bar is followed too.
    // Without a point on it, value and click rule stay as they were.
    const auto point =
        EventCamera::PointOnPlane(touch->position, space.Position(), space.TransformDirection({0, 0, -1}));
    if (!point) return;

    // A touch that moves the slider does not also click on release.
    touch->clickRule = ClickRule::None;
    const auto [start, end] = Track();
    const Vec3 track = end - start;
    // Only the part along the track counts. From -50 to 50, a touch at (30, 7) gives 80 * 100 /
    // (100 * 100) = 0.8; touches beyond the ends are clamped by SetValue.
    SetValue(glm::dot(space.InverseTransformPoint(*point) - start, track) / glm::dot(track, track));
}

}  // namespace veldrane
