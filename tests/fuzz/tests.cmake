# The fuzz area's regular test replays the seeds and former crashes through the fuzz entries. The
# libFuzzer targets themselves are a tree of their own: fuzz.cmake, configured with CORVINA_FUZZ.
gtest_discover_tests(${corvina_area_target} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${CORVINA_TEST_SANITIZER_ENV}")
target_include_directories(${corvina_area_target} PRIVATE ${corvina_area_dir})
corvina_path_definitions(${corvina_area_target} CORVINA_FUZZ_CRASHES_DIR="${corvina_area_dir}/crashes")
