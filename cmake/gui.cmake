# The configurator window: widgets over the engine.
add_library(velmora_gui STATIC
  app/about.cpp
  app/cp1251.cpp
  app/file_error_text.cpp
  app/help_window.cpp
  app/main_window.cpp
  app/ui_font.cpp
  app/user_dialogs.cpp
  channels/channel_panel.cpp
  channels/numeric_field.cpp
  phones/phone_panel.cpp
  phones/phone_problem_text.cpp
  hex/hex_output_unit.cpp
  resources/resources.qrc
)
target_link_libraries(velmora_gui PUBLIC velmora_engine Qt6::Widgets)
set_target_properties(velmora_gui PROPERTIES AUTOMOC ON AUTORCC ON)

add_executable(velmora-configurator app/main.cpp)
target_link_libraries(velmora-configurator PRIVATE velmora_gui)

# Pictures of the windows for the README (scripts/screenshot.sh).
add_executable(velmora-screenshot app/screenshot.cpp)
target_link_libraries(velmora-screenshot PRIVATE velmora_gui Qt6::Test)
