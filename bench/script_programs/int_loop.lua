-- Integer loop: arithmetic and a compare in a for loop.
local x = 0
for i = 1, 10000000 do
    x = x + i * 3 % 7
    if x > 1000000 then x = x - 1000000 end
end
print(x)
