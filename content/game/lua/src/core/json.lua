-- JSON for the save and the analytics: the game's Lua state has no JSON module of its own. Tables whose keys are 1..n
-- are arrays, any other table an object; an empty table is an empty array.

local Json = {}
_G.Json = Json

local ESCAPES = { ['"'] = '\\"', ["\\"] = "\\\\", ["\b"] = "\\b", ["\f"] = "\\f", ["\n"] = "\\n", ["\r"] = "\\r", ["\t"] = "\\t" }
local UNESCAPES = { ['"'] = '"', ["\\"] = "\\", ["/"] = "/", b = "\b", f = "\f", n = "\n", r = "\r", t = "\t" }

local function isArray(value)
    local count = 0
    for _ in pairs(value) do count = count + 1 end
    return count == #value
end

local encode

local function encodeString(text)
    return '"' .. text:gsub('[%c"\\]', function(char) return ESCAPES[char] or ("\\u%04x"):format(char:byte()) end) .. '"'
end

local function encodeTable(value, seen)
    assert(not seen[value], "a table that contains itself cannot be written as JSON")
    seen[value] = true
    local parts = {}
    if isArray(value) then
        for index, item in ipairs(value) do parts[index] = encode(item, seen) end
        seen[value] = nil
        return "[" .. table.concat(parts, ",") .. "]"
    end
    for key, item in pairs(value) do
        assert(type(key) == "string", "an object's keys must be strings")
        parts[#parts + 1] = encodeString(key) .. ":" .. encode(item, seen)
    end
    table.sort(parts)
    seen[value] = nil
    return "{" .. table.concat(parts, ",") .. "}"
end

function encode(value, seen)
    local kind = type(value)
    if kind == "table" then return encodeTable(value, seen) end
    if kind == "string" then return encodeString(value) end
    if kind == "boolean" then return tostring(value) end
    if kind == "number" then
        assert(value == value and value ~= math.huge and value ~= -math.huge, "JSON has no infinities and no NaN")
        return value == math.floor(value) and ("%d"):format(value) or ("%.17g"):format(value)
    end
    assert(value == nil, "JSON cannot hold a " .. kind)
    return "null"
end

-- Keys are written in order, so that the same table always gives the same text.
function Json.Encode(value)
    return encode(value, {})
end

local decodeValue

local function fail(at, what)
    error(("bad JSON at character %d: %s"):format(at, what), 0)
end

local function skip(text, at)
    return text:find("[^ \t\r\n]", at) or #text + 1
end

local function decodeString(text, at)
    local parts, from = {}, at + 1
    while true do
        local stop = text:find('["\\]', from)
        if not stop then fail(at, "a string that does not end") end
        parts[#parts + 1] = text:sub(from, stop - 1)
        if text:sub(stop, stop) == '"' then return table.concat(parts), stop + 1 end
        local code = text:sub(stop + 1, stop + 1)
        if code == "u" then
            local hex = text:sub(stop + 2, stop + 5)
            local point = tonumber(hex, 16)
            if not point or #hex < 4 then fail(stop, "a bad \\u escape") end
            -- Only the save's own escapes are expected here, which are all below 0x80.
            parts[#parts + 1] = point < 0x80 and string.char(point) or "?"
            from = stop + 6
        else
            parts[#parts + 1] = UNESCAPES[code] or fail(stop, "a bad escape")
            from = stop + 2
        end
    end
end

local function decodeList(text, at, close, readItem)
    at = skip(text, at + 1)
    if text:sub(at, at) == close then return at + 1 end
    while true do
        at = skip(text, readItem(at))
        local char = text:sub(at, at)
        if char == close then return at + 1 end
        if char ~= "," then fail(at, "a missing comma") end
        at = skip(text, at + 1)
    end
end

local LITERALS = { ["true"] = true, ["false"] = false }

function decodeValue(text, at)
    at = skip(text, at)
    local char = text:sub(at, at)
    if char == "{" then
        local object = {}
        local after = decodeList(text, at, "}", function(from)
            if text:sub(from, from) ~= '"' then fail(from, "a key that is not a string") end
            local key, next = decodeString(text, from)
            next = skip(text, next)
            if text:sub(next, next) ~= ":" then fail(next, "a missing colon") end
            local value, after = decodeValue(text, next + 1)
            object[key] = value
            return after
        end)
        return object, after
    elseif char == "[" then
        local array = {}
        local after = decodeList(text, at, "]", function(from)
            local value, next = decodeValue(text, from)
            array[#array + 1] = value
            return next
        end)
        return array, after
    elseif char == '"' then
        return decodeString(text, at)
    end
    local word = text:match("^%a+", at)
    if word == "null" then return nil, at + 4 end
    if word and LITERALS[word] ~= nil then return LITERALS[word], at + #word end
    local number = text:match("^-?%d+%.?%d*[eE]?[-+]?%d*", at)
    if number and tonumber(number) then return tonumber(number), at + #number end
    fail(at, "an unexpected character")
end

-- Fails with a message on text that is not JSON.
function Json.Decode(text)
    local value, at = decodeValue(text, 1)
    at = skip(text, at)
    if at <= #text then fail(at, "more after the end") end
    return value
end

-- The items of the array under `key` of the object in `text`, each read only when the loop comes to it, so that a
-- large text of which the first items are wanted is not read whole. Fails as Decode does, where the text goes wrong.
function Json.Items(text, key)
    local at = skip(text, 1)
    if text:sub(at, at) ~= "{" then fail(at, "not an object") end
    at = skip(text, at + 1)
    while true do
        if text:sub(at, at) ~= '"' then fail(at, ("no array under %q"):format(key)) end
        local name, next = decodeString(text, at)
        next = skip(text, next)
        if text:sub(next, next) ~= ":" then fail(next, "a missing colon") end
        at = skip(text, next + 1)
        if name == key then break end
        local _, after = decodeValue(text, at)
        at = skip(text, after)
        if text:sub(at, at) ~= "," then fail(at, ("no array under %q"):format(key)) end
        at = skip(text, at + 1)
    end
    if text:sub(at, at) ~= "[" then fail(at, ("no array under %q"):format(key)) end
    at = skip(text, at + 1)
    local index, over = 0, text:sub(at, at) == "]"
    return function()
        if over then return nil end
        local item, after = decodeValue(text, at)
        at = skip(text, after)
        local char = text:sub(at, at)
        if char == "]" then
            over = true
        elseif char ~= "," then
            fail(at, "a missing comma")
        else
            at = skip(text, at + 1)
        end
        index = index + 1
        return index, item
    end
end
