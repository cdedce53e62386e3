# Scripts call functions of shared libraries (DECLARE) through dlopen.
target_link_libraries(${lib} PUBLIC ${CMAKE_DL_LIBS})
