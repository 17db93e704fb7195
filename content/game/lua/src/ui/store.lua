-- The shop: every offer of mb/store_list.txt. In this build purchases are simulated, and the screen says so.

local OFFER = "addons/parts/Offer"
local DEFINE_VIDEO_COINS = 504
local ICONS = { advert = "VIDEO-AD", coins = "COIN", noads = "NO-ADS", pack = "GIFT" }

local function showCoins(self)
    self.u_coins:GO_GetFontString("Text").text = Text.Number(Progress.Count("coins"))
end

local function describe(row, offer)
    local title, detail = row:GO_GetFontString("Title"), row:GO_GetFontString("Detail")
    if offer.prop == "noads" then
        Text.Set(title, "store.NO_ADS")
        Text.Set(detail, "store.NO_ADS_DETAIL")
    elseif offer.prop == "advert" then
        Text.Set(title, "store.COINS", Text.Number(Tables.Define(DEFINE_VIDEO_COINS)))
        Text.Set(detail, "store.FREE_DETAIL")
    else
        Text.Set(title, "store.COINS", Text.Number(offer.addGold))
        if offer.item > 0 then Text.Set(detail, "store.BOOSTERS", offer.item) else detail.text = "" end
    end
    local hasDiscount = offer.discount ~= nil and offer.discount ~= ""
    row:GO_Find("Discount").GO_active = hasDiscount
    if hasDiscount then row:GO_GetFontString("Discount/Text").text = "-" .. offer.discount end
    row:GO_GetWdgtTexture("Icon"):SetTexture(ICONS[offer.prop] or "COIN")
    Text.Set(row:GO_GetFontString("Buy/Text"), offer.prop == "advert" and "store.WATCH" or "store.BUY")
end

local function buy(self, row, offer)
    if offer.prop == "advert" then
        local started = Ads.ShowVideo(function()
            Progress.Add("coins", Tables.Define(DEFINE_VIDEO_COINS))
            UI.Toast("store.THANKS")
        end)
        if not started then UI.Toast("store.NO_VIDEO") end
        return
    end
    if offer.prop == "noads" and Ads.AreRemoved() then return UI.Refuse(row:GO_Find("Buy")) end
    Purchases.Buy(offer.cost, function(isDone)
        if not Frame.Find(self.name) then return end
        UI.Toast(isDone and "store.THANKS" or "store.FAILED")
    end)
end

function OnLoad(self)
    for _, offer in ipairs(Tables.Lines("store_list")) do
        local row = self.u_list:GO_AddChild(OFFER)
        describe(row, offer)
        UI.OnTap(row:GO_Find("Buy"), function() buy(self, row, offer) end)
    end
    UI.OnTap(self.u_restore, function() Varnok.Restore() end)
    Frame.Listen(self, { VELDRANE_FLUSH_GOLD = showCoins })
end

OnEvent = Frame.Dispatch

function OnOpen(self)
    showCoins(self)
    local list = ScrollView.GetScrollObjects(self.u_scroll)
    list:Init()
    list:RepositionNow()
    list:ResetPosition()
end
