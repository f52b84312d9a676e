# The window's tests.
if(TARGET shell)
  find_package(Qt6 REQUIRED COMPONENTS Test)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(SHELL_LIBSPECTRUM REQUIRED IMPORTED_TARGET libspectrum)

  add_qt_tests(shell_tests
    UNITS shell_startup shell_editor shell_commands shell_autocheck shell_close shell_listing_text
          shell_dialogs shell_comfort shell_check_all shell_page_pane shell_page_region shell_reading_doubt
          shell_save_tap
          shell_tape shell_command_line shell_keyboard shell_steady_window
          shell_status_notes shell_dialog_wait shell_gutter shell_marks shell_icons shell_paint_threads
    LIBRARIES PkgConfig::SHELL_LIBSPECTRUM)
  target_compile_definitions(shell_tests PRIVATE MOLTARA_VERSION="${PROJECT_VERSION}"
                                                 MOLTARA_WINDOW_PROGRAM="$<TARGET_FILE:moltara>")
  add_dependencies(shell_tests moltara)
  # Page recognition on its worker thread, apart: CI builds it alone under
  # ThreadSanitizer.
  pkg_check_modules(SHELL_LEPT REQUIRED IMPORTED_TARGET lept)
  add_qt_tests(shell_recognition_tests
    UNITS shell_recognition_controller shell_page_recognition shell_pdf shell_region
    LIBRARIES PkgConfig::SHELL_LEPT)
  target_compile_definitions(shell_recognition_tests PRIVATE
                             MOLTARA_OCR_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/fixtures/ocr")
endif()
