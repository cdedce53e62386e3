-- Array access: bubble sort of 5000 pseudo-random numbers, then a checksum.
local N = 5000
local a = {}
local seed, sum = 1, 0
for i = 1, N do
    seed = (seed * 75 + 74) % 65537
    a[i] = seed
end
for i = N - 1, 1, -1 do
    for j = 1, i do
        if a[j] > a[j + 1] then
            local t = a[j]
            a[j] = a[j + 1]
            a[j + 1] = t
        end
    end
end
for i = 1, N do
    if i > 1 then if a[i - 1] > a[i] then sum = sum + 1000000 end end
    sum = (sum * 7 + a[i]) % 1000003
end
print(sum)
