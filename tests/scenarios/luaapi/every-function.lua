-- Every function and property that the client registers for the scripts, found by walking the globals, called with
-- missing, nil, wrongly typed, huge, NaN and destroyed arguments, on live and destroyed objects of its class: each call
-- returns or raises a Lua error with a text. The run works in its scratch data folder; the few functions that reach
-- out to a network address get loopback addresses only.

drive.frames(2)
-- Start-up is not what this scenario looks at.
drive.logs()

local STANDARD = {
    _G = true, string = true, table = true, math = true, os = true, io = true, debug = true, coroutine = true,
    package = true, bit = true, jit = true, ffi = true, drive = true, utf8 = true,
}

-- Functions that take an address or a URL get only loopback ones, below; starting the debug client would dial its
-- configured server.
local OUTWARD = {
    NetWWWRequest = true, NetGetPing = true, AppLoad_PostRequest = true, GMLoad = true, SetHttpTexture = true,
    LoadScene = true,
}

local function isC(f)
    local info = debug and debug.getinfo and debug.getinfo(f, "S")
    if info then return info.what == "C" end
    return not pcall(string.dump, f)
end

-- name -> {functions = {name = f}, properties = {name = {getter, setter}}, metatable = table or nil}
local libraries = {}
local seen = {}

local function collectClass(library, metatable)
    local chain = metatable
    while type(chain) == "table" and not seen[chain] do
        seen[chain] = true
        for key, value in pairs(chain) do
            if type(key) == "string" and not key:find("^__") then
                if type(value) == "function" and isC(value) then
                    library.functions[key] = library.functions[key] or value
                elseif type(value) == "table" and (type(value[1]) == "function" or type(value[2]) == "function") then
                    library.properties[key] = library.properties[key] or value
                end
            end
        end
        chain = getmetatable(chain)
    end
end

