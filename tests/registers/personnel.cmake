# The personnel-file window zpmirtak and its entry-by-entry moves.
mirtak_add_test(test_personnelfile ${CMAKE_CURRENT_LIST_DIR}/test_personnelfile.cpp LIBS mirtak_registers GUI)
