# Hostile input and failing writes, through the window and moltara-check.
if(TARGET shell)
  find_package(Qt6 REQUIRED COMPONENTS Test)
  add_qt_tests(shell_tests UNITS hostile_editor_marks hostile_window_read hostile_window_write hostile_window_dialogs)
endif()

target_sources(cli_tests PRIVATE
  hostile_cli_read_test.cpp
  hostile_cli_write_test.cpp
  hostile_cli_files_test.cpp
  hostile_cli_output_test.cpp
)
