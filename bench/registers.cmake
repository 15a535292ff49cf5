# The register window over a million records: opening, keys, letters and the sort switch.
add_executable(register_window_bench ${CMAKE_CURRENT_LIST_DIR}/register_window_bench.cpp)
target_link_libraries(register_window_bench PRIVATE mirtak_registers mirtak_sample)
