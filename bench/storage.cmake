# Table storage: opening a large table, reading values, appending to the result table.
add_executable(storage_bench ${CMAKE_CURRENT_LIST_DIR}/storage_bench.cpp)
target_link_libraries(storage_bench PRIVATE mirtak_engine)
