# The scripts around the build: make run's display check, install-deps's groups,
# the style check.
add_test(NAME make_run_display COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/check_display_test.sh ${PROJECT_SOURCE_DIR})
# What scripts/install-deps installs for each command.
add_test(NAME install_deps_groups COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/install_deps_test.sh ${PROJECT_SOURCE_DIR})
# scripts/check-style's formatting part, where clang-format is installed.
find_program(CLANG_FORMAT NAMES clang-format-14 clang-format)
if(CLANG_FORMAT)
  add_test(NAME check_style_format COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/check_style_test.sh ${PROJECT_SOURCE_DIR})
endif()
# The README sends a newcomer to build/bin for both programs.
if(TARGET moltara)
  add_test(NAME programs_in_build_bin
           COMMAND sh -c "[ -x \"$0/bin/moltara\" ] && \"$0/bin/moltara-check\" --version" ${PROJECT_BINARY_DIR})
endif()
