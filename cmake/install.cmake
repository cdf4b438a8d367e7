# What `cmake --install` and the Debian package put on a machine: the two
# programs, the desktop entry, the icons, the AppStream metainfo, the Intel
# HEX file type, the manual pages, the bash completion, the Russian user
# guide, and the package's copyright and changelog. Nothing the tests or the
# screenshot tool need: only the two programs have install rules.
include(GNUInstallDirs)

set(VELMORA_PACKAGE_NAME velmora-configurator)
set(VELMORA_APP_ID example.velmora.configurator)
set(velmora_packaging ${PROJECT_SOURCE_DIR}/packaging)
set(velmora_doc_dir ${CMAKE_INSTALL_DATADIR}/doc/${VELMORA_PACKAGE_NAME})

# The newest entry of packaging/debian/changelog is the release: it has to be
# for the project's version, and its date is the release date in the metainfo.
file(STRINGS ${velmora_packaging}/debian/changelog velmora_changelog)
list(GET velmora_changelog 0 velmora_release_line)
if(NOT velmora_release_line MATCHES "^${VELMORA_PACKAGE_NAME} \\(([^)]+)\\)"
   OR NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
  message(FATAL_ERROR "packaging/debian/changelog: the first entry is not for version ${PROJECT_VERSION}, "
    "the project's version; add an entry for it")
endif()
foreach(line IN LISTS velmora_changelog)
  if(line MATCHES "^ -- .*>  [A-Z][a-z][a-z], ([0-9]+) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
    set(day ${CMAKE_MATCH_1})
    set(year ${CMAKE_MATCH_3})
    set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
    list(FIND months ${CMAKE_MATCH_2} month)
    math(EXPR month "${month} + 1")
    string(LENGTH "${month}" length)
    if(length EQUAL 1)
      set(month 0${month})
    endif()
    string(LENGTH "${day}" length)
    if(length EQUAL 1)
      set(day 0${day})
    endif()
    set(VELMORA_RELEASE_DATE ${year}-${month}-${day})
    break()
  endif()
endforeach()
if(NOT VELMORA_RELEASE_DATE)
  message(FATAL_ERROR "packaging/debian/changelog: no date line (' -- NAME <MAIL>  Day, DD Mon YYYY ...')")
endif()

install(TARGETS velmora-eeprom RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
# The bash completion is written from the tool's command table by a program
# of the build (tool/CMakeLists.txt), which a cross build cannot run.
if(TARGET velmora-eeprom-completion-script)
  install(FILES ${PROJECT_BINARY_DIR}/packaging/completion/velmora-eeprom
    DESTINATION ${CMAKE_INSTALL_DATADIR}/bash-completion/completions)
endif()

# The icon's PNG sizes, rendered from the drawing by rsvg-convert: at 22 and
# 24 pixels from the drawings made again for them, where the 32-unit grid's
# edges would fall between pixels.
function(velmora_icon_sizes)
  find_program(VELMORA_RSVG_CONVERT rsvg-convert)
  if(NOT VELMORA_RSVG_CONVERT)
    message(STATUS "rsvg-convert not found (Debian package librsvg2-bin): only the scalable icon is installed")
    return()
  endif()
  set(pictures)
  foreach(size 16 22 24 32 48 64 128 256)
    set(drawing ${velmora_packaging}/icons/velmora-configurator.svg)
    if(EXISTS ${velmora_packaging}/icons/velmora-configurator-${size}.svg)
      set(drawing ${velmora_packaging}/icons/velmora-configurator-${size}.svg)
    endif()
    set(picture ${PROJECT_BINARY_DIR}/packaging/icons/${size}x${size}/velmora-configurator.png)
    add_custom_command(OUTPUT ${picture}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/packaging/icons/${size}x${size}
      COMMAND ${VELMORA_RSVG_CONVERT} --width=${size} --height=${size} --output=${picture} ${drawing}
      DEPENDS ${drawing}
      VERBATIM)
    list(APPEND pictures ${picture})
    install(FILES ${picture} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
  endforeach()
  add_custom_target(velmora-icons ALL DEPENDS ${pictures})
endfunction()

if(VELMORA_BUILD_GUI)
  install(TARGETS velmora-configurator RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${velmora_packaging}/${VELMORA_APP_ID}.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
  install(FILES ${velmora_packaging}/icons/velmora-configurator.svg
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
  velmora_icon_sizes()
  configure_file(${velmora_packaging}/${VELMORA_APP_ID}.metainfo.xml.in
    ${PROJECT_BINARY_DIR}/packaging/${VELMORA_APP_ID}.metainfo.xml @ONLY)
  install(FILES ${PROJECT_BINARY_DIR}/packaging/${VELMORA_APP_ID}.metainfo.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(FILES ${velmora_packaging}/velmora-configurator.mime.xml
    DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages RENAME velmora-configurator.xml)
endif()

# Debian wants the changelog compressed, the copyright as it is.
add_custom_command(OUTPUT ${PROJECT_BINARY_DIR}/packaging/changelog.gz
  COMMAND ${CMAKE_COMMAND} -E copy ${velmora_packaging}/debian/changelog ${PROJECT_BINARY_DIR}/packaging/changelog
  COMMAND gzip -9nf ${PROJECT_BINARY_DIR}/packaging/changelog
  DEPENDS ${velmora_packaging}/debian/changelog
  VERBATIM)
add_custom_target(velmora-changelog ALL DEPENDS ${PROJECT_BINARY_DIR}/packaging/changelog.gz)
install(FILES ${PROJECT_BINARY_DIR}/packaging/changelog.gz ${velmora_packaging}/debian/copyright
  DESTINATION ${velmora_doc_dir})

# The window's user guide (resources/help.txt, Windows-1251 with CR LF) as
# a UTF-8 text beside them, with the maker's site on its title line as the
# window shows it.
if(VELMORA_BUILD_GUI)
  set(velmora_guide ${PROJECT_BINARY_DIR}/packaging/user-guide.ru.txt)
  add_custom_command(OUTPUT ${velmora_guide}
    COMMAND ${CMAKE_COMMAND} -DGUIDE=${PROJECT_SOURCE_DIR}/resources/help.txt
      -DMAKER=${PROJECT_SOURCE_DIR}/window/maker_info.h -DOUTPUT=${velmora_guide}
      -P ${velmora_packaging}/user-guide.cmake
    DEPENDS ${PROJECT_SOURCE_DIR}/resources/help.txt ${PROJECT_SOURCE_DIR}/window/maker_info.h
      ${velmora_packaging}/user-guide.cmake
    COMMENT "Writing the user guide in UTF-8"
    VERBATIM)
  add_custom_target(velmora-user-guide ALL DEPENDS ${velmora_guide})
  install(FILES ${velmora_guide} DESTINATION ${velmora_doc_dir})
endif()

# The manual pages, made by help2man from the programs' own --help when the
# programs are built, so they say what the help says. In UTF-8 (the locale
# C.UTF-8): in help2man's default locale C every other character is "?".
find_program(VELMORA_HELP2MAN help2man)
if(NOT VELMORA_HELP2MAN)
  message(STATUS "help2man not found (Debian package help2man): no manual pages")
endif()

# velmora_man_page(PROGRAM NAME_LINE)
function(velmora_man_page program name_line)
  if(NOT VELMORA_HELP2MAN OR NOT TARGET ${program})
    return()
  endif()
  set(page ${PROJECT_BINARY_DIR}/packaging/${program}.1)
  # help2man runs one program with --help and --version; this one runs the
  # built program through help-for-man.sh.
  set(runner ${PROJECT_BINARY_DIR}/packaging/help/${program})
  file(GENERATE OUTPUT ${runner}
    CONTENT "#!/bin/sh\nexec '${velmora_packaging}/man/help-for-man.sh' '$<TARGET_FILE:${program}>' \"$@\"\n"
    FILE_PERMISSIONS OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
  add_custom_command(OUTPUT ${page}.gz
    COMMAND ${VELMORA_HELP2MAN} --no-info --locale=C.UTF-8 --section=1 --name=${name_line}
      --include=${velmora_packaging}/man/${program}.h2m --output=${page} ${runner}
    COMMAND gzip -9nf ${page}
    DEPENDS ${program} ${velmora_packaging}/man/${program}.h2m ${velmora_packaging}/man/help-for-man.sh
    COMMENT "Writing the manual page of ${program}"
    VERBATIM)
  add_custom_target(${program}-man-page ALL DEPENDS ${page}.gz)
  install(FILES ${page}.gz DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
endfunction()

velmora_man_page(velmora-eeprom "put a Velmora GSM alarm's settings into its firmware HEX file")
velmora_man_page(velmora-configurator "the window for a Velmora GSM alarm's EEPROM settings")
