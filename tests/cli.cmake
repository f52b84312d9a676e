# moltara-check's tests, from its options to hostile files and scanned pages
# (hostile.cmake and repair.cmake add theirs): end to end, they run the built
# executable.
add_executable(cli_tests
  cli_run.cpp
  as_nobody.cpp
  cli_json_text_test.cpp
  cli_options_test.cpp
  cli_listing_check_test.cpp
  cli_report_test.cpp
  cli_streamed_report_test.cpp
  cli_listing_chunks_test.cpp
  cli_images_test.cpp
  cli_listing_write_test.cpp
  cli_usage_test.cpp
  cli_tape_options_test.cpp
)
target_link_libraries(cli_tests PRIVATE check_cli GTest::gtest_main)
target_compile_definitions(cli_tests PRIVATE MOLTARA_CHECK="$<TARGET_FILE:moltara-check>"
                                            MOLTARA_VERSION="${PROJECT_VERSION}")
add_dependencies(cli_tests moltara-check)
gtest_discover_tests(cli_tests NO_PRETTY_VALUES)
