# The window's tests: Qt Test on the offscreen platform, one executable per unit.
if(TARGET shell)
  find_package(Qt6 REQUIRED COMPONENTS Test)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(SHELL_LIBSPECTRUM REQUIRED IMPORTED_TARGET libspectrum)

  foreach(unit startup editor commands autocheck close listing_text dialogs save_tap
               page_pane recognition_controller)
    add_executable(shell_${unit}_test shell_${unit}_test.cpp)
    set_target_properties(shell_${unit}_test PROPERTIES AUTOMOC ON)
    target_link_libraries(shell_${unit}_test PRIVATE shell Qt6::Test)
    add_test(NAME shell_${unit} COMMAND shell_${unit}_test)
    set_tests_properties(shell_${unit} PROPERTIES ENVIRONMENT QT_QPA_PLATFORM=offscreen)
  endforeach()
  target_link_libraries(shell_save_tap_test PRIVATE PkgConfig::SHELL_LIBSPECTRUM)
endif()
