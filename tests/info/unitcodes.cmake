# The unit code list shipped with the program.
mirtak_add_test(test_unitcodes ${CMAKE_CURRENT_LIST_DIR}/test_unitcodes.cpp LIBS mirtak_unitcodes)
