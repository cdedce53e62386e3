-- Function calls: a small function with two arguments called in a loop.
local total = 0
local function addTo(v, w)
    total = (total + v * w) % 1000003
    if total > 1000000 then total = total - 1000000 end
end
for i = 1, 10000000 do
    addTo(i, 3)
end
print(total)
