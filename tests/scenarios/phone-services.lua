-- The phone's services as the sample game meets them on a desktop, through the plugin's stand-in: a purchase is granted
-- once under its key however often its line comes, and leaves no bill behind; one whose game was stopped before it
-- could grant it is granted at the next start; the consent answer and a new device id reach the scripts, and a picture
-- reaches the gallery.
-- drive:
-- drive:

local run = tonumber(os.getenv("DRIVE_RUN")) or 1

local function count(name)
    local found = 0
    for _, event in ipairs(drive.events()) do
        if event[1] == name then found = found + 1 end
    end
    return found
end

local function expectNoErrors()
    for _, line in ipairs(drive.logs()) do
        assert(line.level ~= "error", line.text)
    end
end

if run == 2 then
    -- The first scene load has checked the bills, and the one left over has been granted.
    assert(count("IAP_RST_RESTORE") == 1, "the bill of the stopped game was not offered once")
    assert(Progress.Count("coins") == Progress.Get("expectedCoins"), "the bill of the stopped game was not granted")
    Varnok.CheckBill()
    drive.frames(1)
    assert(count("IAP_RST_RESTORE") == 0, "a granted bill was kept")
    expectNoErrors()
    return
end

-- The stand-in answers a purchase a moment later.
local coins = Progress.Count("coins")
local granted
Purchases.Buy("coins_500", function(ok) granted = ok end)
local key, payload = drive.wait("IAP_RST_OK", 5)
assert(granted, "the purchase was not granted")
assert(payload:sub(1, #"coins_500 " + #key) == "coins_500 " .. key, payload)
assert(Progress.Count("coins") == coins + 500, "the coins did not arrive")

-- A phone may send the same line again; a check then finds nothing left to offer.
drive.plugin("buy_rst " .. payload)
Varnok.CheckBill()
drive.frames(1)
assert(count("IAP_RST_RESTORE") == 0, "a granted bill was kept")
assert(Progress.Count("coins") == coins + 500, "a purchase was granted twice")

-- A line without a key grants nothing, and the scripts warn of it.
drive.plugin("buy_rst coins_500 torn")
assert(Progress.Count("coins") == coins + 500, "a torn purchase was granted")
local warned = false
for _, line in ipairs(drive.logs()) do
    assert(line.level ~= "error", line.text)
    warned = warned or line.level == "warning"
end
assert(warned, "the torn purchase went unnoticed")

-- A player in the consent area is shown the phone's consent form, once.
local openForm = Varnok.OpenGDPR
local forms = 0
Varnok.OpenGDPR = function() forms = forms + 1 end -- luacheck: ignore 122
drive.plugin("eea 1")
drive.wait("VELDRANE_FLUSH_EEA")
drive.plugin("eea 1")
drive.wait("VELDRANE_FLUSH_EEA")
Varnok.OpenGDPR = openForm -- luacheck: ignore 122
assert(forms == 1, "the consent form was asked for " .. forms .. " times")
drive.plugin("uuid phone-7")
assert(Varnok.GetDeviceID() == "phone-7", "the plugin's device id was not taken")

-- A picture for the gallery reaches the plugin; a desktop has no gallery, so the log says where the picture stays.
drive.logs()
local picture = os.tmpname()
assert(Varnok.Game_iOSSaveImg2Photo(picture) == true, "the picture was not handed on")
local told = false
for _, line in ipairs(drive.logs()) do
    told = told or line.text == "save_into_gallery: the picture is at " .. picture
end
os.remove(picture)
assert(told, "the log does not say where the picture is")

-- The game stops after the purchase is written down and before the scripts have granted it.
Progress.Set("expectedCoins", coins + 500 + 1100)
local grant = Purchases.OnBill
Purchases.OnBill = function() end -- luacheck: ignore 122
Purchases.Buy("coins_1100", function() end)
drive.wait("IAP_RST_OK", 5)
Purchases.OnBill = grant -- luacheck: ignore 122
assert(Progress.Count("coins") == coins + 500)
expectNoErrors()
