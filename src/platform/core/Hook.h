// Where a lower layer reaches a higher one: a callable slot that the program fills once at start-up, and that the
// running game cannot do without. Every hook is listed by name, so that a check can name those still empty.
// A seam that only tests fill is a plain std::function, not a Hook.
#pragma once

#include <functional>
#include <string_view>
#include <utility>
#include <vector>

namespace veldrane {

class HookSlot {
public:
    HookSlot(const HookSlot&) = delete;
    HookSlot& operator=(const HookSlot&) = delete;

    // The names of the hooks that nothing has filled, in the order they were made.
    static std::vector<std::string_view> Unset();
    // The names of all of them.
    static std::vector<std::string_view> All();

    std::string_view Name() const { return mName; }

protected:
    explicit HookSlot(std::string_view name);
    ~HookSlot();

    virtual bool IsSet() const = 0;

private:
    std::string_view mName;
};

template <typename Signature>
class Hook;

template <typename Result, typename... Args>
class Hook<Result(Args...)> final : public HookSlot {
public:
    // `name` must outlive the hook: a literal.
    explicit Hook(std::string_view name) : HookSlot(name) {}

    // Anything that std::function takes, nullptr to empty it.
    template <typename Callable>
    Hook& operator=(Callable&& callable) {
        mFunction = std::forward<Callable>(callable);
        return *this;
    }

    explicit operator bool() const { return static_cast<bool>(mFunction); }
    Result operator()(Args... args) const { return mFunction(std::forward<Args>(args)...); }

private:
    bool IsSet() const override { return static_cast<bool>(mFunction); }

    std::function<Result(Args...)> mFunction;
};

}  // namespace veldrane
