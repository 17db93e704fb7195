-- The scripts' library in the running client: the start-up it went through, events, the fade overlay, assets, scene
-- loads and files in the data folder.

local function raised(events, name)
    for _, event in ipairs(events) do
        if event[1] == name then return event end
    end
end

-- Start-up is over: the loader has gone, and the root object stays.
assert(Varnok.AppLoad_WaitRequest(1000), "no start-up loader is left to wait for")
assert(Varnok.Check(Varnok.AppLoad_GetInstance()))
assert(Varnok.LoadModule("lua_core") and not Varnok.LoadModule("no such addon"))
assert(Varnok.GetUpdateTickCount() > 0)

drive.events()
Varnok.FlushGold()
assert(raised(drive.events(), "VELDRANE_FLUSH_GOLD"))

-- The fade runs on the real overlay: 0.2 s after its delay, whatever the scripts ask for.
local fadedAt
local startedAt = Varnok.GetTickCount()
Varnok.CameraFade_StartAlphaFade(0, 1, 0.1, function() fadedAt = Varnok.GetTickCount() end)
drive.frames(12)
assert(not fadedAt, "the fade ended before its delay and its 0.2 s")
drive.frames(10)
assert(fadedAt and fadedAt - startedAt >= 300, "the fade has not ended")
Varnok.CameraFade_StartAlphaFade(1, 0, 0)
drive.frames(15)

-- A template of the game reaches its callback before LoadAsset returns.
local template
Varnok.LoadAsset("addons/glue/GlueScreen", function(t) template = t end)
assert(Varnok.Check(template))

-- A timer ticks in every frame until it answers false.
local ticks = 0
Varnok._Internal_CreateTimer(function() ticks = ticks + 1 return ticks < 3 end, "count", 0)
drive.frames(5)
assert(ticks == 3, "the timer ticked " .. ticks .. " times")

-- Files go to the data folder.
assert(Varnok.SaveEncryptDataText("scenario/secret.txt", "kept"))
assert(Varnok.LoadEncryptDataText("scenario/secret.txt") == "kept")
assert(Varnok.DeleteFileByType("scenario", ".txt") and not Varnok.IsFileExists("scenario/secret.txt"))

-- Texts of the player's zone, or of "en_us"; a missing file gives no value and is logged.
assert(type(Varnok.LoadLangFile("menu")) == "table")
assert(select("#", Varnok.LoadLangFile("no such file")) == 0)
local errors = 0
for _, line in ipairs(drive.logs()) do
    if line.level == "error" then errors = errors + 1 end
end
assert(errors == 1, "the missing text file was not logged once")
assert(Varnok.MakeLangAssetUri("addons/atlas/UI") ~= "")
assert(Varnok.GetRandomName(true) ~= "" and Varnok.GetRandomName() ~= "", "no names were made")

-- The social login goes to the phone's stand-in, and its answer comes as an event.
drive.events()
Varnok.FBLogin()
local user = drive.wait("FB_LOGIN")
assert(user ~= "", "the login failed")

-- A scene load announces the scene it leaves for, and then the one it has built.
drive.events()
Varnok.LoadScene("login", false, 11000)
assert(Varnok.SceneLoad_IsLoading())
assert(drive.wait("SCENE_LOAD_FINISHED") == "login")
assert(not Varnok.SceneLoad_IsLoading())
local unload = raised(drive.events(), "SCENE_UNLOAD")
assert(unload and unload[2] == "login", "no SCENE_UNLOAD for the scene that replaces the old one")
