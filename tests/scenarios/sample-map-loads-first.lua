-- The map's background is read while the map loads, behind the fade, and not in its first frames, which the player
-- sees: from the title, and on the way back from a level.
local function loadsOfTheMap()
    local background, done
    for number, line in ipairs(drive.logs()) do
        if line.text:find("backgrounds/GARDEN", 1, true) then background = number end
        if line.text:find("SceneLoad map done", 1, true) then done = number end
    end
    return background, done
end

local function goToTheMap(from)
    drive.logs()
    Nav.Go("map")
    while Nav.Current() ~= "map" do drive.frames(1) end
    drive.frames(10)
    local background, done = loadsOfTheMap()
    assert(done, "the map has loaded from " .. from)
    assert(not background or background < done, "the map's background is read after its load, from " .. from)
end

goToTheMap("the title")
drive.play(1)
goToTheMap("a level")
