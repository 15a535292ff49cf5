# The table engine against SQLite: opening, building the tags, seeks, skips and memory.
add_executable(engine_bench ${CMAKE_CURRENT_LIST_DIR}/engine_bench.cpp)
target_link_libraries(engine_bench PRIVATE mirtak_searchcore mirtak_sample SQLite::SQLite3)
