# Hostile input and failing writes, through the window and moltara-check.
if(TARGET shell)
  find_package(Qt6 REQUIRED COMPONENTS Test)
  foreach(unit editor_marks window_read window_write window_dialogs)
    add_qt_test(hostile_${unit})
  endforeach()
endif()

if(TARGET moltara-check)
  add_executable(hostile_cli_tests
    cli_run.cpp
    as_nobody.cpp
    hostile_cli_read_test.cpp
    hostile_cli_write_test.cpp
    hostile_cli_files_test.cpp
    hostile_cli_output_test.cpp
  )
  target_link_libraries(hostile_cli_tests PRIVATE GTest::gtest_main)
  target_compile_definitions(hostile_cli_tests PRIVATE MOLTARA_CHECK="$<TARGET_FILE:moltara-check>")
  add_dependencies(hostile_cli_tests moltara-check)
  gtest_discover_tests(hostile_cli_tests NO_PRETTY_VALUES)
endif()
