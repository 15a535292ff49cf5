# The search across all lists: the match rule, the search itself, its two windows, the hits as
# another reader sees them, and the data tool's search.
set(SEARCH_FIXTURE ${CMAKE_CURRENT_LIST_DIR}/SearchFixture.cpp)
mirtak_add_test(test_matchrule ${CMAKE_CURRENT_LIST_DIR}/test_matchrule.cpp ${SEARCH_FIXTURE}
                LIBS mirtak_searchcore mirtak_sample)
mirtak_add_test(test_searchrun ${CMAKE_CURRENT_LIST_DIR}/test_searchrun.cpp ${SEARCH_FIXTURE}
                LIBS mirtak_searchcore mirtak_sample)
mirtak_add_test(test_resultorder ${CMAKE_CURRENT_LIST_DIR}/test_resultorder.cpp LIBS mirtak_searchcore)
mirtak_add_test(test_searchwindow ${CMAKE_CURRENT_LIST_DIR}/test_searchwindow.cpp ${SEARCH_FIXTURE}
                LIBS mirtak_search mirtak_sample GUI)
mirtak_add_test(test_resultwindow ${CMAKE_CURRENT_LIST_DIR}/test_resultwindow.cpp ${SEARCH_FIXTURE}
                LIBS mirtak_search mirtak_sample GUI)
mirtak_add_test(test_searchreadback ${CMAKE_CURRENT_LIST_DIR}/test_searchreadback.cpp ${SEARCH_FIXTURE}
                LIBS mirtak_searchcore mirtak_sample)
mirtak_add_test(test_searchcommand ${CMAKE_CURRENT_LIST_DIR}/test_searchcommand.cpp ${SEARCH_FIXTURE}
                LIBS mirtak_searchcore mirtak_sample)
add_dependencies(test_searchcommand mirtak-data)
target_compile_definitions(test_searchcommand PRIVATE MIRTAK_DATA_TOOL="$<TARGET_FILE:mirtak-data>")
mirtak_add_test(test_searchkill ${CMAKE_CURRENT_LIST_DIR}/test_searchkill.cpp LIBS mirtak_searchcore mirtak_sample)
add_dependencies(test_searchkill mirtak-data)
target_compile_definitions(test_searchkill PRIVATE MIRTAK_DATA_TOOL="$<TARGET_FILE:mirtak-data>")
