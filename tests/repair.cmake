add_executable(repair_tests
  repair_line_test.cpp
  repair_table_test.cpp
  repair_listing_test.cpp
)
target_link_libraries(repair_tests PRIVATE repair GTest::gtest_main)
gtest_discover_tests(repair_tests NO_PRETTY_VALUES)

find_package(PkgConfig REQUIRED)
pkg_check_modules(LIBSPECTRUM REQUIRED IMPORTED_TARGET libspectrum)

add_executable(cli_ocr_tests
  cli_run.cpp
  as_nobody.cpp
  cli_ocr_fix_test.cpp
  cli_ocr_encoding_test.cpp
  cli_ocr_page_test.cpp
  cli_ocr_bad_page_test.cpp
)
# Leptonica writes the multi-page TIFF with a broken page.
pkg_check_modules(LEPT REQUIRED IMPORTED_TARGET lept)
target_link_libraries(cli_ocr_tests PRIVATE check_cli PkgConfig::LIBSPECTRUM PkgConfig::LEPT GTest::gtest_main)
# The end-to-end tests run the built executable on the page fixtures.
target_compile_definitions(cli_ocr_tests PRIVATE MOLTARA_CHECK="$<TARGET_FILE:moltara-check>"
                           MOLTARA_OCR_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/fixtures/ocr")
add_dependencies(cli_ocr_tests moltara-check)
gtest_discover_tests(cli_ocr_tests NO_PRETTY_VALUES)
