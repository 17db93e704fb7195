-- On a data folder that cannot be written to, the game starts and plays, says once on standard error that progress
-- will not be saved, and tells the player once when a save fails. A second copy could write nothing there either.
if os.getenv("READ_ONLY_COPY") then
    drive.logs()
    for _ = 1, 3 do
        Progress.Add("coins", 1)
        drive.frames(2)
    end
    local told = 0
    for _, event in ipairs(drive.events()) do
        if event[1] == "VELDRANE_SAVE_FAILED" then told = told + 1 end
    end
    drive.logs()
    assert(told == 1, "told " .. told .. " times")
    drive.play(1)
    drive.shoot(90)
    drive.logs()
    return print("the copy on a read-only folder played")
end

local function run(command)
    local pipe = assert(io.popen(command))
    local text = pipe:read("*a")
    pipe:close()
    return text
end

-- As someone else when this runs as root, who may write anywhere.
local someoneElse = run("id -u"):match("^0%s") and "setpriv --reuid=65534 --regid=65534 --clear-groups " or ""
local folder = run("mktemp -d"):gsub("%s+$", "")
local data = folder .. "/data"
assert(os.execute(("chmod 755 %q && mkdir %q && chmod 555 %q"):format(folder, data, data)) == 0)
local said = Varnok.CONST.dataPath .. "read-only-copy.txt"
local status = os.execute(("READ_ONLY_COPY=1 %s%q --data %q %q > %q 2>&1"):format(someoneElse,
    os.getenv("DRIVE_PROGRAM"), data, debug.getinfo(1, "S").source:sub(2), said))
os.execute(("rm -rf %q"):format(folder))

local file = assert(io.open(said))
local text = file:read("*a")
file:close()
assert(status == 0, text)
assert(text:find("the copy on a read-only folder played", 1, true), text)
local _, warnings = text:gsub("progress will not be saved", "")
assert(warnings == 1, text)
