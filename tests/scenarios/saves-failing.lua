-- A save that cannot be written is logged once for each cause, and the player is told once a run, with a toast.
drive.logs()
local tmpFile = Varnok.CONST.dataPath .. "cfg/BrevikSaveTmp.db"
os.remove(tmpFile)
assert(Varnok.VerifyDir(tmpFile), "a folder where the save belongs")

local function errors()
    local found = {}
    for _, line in ipairs(drive.logs()) do
        if line.level == "error" then found[#found + 1] = line.text end
    end
    return found
end

local function told()
    local count = 0
    for _, event in ipairs(drive.events()) do
        if event[1] == "VELDRANE_SAVE_FAILED" then count = count + 1 end
    end
    return count
end

Progress.Add("coins", 1)
drive.frames(1)
local first = errors()
assert(#first == 1 and first[1]:find("BrevikSaveTmp.db", 1, true), table.concat(first, "\n"))
assert(told() == 1, "the player is told")
assert(Qgui.Toast and Qgui.Toast.Component:IsShown(), "a toast says so")
assert(Qgui.Toast.u_text.text == "Your progress cannot be saved on this device.", Qgui.Toast.u_text.text)

for _ = 1, 30 do
    Progress.Add("coins", 1)
    drive.frames(1)
end
assert(#errors() == 0 and told() == 0, "the same cause is not logged again, nor the player told again")
