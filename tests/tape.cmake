find_package(PkgConfig REQUIRED)
pkg_check_modules(LIBSPECTRUM REQUIRED IMPORTED_TARGET libspectrum)

# Independent readers of what the tape writers produce (scripts/install-deps installs them).
find_program(LISTBASIC listbasic REQUIRED)
find_program(AUDIO2TAPE audio2tape REQUIRED)
find_program(FUSE_SDL fuse-sdl REQUIRED)
find_file(OPENSE_ROM opense.rom PATHS /usr/share/spectrum-roms NO_DEFAULT_PATH REQUIRED)

add_executable(tape_tests
  tape_summary_test.cpp
  tape_writers_test.cpp
  tape_libspectrum_test.cpp
  tape_save_image_test.cpp
  tape_loader_test.cpp
  tape_wav_test.cpp
  tape_fuse_test.cpp
)
target_link_libraries(tape_tests PRIVATE tape save test_support PkgConfig::LIBSPECTRUM GTest::gtest_main)
target_compile_definitions(tape_tests PRIVATE LISTBASIC="${LISTBASIC}" AUDIO2TAPE="${AUDIO2TAPE}"
                                              FUSE_SDL="${FUSE_SDL}" OPENSE_ROM="${OPENSE_ROM}")
gtest_discover_tests(tape_tests)
