/*
 * Keeps the shared drag root in step with the component that is enabled, and gives a container its
 * own transform as the default parent for dropped items.
 */
#include "ui/dragdrop/DragDropRoot.h"

namespace veldrane {
namespace {

const RegisteredType<DragDropRoot> kDragDropRootType;
const RegisteredType<DragDropContainer> kDragDropContainerType;

}  // namespace

void DragDropRoot::Describe(Type<DragDropRoot>& type) { type.Base<Behaviour>(); }

void DragDropRoot::OnDisable() {
    // Another root may have been enabled since and taken the entry over, and then it must stay.
    if (root == &GetTransform()) root = nullptr;
}

void DragDropContainer::Describe(Type<DragDropContainer>& type) {
    type.Base<Behaviour>().Field("reparentTarget", &DragDropContainer::reparentTarget);
}

void DragDropContainer::OnStart() {
    if (!reparentTarget) reparentTarget = GetTransform();
}

}  // namespace veldrane
