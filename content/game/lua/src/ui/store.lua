-- The shop. The client's store list builds a row for each offer of mb/store_list.txt and shows them short or in full;
-- this screen fills in what the rows leave to it and wires their buttons. Purchases are simulated in this build, and
-- the head of the list says so. Above the list, coins buy one booster at a time, once the levels have brought it in.

local DEFINE_VIDEO_COINS, DEFINE_VIDEO_PAUSE, DEFINE_BOOSTER_COINS = 504, 512, 511
local HEAD, FREE_ADS, NO_ADS, BUTTONS = 91000, 11000, 11006, 92000
local PACKS = { 11007, 11008, 11009, 11010, 11011 }
local GOLD = { 11001, 11002, 11003, 11004, 11005 }
-- The boosters of a bundle's slots 1 to 3, in the client's order.
local PACK_SLOTS = { "bomb", "rocket", "rainbow" }

local function showCoins(self)
    self.u_coins:GO_GetFontString("Text").text = Text.Number(Progress.Count("coins"))
end

local function showDiscount(row, offer)
    local hasDiscount = offer.discount ~= nil and offer.discount ~= ""
    local badge = row:GO_Find("Discount") or row:GO_Find("Buy/Discount")
    badge.GO_active = hasDiscount
    if hasDiscount then badge:GO_GetFontString("Text").text = "-" .. offer.discount end
end

-- The button of a row says what the offer costs: the price that the purchase is simulated at.
local function showPrice(button, offer)
    local label = button:GO_GetFontString("Text") or button:GO_GetFontString("Price/Text")
    label.text = offer.price
end

-- Coins for a video come at most once in a while, so that they help a player along without replacing play.
local function minutesToNextVideo()
    local last = Progress.Get("lastCoinVideo")
    if not last then return 0 end
    local waited = (Varnok.GetTickCount() - last) / 1000
    if waited < 0 then return 0 end
    return math.max(0, math.ceil((Tables.Define(DEFINE_VIDEO_PAUSE) - waited) / 60))
end

local function showVideoRow(self)
    local free = PembaStore.GetStoreItem(FREE_ADS)
    if not free then return end
    local minutes = minutesToNextVideo()
    local detail = free:GO_GetFontString("Detail")
    if minutes > 0 then
        Text.Set(detail, "store.NEXT_VIDEO", minutes)
    else
        Text.Set(detail, "store.FREE_DETAIL")
    end
    free:GO_Find("Buy"):GO_GetWdgtTexture():SetTexture(minutes > 0 and "BUTTON-GREY" or "BUTTON-BLUE")
    self.isVideoWaiting = minutes > 0
end

local function watchVideo(self, button)
    if self.isVideoWaiting then return UI.Refuse(button) end
    local started = Ads.ShowVideo(function()
        Progress.Together(function()
            Progress.Add("coins", Tables.Define(DEFINE_VIDEO_COINS))
            Progress.Set("lastCoinVideo", Varnok.GetTickCount())
        end)
        -- The reward may come after the store has closed, so the toast says what it paid.
        UI.Toast("store.VIDEO_THANKS", Text.Number(Tables.Define(DEFINE_VIDEO_COINS)))
        if Frame.Find(self.name) then showVideoRow(self) end
    end)
    if not started then UI.Toast("store.NO_VIDEO") end
end

local function buy(self, button, offer)
    if offer.prop == "noads" and Ads.AreRemoved() then return UI.Refuse(button) end
    Purchases.Buy(offer.cost, function(isDone)
        if not Frame.Find(self.name) then return end
        UI.Toast(isDone and "store.THANKS" or "store.FAILED")
    end)
end

local function wireOffer(self, id, button)
    local row, offer = PembaStore.GetStoreItem(id), Tables.Find("store_list", id)
    if not row or not offer then return end
    button = row:GO_Find(button)
    showPrice(button, offer)
    UI.OnTap(button, function() buy(self, button, offer) end)
    return row, offer
end

local function showBoosterOffers(self)
    for _, item in ipairs(Progress.BOOSTERS) do
        local offer, opens = self["u_" .. item], Progress.BoosterOpensAt(item)
        offer:GO_GetWdgtTexture():SetTexture(opens and "BUTTON-GREY" or "BUTTON-BLUE")
        offer:GO_Find("Lock").GO_active = opens ~= nil
        offer:GO_Find("Coin").GO_active = opens == nil
        local label = offer:GO_GetFontString("Text")
        label.text = opens and Text.Get("store.FROM_LEVEL", opens) or Text.Number(Tables.Define(DEFINE_BOOSTER_COINS))
    end
