# The frame: window rules, start-up data, start-up, main window with menu and toolbar, chooser.
set(FRAME_FIXTURE ${CMAKE_CURRENT_LIST_DIR}/FrameFixture.cpp)
mirtak_add_test(test_windowrules ${CMAKE_CURRENT_LIST_DIR}/test_windowrules.cpp LIBS mirtak_frame)
mirtak_add_test(test_datafolder ${CMAKE_CURRENT_LIST_DIR}/test_datafolder.cpp ${FRAME_FIXTURE}
                LIBS mirtak_frame mirtak_sample)
mirtak_add_test(test_registerchooser ${CMAKE_CURRENT_LIST_DIR}/test_registerchooser.cpp LIBS mirtak_frame GUI)
mirtak_add_test(test_mainwindow ${CMAKE_CURRENT_LIST_DIR}/test_mainwindow.cpp ${FRAME_FIXTURE}
                LIBS mirtak_app mirtak_sample GUI)
mirtak_add_test(test_startup ${CMAKE_CURRENT_LIST_DIR}/test_startup.cpp ${FRAME_FIXTURE}
                LIBS mirtak_app mirtak_sample GUI)
mirtak_add_test(test_endtoend ${CMAKE_CURRENT_LIST_DIR}/test_endtoend.cpp LIBS mirtak_app mirtak_sample GUI)
mirtak_add_test(test_mainwindow_xcb ${CMAKE_CURRENT_LIST_DIR}/test_mainwindow_xcb.cpp ${FRAME_FIXTURE}
                LIBS mirtak_app mirtak_sample GUI XCB)
