find_package(PkgConfig REQUIRED)
pkg_check_modules(LIBSPECTRUM REQUIRED IMPORTED_TARGET libspectrum)

add_executable(tape_tests
  tape_block_test.cpp
  tape_writers_test.cpp
  tape_libspectrum_test.cpp
  tape_save_image_test.cpp
)
target_link_libraries(tape_tests PRIVATE tape test_support PkgConfig::LIBSPECTRUM GTest::gtest_main)
gtest_discover_tests(tape_tests)
