# The program's modules as the entry point hands them to the frame.
mirtak_add_test(test_appmodules ${CMAKE_CURRENT_LIST_DIR}/test_appmodules.cpp LIBS mirtak_app GUI)
