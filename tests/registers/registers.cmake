# The register windows, their definitions, the find dialog and the unit-code lookups.
set(REGISTER_TEST_SUPPORT ${CMAKE_CURRENT_LIST_DIR}/RegisterTestSupport.cpp ${CMAKE_CURRENT_LIST_DIR}/RegisterTestSupport.h)
mirtak_add_test(test_registerfind ${CMAKE_CURRENT_LIST_DIR}/test_registerfind.cpp ${REGISTER_TEST_SUPPORT}
                LIBS mirtak_registers mirtak_sample)
mirtak_add_test(test_unitcodelookup ${CMAKE_CURRENT_LIST_DIR}/test_unitcodelookup.cpp ${REGISTER_TEST_SUPPORT}
                LIBS mirtak_registers mirtak_sample)
mirtak_add_test(test_registergridmodel ${CMAKE_CURRENT_LIST_DIR}/test_registergridmodel.cpp ${REGISTER_TEST_SUPPORT}
                LIBS mirtak_registers mirtak_sample)
mirtak_add_test(test_finddialog ${CMAKE_CURRENT_LIST_DIR}/test_finddialog.cpp ${REGISTER_TEST_SUPPORT}
                LIBS mirtak_registers mirtak_sample GUI)
mirtak_add_test(test_registerwindow ${CMAKE_CURRENT_LIST_DIR}/test_registerwindow.cpp ${REGISTER_TEST_SUPPORT}
                LIBS mirtak_registers mirtak_sample GUI)
mirtak_add_test(test_registerdefinitions ${CMAKE_CURRENT_LIST_DIR}/test_registerdefinitions.cpp ${REGISTER_TEST_SUPPORT}
                LIBS mirtak_registers mirtak_sample GUI)
