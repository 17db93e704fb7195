// Reveals the label of its object character by character: when it is enabled, and whenever the text changes.
#pragma once

#include "platform/scene/Behaviour.h"
#include "platform/widgets/CallbackList.h"

namespace veldrane {

class Typewriter final : public Behaviour {
public:
    static void Describe(Type<Typewriter>& type);

    bool IsTyping() const;
    void Restart();
    // Shows the whole text at once.
    void Finish();

    void OnEnable() override { Restart(); }
    void OnDisable() override;
    void OnLateUpdate() override;
    void Validate() const override;

    // With 0 or less the text appears at once.
    int charactersPerSecond = 20;
    CallbackList onFinished;

private:
    bool HasNewText() const;

    bool mTyping = false;
    float mTyped = 0;
    int mLength = 0;
    int mTextVersion = 0;
};

}  // namespace veldrane
