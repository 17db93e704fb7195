-- The libraries of the lucky spin, the store and the map are there in the real client, and each is quiet or fails
-- plainly when the screen it drives is not on show.

-- What the title screen logged on its way up is the sample game's walk to look at, not this one's.
drive.logs()

for _, name in ipairs({ "ClickEnterPopup", "ClickStop", "ClickClaim", "ClickClosePopup", "ClickLuckySpinState",
                        "SetSpinOneMore" }) do
    assert(type(LuckySpinPopup[name]) == "function", "LuckySpinPopup." .. name)
end
for _, name in ipairs({ "SetLinePosition", "SetItemGainStar", "SetItemSpecial", "GetRadioArray", "SetComeSoon" }) do
    assert(type(BubbleLINE[name]) == "function", "BubbleLINE." .. name)
end

-- Nothing is on show: the functions that take an object do nothing without one.
LuckySpinPopup.ClickStop(nil)
PembaStore.ShowMore(nil)
RABBIT.ShowRabbit()
assert(PembaStore.GetStoreItem(11001) == nil)
assert(BubbleLINE.GetRadioArray(nil) == nil)

local ok, failure = pcall(BlockFlowing.GetTopPosition)
assert(not ok and failure:find("no BlockFlowHandler is alive", 1, true), tostring(failure))
drive.frames(2)
for _, line in ipairs(drive.logs()) do
    assert(line.level ~= "error", line.text)
end
