# The scripts around the build: make run's display check.
add_test(NAME make_run_display COMMAND sh ${CMAKE_CURRENT_SOURCE_DIR}/check_display_test.sh ${PROJECT_SOURCE_DIR})