local function collect(tbl, path, depth)
    for key, value in pairs(tbl) do
        if type(key) == "string" and type(value) == "table" and not seen[value] and not (depth == 0 and STANDARD[key])
            and not key:find("^u_") then
            seen[value] = true
            local name = path == "" and key or path .. "." .. key
            local library = {name = name, table = value, functions = {}, properties = {}}
            for member, f in pairs(value) do
                if type(member) == "string" and type(f) == "function" and isC(f) then library.functions[member] = f end
            end
            local metatable = getmetatable(value)
            if type(metatable) == "table" then
                library.metatable = metatable
                collectClass(library, metatable)
            end
            if next(library.functions) or next(library.properties) then libraries[#libraries + 1] = library end
            if depth < 2 then collect(value, name, depth + 1) end
        end
    end
end
collect(_G, "", 0)

local function find(name)
    for _, library in ipairs(libraries) do
        if library.name == name then return library end
    end
    error("the library " .. name .. " is not registered")
end

-- Every library that the scripts are told of is among what the walk found.
for _, name in ipairs({"Varnok", "Varnok.CONST", "Qgui", "Gmx.GameObject", "HTTPRequest", "LocalSave", "numunit",
                       "FontString", "ScrollView", "ScrollEndless", "ScrollObjects", "ScrollSurface", "BubbleGlobal",
                       "BubblePuzzle"}) do
    find(name)
end

-- The objects of the UI, and one live and one destroyed component of each class that is found on them.
local function walk(root, into, limit)
    local queue, head = {root}, 1
    while queue[head] and #into < limit do
        local object = queue[head]
        head = head + 1
        into[#into + 1] = object
        local ok, count = pcall(function() return object.GO_childCount end)
        for index = 0, (ok and type(count) == "number" and count or 0) - 1 do
            queue[#queue + 1] = object:GO_GetChild(index)
        end
    end
    return into
end

local GETTERS = {
    FontString = "GO_GetFontString", TextureGraphic = "GO_GetWdgtTexture", Slider = "GO_GetWdgtSlider",
    WdgtLazyTexture = "GO_GetWdgtLazyTexture",
}

local function componentsOf(objects)
    local found = {}
    for _, library in ipairs(libraries) do
        if library.metatable and not found[library.name] then
            for _, object in ipairs(objects) do
                local ok, component = pcall(object.GO_GetComponent, object, library.table)
                if not (ok and component) then
                    ok, component = pcall(function() return object:GO_GetComponent(library.table.GetClassType()) end)
                end
                if not (ok and component) and GETTERS[library.name] then
                    ok, component = pcall(object[GETTERS[library.name]], object)
                end
                if ok and component then
                    found[library.name] = component
                    break
                end
            end
        end
    end
    -- The deepest object, so that destroying it takes no more than itself.
    found["Gmx.GameObject"] = objects[#objects]
    return found
end

local toast = Frame.Open("Toast", "FULLSCREEN", "menu.LEVEL", 7)
drive.frames(2)
local dead = componentsOf(walk(toast.gameObject, {}, 100))
dead.LuaCSFrame = toast.Component
local deadSelf = toast
Qgui.DestroyFrame("Toast")
drive.frames(2)
assert(not Varnok.Check(dead["Gmx.GameObject"]), "the toast is gone")

-- The sample game's screens, made and left hidden, give the widgets of most classes.
for _, name in ipairs({"Map", "Store", "LuckySpin", "Settings", "Editor", "Confirm"}) do
    pcall(Varnok.LoadAsset, "addons/frames/" .. name, function(template) Qgui.CreateFrame(name, template) end)
end
drive.frames(2)
drive.logs()
local function liveSamples()
    local found = componentsOf(walk(Qgui.GetWdgtParent(), {}, 3000))
    found.LuaCSFrame = found.LuaCSFrame or (Qgui.Settings and Qgui.Settings.Component)
    return found
end
local live = liveSamples()
local request
Varnok.NetWWWRequest("127.0.0.1:1/", nil, nil, function(finished) request = finished end)
for _ = 1, 600 do
    if request then break end
    drive.frames(1)
end
assert(request, "the loopback request did not finish")
request:Dispose()

local values = {
    false, true, 0, -1, 0.5, 1e300, -1e300, 0 / 0, math.huge, -math.huge, 2 ^ 53, 2 ^ 31, "", "x", "0", "a\0b",
    "127.0.0.1:1", {}, {x = 0 / 0, y = 1e300, z = -1e300}, function() end, dead["Gmx.GameObject"], deadSelf, request,
}
for _, component in pairs(dead) do values[#values + 1] = component end
local junk = #values + 1 -- values[junk] is nil

local calls = 0
local function try(f, ...)
    calls = calls + 1
    local ok, failure = pcall(f, ...)
    assert(ok or type(failure) == "string", "an error that is no text")
end

local function selves(library)
    local list = {}
    if live[library.name] then list[#list + 1] = live[library.name] end
    if dead[library.name] then list[#list + 1] = dead[library.name] end
    list[#list + 1] = library.table
    return list
end

local function hammer(f, self)
    try(f)
    try(f, self)
    for i = 1, junk do
        local v = values[i]
        try(f, v)
        try(f, self, v)
        try(f, self, v, v)
        try(f, self, "x", v)
        try(f, self, 1, v, v)
        try(f, v, v, v, v, v, v)
    end
end

for _, library in ipairs(libraries) do
    -- What the library before destroyed is looked for again.
    if live[library.name] and not Varnok.Check(live[library.name]) then live = liveSamples() end
    local list = selves(library)
    for name, f in pairs(library.functions) do
        if not OUTWARD[name] then
            for _, self in ipairs(list) do hammer(f, self) end
        end
    end
    for name, pair in pairs(library.properties) do
        for _, self in ipairs(list) do
            try(function() return self[name] end)
            for i = 1, junk do try(function() self[name] = values[i] end) end
            for _, accessor in ipairs({pair[1], pair[2]}) do
                if type(accessor) == "function" then hammer(accessor, self) end
            end
        end
    end
    drive.frames(1)
    drive.logs()
end

-- Only loopback addresses and a scene that is not there, with the wrong types around them.
for i = 1, junk do
    local v = values[i]
    try(Varnok.NetWWWRequest, "127.0.0.1:1/", v, v, v)
    try(Varnok.NetWWWRequest, type(v) == "string" and "127.0.0.1:1/" or v)
    try(Varnok.NetGetPing, "127.0.0.1:1", type(v) == "number" and 1 or v)
    try(Varnok.AppLoad_PostRequest, type(v) == "string" and "127.0.0.1:1/" or v, v)
    for _, texture in pairs({live = live.WdgtHttpTexture, dead = dead.WdgtHttpTexture}) do
        try(texture.SetHttpTexture, texture, type(v) == "string" and "http://127.0.0.1:1/a.png" or v, v)
    end
    try(Varnok.LoadScene, type(v) == "string" and "NoSuchScene" or v, v)
end

drive.frames(120)
drive.logs()
assert(calls > 10000, "only " .. calls .. " calls")
print(("%d libraries, %d calls"):format(#libraries, calls))
