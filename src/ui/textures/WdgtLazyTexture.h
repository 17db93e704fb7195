// A widget whose picture is an asset of the texture pool. It loads the picture when it is first needed, keeps it fresh
// in the pool while it is drawn, and does not tick once it has it. Where the player's language has a picture of its own
// for the name, that one is shown.
#pragma once

#include "assets/pools/AssetPool.h"
#include "ui/textures/UriTexture.h"

namespace veldrane {

class WdgtLazyTexture final : public UriTexture {
public:
    enum class State { Dirty, Async, Done };

    static void Describe(Type<WdgtLazyTexture>& type);

    const std::string& fileUri() const { return mUri; }
    // Unless the widget is asynchronous, MakePixelPerfect finds the new picture straight away.
    void SetFileUri(std::string_view uri);
    State GetState() const { return mState; }

    // Takes the load a step further.
    void VerifyTexture();
    Texture* GetTexture() override;
    void MarkRepaint() override;

    void OnUpdate() override;

private:
    void Restart(State state);
    void Advance();
    bool IsStillLoading();

    void OnInit() override;
    void ChooseDefaultSize(bool hasWidth, bool hasHeight) override;
    void ClearPkgTexture() override;
    Rect ToUv(const Rect& pixels, const Vec2& size) const override;

    bool mAsync = false;
    // Samples one pixel inside the edges, so that a neighbour in the texture does not bleed in.
    bool mSamplingOffset = false;
    State mState = State::Dirty;
    // The pool's entries last for the whole run.
    AssetPool::Cache* mCache = nullptr;
    bool mLazyMarkRepaint = false;
    // The asset that mUri stood for in the language of the last load.
    std::string mLoadedUri;
};

}  // namespace veldrane
