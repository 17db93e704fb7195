// A slot of a pager. Late in the frame, while it is shown, it tells its Lua module that it holds another item
// (`OnScrollChanged`) and that it has become the slot nearest to the view's origin (`OnScrollNearest`).
#pragma once

#include "luahost/frames/LuaToVariables.h"

namespace veldrane {

class ScrollSurface final : public LuaToVariables {
public:
    static void Describe(Type<ScrollSurface>& type);

    // The index of its item. Setting the same one again cancels a pending notice.
    int gid() const { return index; }
    void SetGid(int item);
    bool GetIsNearest() const { return mIsNearest; }
    void SetIsNearest(bool nearest);

    // Has the module told again.
    void ResetItem() { changed = true; }
    // Drops the pending notice.
    void WaitForCompletion() { changed = false; }

    // The module's OnLoad runs here, before the pager has named the slot and given it its index.
    void OnCreate() override;
    void OnLateUpdate() override;

    bool changed = false;
    bool nearestChanged = false;

private:
    int index = 0;
    bool mIsNearest = false;
};

// An object that binds its Lua module and calls its OnLoad, and does nothing else.
class InternalSurface final : public LuaToVariables {
public:
    static void Describe(Type<InternalSurface>& type);

    void OnCreate() override;
};

}  // namespace veldrane
