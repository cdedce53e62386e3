target_link_libraries(${lib} PUBLIC tirn_resources)
