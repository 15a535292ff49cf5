# The start-up's own work over a data folder of the published lists' size: the first-run
# result table, the eleven tables, and the main window up to its first activation.
add_executable(startup_bench ${CMAKE_CURRENT_LIST_DIR}/startup_bench.cpp)
target_link_libraries(startup_bench PRIVATE mirtak_app mirtak_sample)
