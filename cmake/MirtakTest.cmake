# mirtak_add_test(NAME sources... [LIBS libs...] [GUI] [XCB])
# One QtTest executable per unit, registered with CTest. Widget tests run offscreen,
# the locale is fixed so that the clock and the collation do not follow the machine, and
# fontconfig sees only the fonts of the packages that scripts/setup.sh installs.
# XCB tests run under an X server of their own (cmake/run-under-xvfb.sh) with the xcb platform,
# where activation and keyboard focus are those of a real window system; they carry the label "xcb".
include(${CMAKE_CURRENT_LIST_DIR}/MirtakTestFonts.cmake)
set(MIRTAK_XVFB_LAUNCHER ${CMAKE_CURRENT_LIST_DIR}/run-under-xvfb.sh)

function(mirtak_add_test name)
  cmake_parse_arguments(T "GUI;XCB" "" "LIBS" ${ARGN})
  add_executable(${name} ${T_UNPARSED_ARGUMENTS})
  target_link_libraries(${name} PRIVATE Qt6::Test ${T_LIBS})
  target_compile_definitions(${name} PRIVATE MIRTAK_SOURCE_DIR="${CMAKE_SOURCE_DIR}"
                                             MIRTAK_BINARY_DIR="${CMAKE_BINARY_DIR}")
  set(platform offscreen)
  if(T_XCB)
    set(platform xcb)
    add_test(NAME ${name} COMMAND ${MIRTAK_XVFB_LAUNCHER} $<TARGET_FILE:${name}>)
    set_tests_properties(${name} PROPERTIES LABELS xcb)
  else()
    add_test(NAME ${name} COMMAND ${name})
  endif()
  set_tests_properties(${name} PROPERTIES
    ENVIRONMENT "QT_QPA_PLATFORM=${platform};LANG=cs_CZ.UTF-8;LC_ALL=C.UTF-8;TZ=Europe/Prague;FONTCONFIG_FILE=${MIRTAK_TEST_FONTCONFIG}"
    TIMEOUT 300)
endfunction()
