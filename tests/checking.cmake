add_executable(checking_tests
  listing_line_test.cpp
  number_reading_test.cpp
  look_alike_test.cpp
  autocheck_test.cpp
  line_check_test.cpp
  windows_1252_test.cpp
  usual_line_test.cpp
  plain_lines_test.cpp
)
target_link_libraries(checking_tests PRIVATE checking files GTest::gtest_main)
gtest_discover_tests(checking_tests)
