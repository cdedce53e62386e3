# Script mode: -DIN=file -DOUT=file.cpp -DNAME=symbol
file(READ ${IN} hex HEX)
string(LENGTH "${hex}" hexlen)
math(EXPR size "${hexlen} / 2")
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1'," body "${hex}")
string(REGEX REPLACE "((('\\\\x[0-9a-f][0-9a-f]',)){32})" "\\1\n" body "${body}")
file(WRITE ${OUT} "// Generated from ${IN}; do not edit.\n#include <string_view>\nnamespace tirn::embedded {\nstatic const char data[] = {${body}'\\0'};\nextern const std::string_view ${NAME};\nconst std::string_view ${NAME}(data, ${size});\n}\n")
