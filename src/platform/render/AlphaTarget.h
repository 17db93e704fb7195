// A component that animation clips can fade: a renderer, a widget or a panel.
#pragma once

namespace veldrane {

class AlphaTarget {
public:
    virtual float Alpha() const = 0;
    virtual void SetAlpha(float alpha) = 0;

protected:
    ~AlphaTarget() = default;
};

}  // namespace veldrane
