-- HTTP through the client, with nothing sent beyond this machine: a request to a loopback port where nothing listens
-- gets "http://" in front, is sent again three times, and then tells its finish function why it failed.
drive.logs()

local began, finished, failure, readBody
Varnok.NetWWWRequest("127.0.0.1:1/probe", nil, function() began = true end, function(request)
    finished = (finished or 0) + 1
    failure = request.error
    readBody = pcall(function() return request.bytes end)
end)
local stopped = Varnok.NetWWWRequest("127.0.0.1:1/stopped", nil, function() error("a stopped request began") end)
Varnok.NetStopWWWRequest(stopped)

for _ = 1, 600 do
    if finished then break end
    drive.frames(1)
end
drive.frames(10)
assert(began and finished == 1, "the request did not finish once")
assert(type(failure) == "string", tostring(failure))
assert(failure:find("http://127.0.0.1:1/probe", 1, true) and failure:find("\n", 1, true), failure)
assert(not readBody, "a failed request has no body")

local retries = 0
for _, line in ipairs(drive.logs()) do
    if line.text:find("HTTPRequest.Send retry", 1, true) then retries = retries + 1 end
end
assert(retries == 3, "re-sent " .. retries .. " times")
