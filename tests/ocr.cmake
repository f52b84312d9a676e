find_package(PkgConfig REQUIRED)
pkg_check_modules(LEPT REQUIRED IMPORTED_TARGET lept)

add_executable(ocr_tests
  ocr_recognition_test.cpp
  ocr_page_decoding_test.cpp
  ocr_page_memory_test.cpp
  ocr_engine_threads_test.cpp
  ocr_listing_finding_test.cpp
  ocr_pdf_test.cpp
  ocr_reading_policy_test.cpp
  ocr_page_glyphs_test.cpp
  ocr_page_preparation_test.cpp
  ocr_lines_mapped_back_test.cpp
  ocr_page_reduction_test.cpp
  ocr_line_cut_test.cpp
  image_size_test.cpp
)
# Leptonica itself writes the multi-page TIFF the tests read.
find_package(ZLIB REQUIRED)
target_link_libraries(ocr_tests PRIVATE ocr test_support PkgConfig::LEPT ZLIB::ZLIB GTest::gtest_main)
target_compile_definitions(ocr_tests PRIVATE MOLTARA_OCR_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/fixtures/ocr")
gtest_discover_tests(ocr_tests NO_PRETTY_VALUES)
