add_executable(files_tests
  as_nobody.cpp
  listing_file_test.cpp
  file_read_test.cpp
  file_write_test.cpp
  file_write_nobody_test.cpp
  file_write_full_disk_test.cpp
  temp_cleanup_test.cpp
)
target_link_libraries(files_tests PRIVATE files GTest::gtest_main)
gtest_discover_tests(files_tests)
