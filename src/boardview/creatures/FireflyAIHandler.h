// The firefly, which trades places with a bubble every few turns and turns its plain neighbours into copy bubbles that
// it holds; when it moves on, those still copies get their colours back.
#pragma once

#include "boardview/creatures/EntityAIHandler.h"
#include "foundation/SharedList.h"

namespace veldrane {

class WdgtLazyTexture;

class FireflyAIHandler final : public EntityAIHandler {
public:
    // A bubble that it lit, and the colour that it had.
    struct GlowColor {
        Ref<BubbleWidget> mBubble;
        // The use of the bubble that was lit: a pooled widget may since have become another bubble.
        SpawnTicket mUse;
        int color = 0;

        BubbleWidget* Live() const;
    };

    static void Describe(Type<FireflyAIHandler>& type);
    static FireflyAIHandler* Create(GameObject* parent);

    void SpellCast() override;
    void OnMatchHitted(BubbleWidget& bubble) override;
    void OnCreate() override;

    int GlowCount() const { return mGlowList.Count(); }

protected:
    void OnSetSpriteDepth(int depth) override;
    void OnHitted() override;
    void OnDataExchange() override;
    void OnTradeStart() override;
    void OnTradeLanded() override;

private:
    void Jump();
    Routine CoFireflyWing();
    void FireflyAIGlowLink();
    void FireflyAIUnlink();

    Ref<SpriteWidget> mEyeSprite;
    Ref<SpriteAnimation> mEyeCtrl;
    Ref<WdgtLazyTexture> mGlowSpr;
    SharedList<GlowColor> mGlowList;
};

}  // namespace veldrane
