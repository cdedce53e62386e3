-- String building: appending digits and measuring the text.
local s, total = "", 0
for i = 1, 1000000 do
    s = s .. tostring(i % 10)
    if #s > 100 then
        total = total + #s
        s = ""
    end
end
print(total)
