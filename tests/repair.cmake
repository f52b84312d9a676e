add_executable(repair_tests
  repair_line_test.cpp
  repair_table_test.cpp
)
target_link_libraries(repair_tests PRIVATE repair GTest::gtest_main)
gtest_discover_tests(repair_tests NO_PRETTY_VALUES)
