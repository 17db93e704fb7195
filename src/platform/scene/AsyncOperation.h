// A piece of loading that the main thread does between frames. Copies share one operation, and dropping the last copy
// abandons it.
#pragma once

#include <functional>
#include <memory>

namespace veldrane {

class AsyncWork {
public:
    virtual ~AsyncWork() = default;
    virtual void Finish() = 0;

    static void Post(std::weak_ptr<AsyncWork> work);
    // The frame loop calls it after each frame.
    static void FinishPosted();
    // While held, operations finish only when their result is asked for, so that a test can keep one pending.
    static void SetHeld(bool held);
};

template <class Value>
class AsyncOperation {
public:
    AsyncOperation() = default;
    explicit AsyncOperation(std::function<Value()> work) : mState(std::make_shared<State>()) {
        mState->work = std::move(work);
        AsyncWork::Post(mState);
    }

    // Starts `work` as a new operation. The finished state of this one serves again when no copy of it is held
    // elsewhere, so that an operation started over and over allocates once.
    void Restart(std::function<Value()> work) {
        if (!mState || mState.use_count() > 1 || mState->work) {
            *this = AsyncOperation(std::move(work));
            return;
        }
        mState->work = std::move(work);
        mState->result = {};
        AsyncWork::Post(mState);
    }

    // False for an operation that was never started.
    explicit operator bool() const { return mState != nullptr; }
    bool IsDone() const { return !mState || !mState->work; }
    // Does the work now if it is still pending.
    Value Result() const {
        if (!mState) return {};
        mState->Finish();
        return mState->result;
    }

private:
    struct State final : AsyncWork {
        void Finish() override {
            if (work) result = std::exchange(work, nullptr)();
        }
        std::function<Value()> work;
        Value result{};
    };

    std::shared_ptr<State> mState;
};

}  // namespace veldrane
