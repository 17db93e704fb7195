/*
 * Registers the parts of a scroll view as named fields, and finds the view itself by searching
 * upwards from the content.
 */
#include "ui/scroll/K7SVSettings.h"

#include "platform/render/Collider.h"
#include "platform/widgets/Widget.h"
#include "ui/scroll/K7UIScrollView.h"

namespace veldrane {
namespace {

const RegisteredType<K7SVSettings> kK7SVSettingsType;

}  // namespace

void K7SVSettings::Describe(Type<K7SVSettings>& type) {
    type.Base<Behaviour>()
        .Field("TopSticker", &K7SVSettings::TopSticker)
        .Field("TabBarIn", &K7SVSettings::TabBarIn)
        .Field("tabGo", &K7SVSettings::tabGo)
        .Field("dragInst", &K7SVSettings::dragInst);
}

K7UIScrollView* K7SVSettings::FindView() const {
    // Nothing is cached, so content that has moved under another view gives that view.
    return tabGo ? tabGo->GetGameObject().GetComponentInParent<K7UIScrollView>() : nullptr;
}

}  // namespace veldrane
