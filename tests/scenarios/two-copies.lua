-- A second copy of the game on a data folder that one is using says so and stops, before it reads anything.
if os.getenv("SECOND_COPY") then return print("the second copy ran") end
drive.logs()
local scenario = debug.getinfo(1, "S").source:sub(2)
local data = Varnok.CONST.dataPath
local said = data .. "second-copy.txt"
local status = os.execute(("SECOND_COPY=1 %q --data %q %q > %q 2>&1"):format(
    os.getenv("DRIVE_PROGRAM"), data, scenario, said))
local file = assert(io.open(said))
local text = file:read("*a")
file:close()
assert(text:find("is in use by another copy of the game", 1, true), text)
assert(status ~= 0, "the second copy fails")
