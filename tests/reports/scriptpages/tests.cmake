# These tests make a QGuiApplication even to list themselves, so they are listed when CTest runs
# (with the offscreen platform) rather than right after the build, where no display may exist.
gtest_discover_tests(${corvina_area_target} DISCOVERY_TIMEOUT 60 DISCOVERY_MODE PRE_TEST
    PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen;${CORVINA_TEST_SANITIZER_ENV}")
