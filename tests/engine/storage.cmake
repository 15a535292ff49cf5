# The table engine's storage: tables, memo files, code pages, text helpers, the container,
# the dump tool, and the files other programs read and write.
set(STORAGE_FIXTURE ${CMAKE_CURRENT_LIST_DIR}/DbfBuilder.cpp)
mirtak_add_test(test_dbftable ${CMAKE_CURRENT_LIST_DIR}/test_dbftable.cpp ${STORAGE_FIXTURE} LIBS mirtak_engine)
mirtak_add_test(test_dbfwriter ${CMAKE_CURRENT_LIST_DIR}/test_dbfwriter.cpp ${STORAGE_FIXTURE} LIBS mirtak_engine)
mirtak_add_test(test_text ${CMAKE_CURRENT_LIST_DIR}/test_text.cpp LIBS mirtak_engine)
mirtak_add_test(test_container ${CMAKE_CURRENT_LIST_DIR}/test_container.cpp ${STORAGE_FIXTURE} LIBS mirtak_engine)
mirtak_add_test(test_dump ${CMAKE_CURRENT_LIST_DIR}/test_dump.cpp ${STORAGE_FIXTURE} LIBS mirtak_engine)
target_compile_definitions(test_dump PRIVATE MIRTAK_DATA_TOOL="$<TARGET_FILE:mirtak-data>")
add_dependencies(test_dump mirtak-data)
mirtak_add_test(test_interop ${CMAKE_CURRENT_LIST_DIR}/test_interop.cpp LIBS mirtak_engine)
mirtak_add_test(test_filenames ${CMAKE_CURRENT_LIST_DIR}/test_filenames.cpp LIBS mirtak_engine)
mirtak_add_test(test_changingfiles ${CMAKE_CURRENT_LIST_DIR}/test_changingfiles.cpp ${STORAGE_FIXTURE} LIBS mirtak_engine)
