# Hostile input and failing writes, through the window and moltara-check.
if(TARGET shell)
  find_package(Qt6 REQUIRED COMPONENTS Test)
  foreach(unit editor_marks window_read window_write window_dialogs)
    add_executable(hostile_${unit}_test hostile_${unit}_test.cpp)
    set_target_properties(hostile_${unit}_test PROPERTIES AUTOMOC ON)
    target_link_libraries(hostile_${unit}_test PRIVATE shell Qt6::Test)
    add_test(NAME hostile_${unit} COMMAND hostile_${unit}_test)
    set_tests_properties(hostile_${unit} PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
  endforeach()
endif()

if(TARGET moltara-check)
  add_executable(hostile_cli_tests
    cli_run.cpp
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
