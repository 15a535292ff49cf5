# Collation, index tags, work areas and the shared set of open tables.
mirtak_add_test(test_collation ${CMAKE_CURRENT_LIST_DIR}/test_collation.cpp LIBS mirtak_engine)
mirtak_add_test(test_tag ${CMAKE_CURRENT_LIST_DIR}/test_tag.cpp LIBS mirtak_engine)
mirtak_add_test(test_workarea ${CMAKE_CURRENT_LIST_DIR}/test_workarea.cpp LIBS mirtak_engine)