end

local function buyBooster(self, item)
    local offer, opens = self["u_" .. item], Progress.BoosterOpensAt(item)
    if opens then
        UI.Refuse(offer)
        return UI.Toast("play.LOCKED_" .. item:upper(), opens)
    end
    local isPaid = false
    Progress.Together(function()
        isPaid = Progress.Spend("coins", Tables.Define(DEFINE_BOOSTER_COINS))
        if isPaid then Progress.Add(item, 1) end
    end)
    if not isPaid then
        UI.Refuse(offer)
        return UI.Toast("store.TOO_FEW_COINS")
    end
    Sound.Play(Sound.COINS)
end

-- A bundle's booster that no level has brought in yet says from which level it is of use.
local function showPackSlots()
    for _, id in ipairs(PACKS) do
        local row, offer = PembaStore.GetStoreItem(id), Tables.Find("store_list", id)
        if row and offer and offer.item > 0 then
            for slot, item in ipairs(PACK_SLOTS) do
                local opens = Progress.BoosterOpensAt(item)
                local label = row:GO_Find("Item-" .. slot .. "/TEXT"):GO_GetFontString()
                label.text = opens and Text.Get("store.FROM_LEVEL", opens) or "x" .. offer.item
                row:GO_Find("Item-" .. slot .. "/Lock").GO_active = opens ~= nil
            end
        end
    end
end

local function toggleList(self)
    self.isFull = not self.isFull
    if self.isFull then PembaStore.ShowMore(self.u_list) else PembaStore.ShowLess(self.u_list) end
    Text.Set(self.more:GO_GetFontString("Text"), self.isFull and "store.LESS" or "store.MORE")
end

-- The rows exist once the list's first frame has ended.
local function wireRows(self)
    local free = PembaStore.GetStoreItem(FREE_ADS)
    Text.Set(free:GO_GetFontString("Title"), "store.COINS", Text.Number(Tables.Define(DEFINE_VIDEO_COINS)))
    local watch = free:GO_Find("Buy")
    UI.OnTap(watch, function() watchVideo(self, watch) end)
    wireOffer(self, NO_ADS, "Buy")
    for _, id in ipairs(GOLD) do
        local row, offer = wireOffer(self, id, "Buy")
        if row then showDiscount(row, offer) end
    end
    for _, id in ipairs(PACKS) do
        local row, offer = wireOffer(self, id, "Buy")
        if row then
            showDiscount(row, offer)
            local title = row:GO_GetFontString("Title")
            if offer.item > 0 then
                Text.Set(title, "store.BUNDLE")
            else
                Text.Set(title, "store.COINS", Text.Number(offer.addGold))
            end
        end
    end
    local buttons = PembaStore.GetStoreItem(BUTTONS)
    self.more = buttons:GO_Find("more")
    UI.OnTap(self.more, function() toggleList(self) end)
    UI.OnTap(buttons:GO_Find("RESTORE"), function() Varnok.Restore() end)
    for _, ids in ipairs({ { HEAD, FREE_ADS, NO_ADS, BUTTONS }, GOLD, PACKS }) do
        for _, id in ipairs(ids) do
            local row = PembaStore.GetStoreItem(id)
            if row then Text.Translate(row) end
        end
    end
    showVideoRow(self)
    showPackSlots()
    self.isWired = true
end

function OnLoad(self)
    ScrollView.GetScrollObjects(self.u_scroll):Init()
    self.isFull = false
    for _, item in ipairs(Progress.BOOSTERS) do
        UI.OnTap(self["u_" .. item], function() buyBooster(self, item) end)
    end
    Timer.EachFrame(self.gameObject, function()
        if not PembaStore.GetStoreItem(BUTTONS) then return true end
        wireRows(self)
    end)
    Frame.Listen(self, { VELDRANE_FLUSH_GOLD = showCoins })
end

OnEvent = Frame.Dispatch

function OnOpen(self)
    showCoins(self)
    showBoosterOffers(self)
    if not self.isWired then return end
    showVideoRow(self)
    showPackSlots()
end
