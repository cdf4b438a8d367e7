# The Windows resources of the two programs: the icon and the version
# (VERSIONINFO: product, company, description, the project's version).
# The icon is made at build time from PNG images by icotool (icoutils);
# VELMORA_WINDOWS_ICON_IMAGES names them, one image per size the .ico is to
# hold (all of the same picture).
set(VELMORA_WINDOWS_ICON_IMAGES ${PROJECT_SOURCE_DIR}/resources/icon0.png
  CACHE STRING "The PNG images (a list, one per size) the programs' Windows icon is made of")

find_program(VELMORA_ICOTOOL icotool)
if(NOT VELMORA_ICOTOOL)
  message(FATAL_ERROR "icotool not found: it makes the programs' Windows icon. "
    "Install icoutils (scripts/install-deps.sh windows).")
endif()

set(velmora_windows_icon ${PROJECT_BINARY_DIR}/packaging/windows/velmora.ico)
add_custom_command(OUTPUT ${velmora_windows_icon}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${PROJECT_BINARY_DIR}/packaging/windows
  COMMAND ${VELMORA_ICOTOOL} --create --output=${velmora_windows_icon} ${VELMORA_WINDOWS_ICON_IMAGES}
  DEPENDS ${VELMORA_WINDOWS_ICON_IMAGES}
  COMMENT "Making the programs' Windows icon"
  VERBATIM)
add_custom_target(velmora-windows-icon DEPENDS ${velmora_windows_icon})

# velmora_windows_resources(TARGET LANGUAGE DESCRIPTION): the program's
# resources, its strings in the language given (a Windows language id in
# hex: 0409 English, 0419 Russian).
function(velmora_windows_resources target language description)
  set(VELMORA_RC_NAME ${target})
  set(VELMORA_RC_LANGUAGE ${language})
  set(VELMORA_RC_DESCRIPTION ${description})
  set(VELMORA_RC_COMPANY "Velmora")
  set(VELMORA_RC_PRODUCT "Velmora EEPROM Configurator")
  set(VELMORA_RC_ICON ${velmora_windows_icon})
  set(VELMORA_RC_VERSION_COMMAS
    "${PROJECT_VERSION_MAJOR},${PROJECT_VERSION_MINOR},${PROJECT_VERSION_PATCH},0")
  set(rc ${PROJECT_BINARY_DIR}/packaging/windows/${target}.rc)
  configure_file(${PROJECT_SOURCE_DIR}/packaging/windows/program.rc.in ${rc} @ONLY)
  # windres reads the icon the .rc names: made first, and a changed icon
  # compiles the .rc again.
  set_source_files_properties(${rc} TARGET_DIRECTORY ${target}
    PROPERTIES OBJECT_DEPENDS ${velmora_windows_icon})
  target_sources(${target} PRIVATE ${rc})
  add_dependencies(${target} velmora-windows-icon)
endfunction()

velmora_windows_resources(velmora-eeprom 0409 "Velmora EEPROM command-line tool")
if(TARGET velmora-configurator)
  velmora_windows_resources(velmora-configurator 0419 "Конфигуратор EEPROM для GSM сигнализации Velmora")
endif()
