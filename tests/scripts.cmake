# The scripts around the build: make run's display check, install-deps's groups.
add_test(NAME make_run_display COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/check_display_test.sh ${PROJECT_SOURCE_DIR})
# What scripts/install-deps installs for each command.
add_test(NAME install_deps_groups COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/install_deps_test.sh ${PROJECT_SOURCE_DIR})
