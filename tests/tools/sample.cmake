# The sample data writers and the data tool's generate command.
mirtak_add_test(test_sample ${CMAKE_CURRENT_SOURCE_DIR}/test_sample.cpp LIBS mirtak_sample Qt6::Core)

mirtak_add_test(test_generate_command ${CMAKE_CURRENT_SOURCE_DIR}/test_generate_command.cpp
                LIBS mirtak_sample Qt6::Core)
add_dependencies(test_generate_command mirtak-data)
target_compile_definitions(test_generate_command PRIVATE MIRTAK_DATA_TOOL="$<TARGET_FILE:mirtak-data>")
