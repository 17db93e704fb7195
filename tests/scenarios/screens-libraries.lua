-- The libraries of the lucky spin, the store and the map are there in the real client, and each is quiet or fails
-- plainly when the screen it drives is not on show.

-- What the title screen logs on its way up is the sample game's walk to look at, not this one's: only errors of these
-- libraries count here.
local LIBRARIES = { "LuckySpinPopup", "PembaStore", "BubbleLINE", "BlockFlowing", "RABBIT" }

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

-- The block flow answers for the one alive, if a screen of the sample game has one; without one it fails plainly.
local ok, result = pcall(BlockFlowing.GetTopPosition)
if ok then
    assert(type(result) == "number", tostring(result))
else
    assert(result:find("no BlockFlowHandler is alive", 1, true), tostring(result))
end
drive.frames(2)
for _, line in ipairs(drive.logs()) do
    for _, library in ipairs(LIBRARIES) do
        assert(line.level ~= "error" or not line.text:find(library, 1, true), line.text)
    end
end
