-- Buys the offers of mb/store_list.txt. The client keeps a bill for every purchase until it is deleted here, and offers
-- it again after a restart, so each one is granted under its key: once, however often it arrives.

local Purchases = {}
_G.Purchases = Purchases

local waiting

local function findOffer(product)
    for _, offer in ipairs(Tables.Lines("store_list")) do
        if offer.cost == product then return offer end
    end
end

local function grant(offer)
    Progress.Add("coins", offer.addGold)
    for _, booster in ipairs(Progress.BOOSTERS) do Progress.Add(booster, offer.item) end
    if offer.prop == "noads" then Ads.Remove() end
end

local function answer(...)
    local done = waiting
    waiting = nil
    if done then done(...) end
end

-- Calls done(true, offer) once the product is granted and saved, or done(false, message).
function Purchases.Buy(product, done)
    waiting = done
    Varnok.BuyItem(product)
end

-- A payload starts with the product. One that is malformed has no key, and no bill that could vouch for it.
function Purchases.OnBill(key, payload)
    local offer = key ~= "" and findOffer(payload:match("^%S*"))
    if not offer then
        Varnok.LogWarning("a purchase of nothing that the store sells, key [{0}]", key)
        return answer(false, "")
    end

    local granted = Progress.Get("bills") or {}
    local isNew = not granted[key]
    if isNew then
        granted[key] = true
        Progress.Together(function()
            grant(offer)
            Progress.Set("bills", granted)
        end)
        Analytics.Log("purchase", { product = offer.cost })
    end
    Varnok.DeleteBill(key)
    if isNew then answer(true, offer) end
end

function Purchases.OnError(message)
    answer(false, message)
end

-- The screen that asked is going away. Its purchase is still granted.
function Purchases.OnSceneUnload()
    waiting = nil
end
