-- Integer loop: a multiply, an add and a modulo by a large constant.
local x = 0
for i = 1, 30000000 do
    x = (x * 31 + i) % 1000003
end
print(x)
