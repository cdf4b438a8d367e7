# The Windows release (scripts/windows.sh window): what `cmake --install`
# puts into the release folder and CPack packs into the zip. Everything in
# one folder: the two programs, Qt's DLLs and the two plugins the window
# loads, the compiler's own DLLs, Qt's Russian texts, the settings sheet's
# fonts with their licence, qt.conf, and the guide and the README for
# Notepad. The installer (NSIS) installs that folder as it is.
set(VELMORA_QT_RUSSIAN /usr/share/qt6/translations/qtbase_ru.qm
  CACHE FILEPATH "Qt's own Russian texts (the standard dialogs' buttons), as Debian ships them")
set(VELMORA_DEJAVU_COPYRIGHT /usr/share/doc/fonts-dejavu-core/copyright
  CACHE FILEPATH "The DejaVu fonts' licence, as Debian ships it")
foreach(file ${VELMORA_QT_RUSSIAN} ${VELMORA_DEJAVU_COPYRIGHT})
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "${file} not found (Debian packages qt6-translations-l10n, fonts-dejavu-core)")
  endif()
endforeach()
foreach(plugin Qt6::QWindowsIntegrationPlugin Qt6::QWindowsVistaStylePlugin)
  if(NOT TARGET ${plugin})
    message(FATAL_ERROR "Qt for Windows lacks ${plugin}")
  endif()
endforeach()

install(TARGETS velmora-configurator velmora-eeprom RUNTIME DESTINATION .)
install(IMPORTED_RUNTIME_ARTIFACTS Qt6::Core Qt6::Gui Qt6::Widgets RUNTIME DESTINATION .)
install(FILES $<TARGET_FILE:Qt6::QWindowsIntegrationPlugin> DESTINATION platforms)
install(FILES $<TARGET_FILE:Qt6::QWindowsVistaStylePlugin> DESTINATION styles)
install(FILES ${VELMORA_QT_RUSSIAN} DESTINATION translations)

# The compiler's own DLLs, which Qt's DLLs and the window need beside them,
# where the compiler finds them.
foreach(dll libstdc++-6.dll libgcc_s_seh-1.dll libwinpthread-1.dll)
  execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-file-name=${dll}
    OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE)
  if(NOT IS_ABSOLUTE "${path}" OR NOT EXISTS "${path}")
    message(FATAL_ERROR "${CMAKE_CXX_COMPILER} has no ${dll}")
  endif()
  file(REAL_PATH ${path} path)
  install(FILES ${path} DESTINATION .)
endforeach()

# The settings sheet's fonts, as the build copied them (sheet/), where the
# programs look for them.
install(FILES ${PROJECT_BINARY_DIR}/fonts/DejaVuSans.ttf ${PROJECT_BINARY_DIR}/fonts/DejaVuSans-Bold.ttf
  DESTINATION fonts)

# Tells Qt where its plugins and translations are: beside the program.
set(velmora_release_texts ${PROJECT_BINARY_DIR}/packaging/windows/release)
file(WRITE ${velmora_release_texts}/qt.conf "[Paths]\nPrefix = .\nPlugins = .\nTranslations = translations\n")
install(FILES ${velmora_release_texts}/qt.conf DESTINATION .)

# The texts, with CR LF: the fonts' licence; the guide as the window shows
# it (kept in Windows-1251 for the program) and the Russian README, for
# Notepad. ASCII names, which every unzip program keeps.
set(release_text ${PROJECT_SOURCE_DIR}/packaging/windows/release-text.sh)
add_custom_command(OUTPUT ${velmora_release_texts}/LICENSE.txt
  COMMAND bash ${release_text} crlf ${VELMORA_DEJAVU_COPYRIGHT} ${velmora_release_texts}/LICENSE.txt
  DEPENDS ${VELMORA_DEJAVU_COPYRIGHT} ${release_text}
  VERBATIM)
add_custom_command(OUTPUT ${velmora_release_texts}/guide.txt
  COMMAND bash ${release_text} notepad WINDOWS-1251 ${PROJECT_SOURCE_DIR}/resources/help.txt
    ${velmora_release_texts}/guide.txt
  DEPENDS ${PROJECT_SOURCE_DIR}/resources/help.txt ${release_text}
  VERBATIM)
add_custom_command(OUTPUT ${velmora_release_texts}/README.txt
  COMMAND bash ${release_text} notepad UTF-8 ${PROJECT_SOURCE_DIR}/packaging/windows/README.ru.txt
    ${velmora_release_texts}/README.txt
  DEPENDS ${PROJECT_SOURCE_DIR}/packaging/windows/README.ru.txt ${release_text}
  VERBATIM)
add_custom_target(velmora-release-texts ALL
  DEPENDS ${velmora_release_texts}/LICENSE.txt ${velmora_release_texts}/guide.txt ${velmora_release_texts}/README.txt)
install(FILES ${velmora_release_texts}/LICENSE.txt DESTINATION fonts)
install(FILES ${velmora_release_texts}/guide.txt ${velmora_release_texts}/README.txt DESTINATION .)

# The zip (cpack -G ZIP in the build folder): the release folder under its
# own name, velmora-configurator-VERSION-windows-x64.
set(CPACK_GENERATOR ZIP)
set(CPACK_PACKAGE_NAME velmora-configurator)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR Velmora)
set(CPACK_PACKAGE_FILE_NAME velmora-configurator-${PROJECT_VERSION}-windows-x64)
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY ON)
include(CPack)
