// Makes tweens and sequences, and finds them again by id or target:
//
//     Tweens::Complete(id);
//     Tweens::NewSequence().SetId(id)
//         .Append(Tweens::Scale(transform, Vec3(1.2f), 0.2f).SetEase(Ease::InBack))
//         .Join(Tweens::Fade(widget, 0, 0.2f))
//         .OnComplete([this] { Recycle(); });
//
// A tween starts by itself at the next Tweens stage of the frame, reads its start value then (after its delay), runs on
// scaled time even while its object is switched off, and is freed when it is done. A duration that is zero, negative or
// not finite finishes at the first step. All of them come from a pool, so a steady frame allocates nothing.
#pragma once

#include "platform/core/Maths.h"
#include "platform/tween/Tween.h"

#include <span>

namespace veldrane {

class Transform;

enum class RotateMode {
    Shortest,
    // Between the numbers as they are, from a start in [0, 360): 270 to -90 is a full turn.
    Raw,
    // By the given angles. Turns that overlap add up.
    Add,
};

// Either is travelled at an even pace, before the ease.
enum class PathKind { Linear, CatmullRom };

template <class Value>
concept Tweenable = std::same_as<Value, float> || std::same_as<Value, Vec3> || std::same_as<Value, Color>;

// How a tween reads and writes its object. Every value travels as four numbers.
struct TweenProperty {
    std::function<Vec4(Object&)> get;
    std::function<void(Object&, const Vec4&)> set;
};

class Tweens {
public:
    // Fills the pool ahead of need. It grows beyond that when it must.
    static void SetCapacity(int tweens, int sequences);

    static Sequence NewSequence();

    // Transforms.
    static Tween Move(Transform& transform, const Vec3& world, float seconds);
    static Tween LocalMove(Transform& transform, const Vec3& local, float seconds);
    static Tween Scale(Transform& transform, const Vec3& scale, float seconds);
    static Tween ScaleX(Transform& transform, float scale, float seconds);
    static Tween ScaleY(Transform& transform, float scale, float seconds);
    static Tween LocalRotate(Transform& transform, const Vec3& degrees, float seconds,
                             RotateMode mode = RotateMode::Shortest);
    // The local position: out by `punch` in the first third of the time, and back.
    static Tween PunchPosition(Transform& transform, const Vec3& punch, float seconds);
    // From where the object is through the points, which are copied.
    static Tween Path(Transform& transform, std::span<const Vec3> world, float seconds,
                      PathKind kind = PathKind::Linear);
    static Tween LocalPath(Transform& transform, std::span<const Vec3> local, float seconds,
                           PathKind kind = PathKind::Linear);

    // A widget or a panel, through its accessors, or a renderer, through its `color`.
    template <std::derived_from<Object> Owner>
    static Tween Fade(Owner& owner, float alpha, float seconds) {
        if constexpr (requires { owner.color; }) {
            const auto get = [](Owner& self) { return self.color.a; };
            return To(owner, get, [](Owner& self, float value) { self.color.a = value; }, alpha, seconds);
        } else {
            return To(owner, &Owner::Alpha, &Owner::SetAlpha, alpha, seconds);
        }
    }
    template <std::derived_from<Object> Owner>
    static Tween Tint(Owner& owner, const Color& color, float seconds) {
        if constexpr (requires { owner.color; }) {
            return To(
                owner, &Owner::color, [](Owner& self, const Color& value) { self.color = value; }, color, seconds);
        } else {
            return To(owner, &Owner::GetColor, &Owner::SetColor, color, seconds);
        }
    }

    // Any value of an object. `get(owner)` and `set(owner, value)` are member functions or lambdas.
    template <std::derived_from<Object> Owner, class Get, class Set, Tweenable Value>
    static Tween To(Owner& owner, Get get, Set set, const Value& to, float seconds) {
        auto read = [get](Object& self) { return Pack<Value>(std::invoke(get, static_cast<Owner&>(self))); };
        return Make(owner, {read, Writer<Owner, Value>(set)}, {}, Pack(to), seconds);
    }
    template <std::derived_from<Object> Owner, class Set, Tweenable Value>
    static Tween FromTo(Owner& owner, Set set, const Value& from, const Value& to, float seconds) {
        return Make(owner, {nullptr, Writer<Owner, Value>(set)}, Pack(from), Pack(to), seconds);
    }

    // These act on every tween and sequence whose id or target is the key, oldest first, and give their number. What
    // they cost does not depend on how many others are alive, and they are safe inside a tween's callback.
    static int Kill(TweenKey key);
    static int Complete(TweenKey key, InnerCallbacks inner = InnerCallbacks::Skip);
    // Also ends the endless loops, which Complete leaves running.
    static int CompleteAndKill(TweenKey key, InnerCallbacks inner = InnerCallbacks::Skip);
    static bool IsTweening(TweenKey key);

    // Lets go of every callback, for when what they hold is about to go away.
    static void KillAll();
    // Members of sequences included.
    static int AliveCount();

private:
    // Without a getter the tween starts at `from`.
    static Tween Make(Object& owner, TweenProperty property, const Vec4& from, const Vec4& to, float seconds);

    template <Tweenable Value>
    static Vec4 Pack(const Value& value) {
        if constexpr (std::same_as<Value, float>) return {value, 0, 0, 0};
        if constexpr (std::same_as<Value, Vec3>) return {value, 0};
        if constexpr (std::same_as<Value, Color>) return {value.r, value.g, value.b, value.a};
    }
    template <class Owner, Tweenable Value, class Set>
    static auto Writer(Set set) {
        return [set](Object& self, const Vec4& value) {
            Owner& owner = static_cast<Owner&>(self);
            if constexpr (std::same_as<Value, float>) std::invoke(set, owner, value.x);
            if constexpr (std::same_as<Value, Vec3>) std::invoke(set, owner, Vec3(value));
            if constexpr (std::same_as<Value, Color>)
                std::invoke(set, owner, Color{value.x, value.y, value.z, value.w});
        };
    }
};

}  // namespace veldrane
