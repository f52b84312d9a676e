add_executable(repair_tests
  repair_line_test.cpp
  repair_table_test.cpp
  repair_listing_test.cpp
  repair_gaps_test.cpp
  repair_listing_sink_test.cpp
)
target_link_libraries(repair_tests PRIVATE repair GTest::gtest_main)
gtest_discover_tests(repair_tests NO_PRETTY_VALUES)

find_package(PkgConfig REQUIRED)
pkg_check_modules(LIBSPECTRUM REQUIRED IMPORTED_TARGET libspectrum)

# moltara-check on scanned pages, with --fix (Leptonica writes the multi-page
# TIFF with a broken page) and in PDF files the tests write.
pkg_check_modules(LEPT REQUIRED IMPORTED_TARGET lept)
target_sources(cli_tests PRIVATE
  cli_ocr_fix_test.cpp
  cli_ocr_encoding_test.cpp
  cli_ocr_page_test.cpp
  cli_ocr_magazine_test.cpp
  cli_ocr_bad_page_test.cpp
  cli_pdf_test.cpp
)
target_link_libraries(cli_tests PRIVATE PkgConfig::LIBSPECTRUM PkgConfig::LEPT test_support)
target_compile_definitions(cli_tests PRIVATE MOLTARA_OCR_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/fixtures/ocr")
