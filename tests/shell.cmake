# The window's tests.
if(TARGET shell)
  find_package(Qt6 REQUIRED COMPONENTS Test)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(SHELL_LIBSPECTRUM REQUIRED IMPORTED_TARGET libspectrum)

  foreach(unit startup editor commands autocheck close listing_text dialogs comfort check_all
               page_pane recognition_controller reading_doubt)
    add_qt_test(shell_${unit})
  endforeach()
  add_qt_test(shell_save_tap PkgConfig::SHELL_LIBSPECTRUM)
  target_compile_definitions(shell_startup_test PRIVATE MOLTARA_VERSION="${PROJECT_VERSION}")
  add_qt_test(shell_tape)
  pkg_check_modules(SHELL_LEPT REQUIRED IMPORTED_TARGET lept)
  add_qt_test(shell_page_recognition PkgConfig::SHELL_LEPT)
  target_compile_definitions(shell_page_recognition_test PRIVATE
                             MOLTARA_OCR_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/fixtures/ocr")
endif()
