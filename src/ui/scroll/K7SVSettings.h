// The parts of one scroll view, for the sticker that sizes them and for the scripts that look them up.
#pragma once

#include "platform/scene/Behaviour.h"

namespace veldrane {

class BoxCollider;
class K7UIScrollView;
class Widget;

class K7SVSettings final : public Behaviour {
public:
    static void Describe(Type<K7SVSettings>& type);

    // The view on or above tabGo; null without either.
    K7UIScrollView* FindView() const;

    // Goes to the centre of the area.
    Ref<Transform> TopSticker;
    // A bar among the content that is as long as the view.
    Ref<Widget> TabBarIn;
    // The content.
    Ref<Transform> tabGo;
    // The drag area.
    Ref<BoxCollider> dragInst;
};

}  // namespace veldrane
