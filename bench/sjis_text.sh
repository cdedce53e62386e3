# Sourced by the comparison scripts: make_sjis_text PATH MB writes about MB
# megabytes of mixed Japanese and ASCII lines of varying length (about 62
# bytes each, so 1.6 million lines in 100 MB) in Shift_JIS with CRLF.
make_sjis_text() {
python3 - "$1" "$2" <<'PY'
import random, sys
path, mb = sys.argv[1], int(sys.argv[2])
random.seed(7)
words = ["日本語", "テキスト", "エディタ", "漢字", "かな", "カタカナ", "文字コード", "改行",
         "text", "editor", "line", "12345", "ASCII", "Shift_JIS", "ｶﾀｶﾅ", "、", "。"]
block = []
for _ in range(20000):
    n = random.randint(4, 16)
    block.append(" ".join(random.choice(words) for _ in range(n)))
data = ("\r\n".join(block) + "\r\n").encode("cp932")
with open(path, "wb") as f:
    written = 0
    while written < mb * 1000 * 1000:
        f.write(data)
        written += len(data)
PY
}
