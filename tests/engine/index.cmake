# Collation, index tags, work areas and the shared set of open tables.
mirtak_add_test(test_collation ${CMAKE_CURRENT_LIST_DIR}/test_collation.cpp LIBS mirtak_engine)
mirtak_add_test(test_tag ${CMAKE_CURRENT_LIST_DIR}/test_tag.cpp LIBS mirtak_engine)
mirtak_add_test(test_workarea ${CMAKE_CURRENT_LIST_DIR}/test_workarea.cpp LIBS mirtak_engine)

# The tags once more with the engine compiled under the undefined-behaviour sanitizer, so that
# an overflow or a bad shift in making a key fails the test instead of passing unseen.
file(GLOB ENGINE_SOURCES_FOR_UBSAN CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/engine/*.cpp)
mirtak_add_test(test_tag_ubsan ${CMAKE_CURRENT_LIST_DIR}/test_tag.cpp ${ENGINE_SOURCES_FOR_UBSAN} LIBS ICU::uc ICU::i18n)
target_include_directories(test_tag_ubsan PRIVATE ${CMAKE_SOURCE_DIR}/src)
target_compile_options(test_tag_ubsan PRIVATE -fsanitize=undefined -fno-sanitize-recover=undefined)
target_link_options(test_tag_ubsan PRIVATE -fsanitize=undefined)
mirtak_add_test(test_tagbuilds ${CMAKE_CURRENT_LIST_DIR}/test_tagbuilds.cpp LIBS mirtak_engine)
