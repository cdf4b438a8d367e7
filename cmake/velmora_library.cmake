# velmora_library(NAME SOURCES ... [DEPENDS ...] [QT])
# One static library per source folder. Includes are written from the
# repository's root ("hex/hex_text.h"), so every library exports the root.
# QT marks a widgets library: it runs moc and links Qt Widgets. The Qt-free
# libraries are collected in VELMORA_QT_FREE_LIBRARIES (a global property) for
# builds that compile the engine with their own flags (scripts/fuzz.sh).
function(velmora_library name)
  cmake_parse_arguments(PARSE_ARGV 1 ARG "QT" "" "SOURCES;DEPENDS")
  add_library(${name} STATIC ${ARG_SOURCES})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  target_link_libraries(${name} PUBLIC ${ARG_DEPENDS})
  if(ARG_QT)
    target_link_libraries(${name} PUBLIC Qt6::Widgets)
    set_target_properties(${name} PROPERTIES AUTOMOC ON AUTORCC ON)
  else()
    set_property(GLOBAL APPEND PROPERTY VELMORA_QT_FREE_LIBRARIES ${name})
  endif()
endfunction()
