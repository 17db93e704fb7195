// The depths of a frame's panels: each is the frame's strata, plus its level, plus what the template's author gave it.
#pragma once

#include "platform/core/Type.h"

#include <memory>

namespace veldrane {

class GameObject;
class Panel;

enum class WdgtFrameStrata : int {
    BACKGROUND = 1,
    LOW = 200,
    MEDIUM = 300,
    HIGH = 400,
    DIALOG = 500,
    FULLSCREEN = 600
};
void Describe(EnumType<WdgtFrameStrata>& type);

class FrameStrataInt {
public:
    // They are pooled, as frames come and go.
    static std::unique_ptr<FrameStrataInt> GetStrata();
    static void PutStrata(std::unique_ptr<FrameStrataInt> strata);

    // Notes every panel on and below the object, inactive ones included, with its depth.
    void Init(const GameObject& object);
    void Clear();

    int frameStrata() const { return mFrameStrata; }
    int frameLevel() const { return mFrameLevel; }
    // The panels are touched only when the value changes.
    void SetFrameStrata(int strata);
    void SetFrameLevel(int level);

private:
    void Transition() const;

    int mFrameStrata = 0;
    int mFrameLevel = 0;
    std::vector<Ref<Panel>> arrayPanel;
    std::vector<int> SavedFrameLevel;
};

}  // namespace veldrane
