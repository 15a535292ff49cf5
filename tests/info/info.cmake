# The information windows: legend, unit code list, information text, help, database information, about.
mirtak_add_test(test_legend ${CMAKE_CURRENT_LIST_DIR}/test_legend.cpp LIBS mirtak_info GUI)
mirtak_add_test(test_unitcodewindow ${CMAKE_CURRENT_LIST_DIR}/test_unitcodewindow.cpp LIBS mirtak_info GUI)
mirtak_add_test(test_information ${CMAKE_CURRENT_LIST_DIR}/test_information.cpp LIBS mirtak_info GUI)
mirtak_add_test(test_databaseinfo ${CMAKE_CURRENT_LIST_DIR}/test_databaseinfo.cpp LIBS mirtak_info GUI)
mirtak_add_test(test_infomodules ${CMAKE_CURRENT_LIST_DIR}/test_infomodules.cpp LIBS mirtak_info GUI)
