# Turns data files (string tables, default data files) into C++ sources, so
# the core carries its resources without a toolkit.
#
# tirn_embed(TARGET <lib> NAME <symbol> FILE <path>)
# defines `extern const std::string_view <symbol>;` in namespace tirn::embedded.
set(TIRN_EMBED_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/EmbedFile.cmake)

function(tirn_embed)
  cmake_parse_arguments(E "" "TARGET;NAME;FILE" "" ${ARGN})
  set(out ${CMAKE_CURRENT_BINARY_DIR}/embedded/${E_NAME}.cpp)
  add_custom_command(
    OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -DIN=${E_FILE} -DOUT=${out} -DNAME=${E_NAME} -P ${TIRN_EMBED_SCRIPT}
    DEPENDS ${E_FILE} ${TIRN_EMBED_SCRIPT}
    COMMENT "Embedding ${E_FILE}")
  target_sources(${E_TARGET} PRIVATE ${out})
endfunction()
