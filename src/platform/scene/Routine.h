// A frame-stepped routine: a coroutine that yields what it waits for. Whoever holds the Routine owns it, and dropping
// it runs the destructors of its locals. Take parameters by value, and never write one as a capturing lambda.
#pragma once

#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>
#include <variant>

namespace veldrane {

// Names a routine from its creation on, and stays harmless after its end.
struct RoutineHandle {
    uint64_t id = 0;

    // Started on a behaviour, and neither ended nor stopped.
    bool IsRunning() const;
    auto operator<=>(const RoutineHandle&) const = default;
};

struct NextFrame {};
struct WaitForEndOfFrame {};
struct WaitForFixedStep {};
// Scaled time. The deadline is kept by the runner, so one wait can serve many routines.
struct WaitForSeconds {
    float seconds = 0;
};
// Asked once a frame, from the next frame on. It only looks, and changes nothing.
struct WaitUntil {
    std::function<bool()> isOver;
};

inline constexpr NextFrame kNextFrame;

class Routine;

// What a routine yields. A handle waits for a started routine to end or be stopped; a Routine runs inside this one.
using Wait =
    std::variant<NextFrame, WaitForEndOfFrame, WaitForFixedStep, WaitForSeconds, WaitUntil, RoutineHandle, Routine>;

class [[nodiscard]] Routine {
public:
    struct promise_type;

    Routine() = default;
    Routine(Routine&& other) noexcept : mCoroutine(std::exchange(other.mCoroutine, {})) {}
    Routine& operator=(Routine other) noexcept {
        std::swap(mCoroutine, other.mCoroutine);
        return *this;
    }
    ~Routine() {
        if (mCoroutine) mCoroutine.destroy();
    }

    explicit operator bool() const { return static_cast<bool>(mCoroutine); }
    RoutineHandle Handle() const;

    // Runs to the next yield; false once the routine has ended. An exception ends it and passes to the caller.
    bool Step();
    // What the last step yielded. Move from it to pass the wait on: `co_yield std::move(inner.Current());`.
    Wait& Current();

private:
    explicit Routine(std::coroutine_handle<> coroutine) : mCoroutine(coroutine) {}
    promise_type& Promise() const;

    std::coroutine_handle<> mCoroutine;
};

struct Routine::promise_type {
    promise_type();

    // Frames are recycled, so that a routine made on every frame allocates nothing.
    static void* operator new(size_t size);
    static void operator delete(void* frame, size_t size);

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    std::suspend_always yield_value(Wait wait);
    void return_void() {}
    void unhandled_exception() { failure = std::current_exception(); }

    RoutineHandle handle;
    Wait current;
    std::exception_ptr failure;
};

}  // namespace veldrane
