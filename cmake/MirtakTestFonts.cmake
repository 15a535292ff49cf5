# The tests see only the fonts of the packages that scripts/setup.sh installs, so that a font
# someone installed by hand can never make them pass: a fontconfig file of our own whose only
# font folder holds links to those packages' font files, with the system's rules (the metric
# aliases among them) but without the user's and the local font folders.
set(MIRTAK_FONT_PACKAGES fonts-dejavu-core fonts-liberation)

file(READ ${CMAKE_SOURCE_DIR}/scripts/setup.sh MIRTAK_SETUP_SCRIPT)
foreach(package IN LISTS MIRTAK_FONT_PACKAGES)
  string(REGEX MATCH "[ (]${package}[ )\n]" listed "${MIRTAK_SETUP_SCRIPT}")
  if(NOT listed)
    message(FATAL_ERROR "The tests use the fonts of ${package}, which scripts/setup.sh does not install")
  endif()
endforeach()

set(MIRTAK_TEST_FONTS_DIR ${CMAKE_BINARY_DIR}/test-fonts)
set(MIRTAK_TEST_FONTCONFIG ${MIRTAK_TEST_FONTS_DIR}/fonts.conf)
file(REMOVE_RECURSE ${MIRTAK_TEST_FONTS_DIR})
file(MAKE_DIRECTORY ${MIRTAK_TEST_FONTS_DIR}/files ${MIRTAK_TEST_FONTS_DIR}/conf.d)

find_program(MIRTAK_DPKG dpkg-query)
if(NOT MIRTAK_DPKG)
  message(FATAL_ERROR "dpkg-query is needed to find the fonts that the tests may use")
endif()
foreach(package IN LISTS MIRTAK_FONT_PACKAGES)
  execute_process(COMMAND ${MIRTAK_DPKG} -L ${package}
                  OUTPUT_VARIABLE files RESULT_VARIABLE status ERROR_QUIET)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "The font package ${package} is not installed: run scripts/test, "
                        "which installs what scripts/setup.sh lists")
  endif()
  string(REPLACE "\n" ";" files "${files}")
  foreach(path IN LISTS files)
    if(path MATCHES "\\.(ttf|otf|pfb|pcf\\.gz)$" AND EXISTS "${path}" AND NOT IS_DIRECTORY "${path}")
      get_filename_component(fileName "${path}" NAME)
      file(CREATE_LINK "${path}" ${MIRTAK_TEST_FONTS_DIR}/files/${fileName} SYMBOLIC)
    endif()
  endforeach()
endforeach()

file(GLOB systemRules /etc/fonts/conf.d/*.conf)
foreach(rule IN LISTS systemRules)
  get_filename_component(ruleName "${rule}" NAME)
  # These two add the user's and the local font folders.
  if(NOT ruleName MATCHES "^(50-user|51-local)\\.conf$")
    file(CREATE_LINK "${rule}" ${MIRTAK_TEST_FONTS_DIR}/conf.d/${ruleName} SYMBOLIC)
  endif()
endforeach()

file(WRITE ${MIRTAK_TEST_FONTCONFIG}
"<?xml version=\"1.0\"?>
<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">
<fontconfig>
  <dir>${MIRTAK_TEST_FONTS_DIR}/files</dir>
  <cachedir>${MIRTAK_TEST_FONTS_DIR}/cache</cachedir>
  <include ignore_missing=\"yes\">${MIRTAK_TEST_FONTS_DIR}/conf.d</include>
</fontconfig>
")
