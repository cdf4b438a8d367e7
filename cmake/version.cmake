# The project's version as a header (velmora_version.h) for the programs
# that show it: velmora-eeprom --version and the window's about box.
configure_file(${PROJECT_SOURCE_DIR}/cmake/velmora_version.h.in
  ${PROJECT_BINARY_DIR}/generated/velmora_version.h @ONLY)
add_library(velmora_version INTERFACE)
target_include_directories(velmora_version INTERFACE ${PROJECT_BINARY_DIR}/generated)

target_link_libraries(velmora_tool PRIVATE velmora_version)
if(TARGET velmora_window)
  # maker_info.h, which the window's units include, takes the version from it.
  target_link_libraries(velmora_window PUBLIC velmora_version)
endif()
