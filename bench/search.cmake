# The search across all lists against SQLite and a plain pass over the same records.
add_executable(search_bench ${CMAKE_CURRENT_LIST_DIR}/search_bench.cpp)
target_link_libraries(search_bench PRIVATE mirtak_searchcore mirtak_sample SQLite::SQLite3)
