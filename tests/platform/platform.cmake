# The platform layer: balloon tips, the wait message, the clock.
mirtak_add_test(test_balloontip ${CMAKE_CURRENT_LIST_DIR}/test_balloontip.cpp LIBS mirtak_platform GUI)
mirtak_add_test(test_waitmessage ${CMAKE_CURRENT_LIST_DIR}/test_waitmessage.cpp LIBS mirtak_platform GUI)
mirtak_add_test(test_clock ${CMAKE_CURRENT_LIST_DIR}/test_clock.cpp LIBS mirtak_platform GUI)
mirtak_add_test(test_fonts ${CMAKE_CURRENT_LIST_DIR}/test_fonts.cpp LIBS mirtak_platform GUI)
mirtak_add_test(test_balloontip_xcb ${CMAKE_CURRENT_LIST_DIR}/test_balloontip_xcb.cpp LIBS mirtak_platform GUI XCB)
