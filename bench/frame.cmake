# The start over a data folder of the published lists' size, with the splash window and the
# wait message, the first use of every window after it, the memory, and the tags built on one
# thread, on every core and by SQLite.
add_executable(startup_bench ${CMAKE_CURRENT_LIST_DIR}/startup_bench.cpp)
target_link_libraries(startup_bench PRIVATE mirtak_app mirtak_sample SQLite::SQLite3)
