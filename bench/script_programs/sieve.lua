-- Array access: the sieve of Eratosthenes over a table, five times.
local N = 1000000
local composite = {}
local count = 0
for round = 1, 5 do
    for i = 2, N do composite[i] = 0 end
    count = 0
    for i = 2, N do
        if composite[i] == 0 then
            count = count + 1
            local j = i + i
            while j <= N do
                composite[j] = 1
                j = j + i
            end
        end
    end
end
print(count)
