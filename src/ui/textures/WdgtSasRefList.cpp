#include "ui/textures/WdgtSasRefList.h"

namespace veldrane {
namespace {

const RegisteredType<WdgtSasRefList> kWdgtSasRefListType;

}  // namespace

void WdgtSasRefList::Describe(Type<WdgtSasRefList>& type) {
    type.Base<Behaviour>().Field("assets", &WdgtSasRefList::assets);
}

}  // namespace veldrane
