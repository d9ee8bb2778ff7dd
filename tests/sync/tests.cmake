# The unit file and cloud backup tests run with a home and configuration folder of their own.
set(sync_test_home ${CMAKE_CURRENT_BINARY_DIR}/sync-test-home)
file(MAKE_DIRECTORY ${sync_test_home})
gtest_discover_tests(${corvina_area_target} DISCOVERY_TIMEOUT 60
    PROPERTIES ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen;${CORVINA_TEST_SANITIZER_ENV};HOME=${sync_test_home};XDG_CONFIG_HOME=${sync_test_home}/.config")
# Cloud backups talk to blob storage (the emulator of the build tree's peers) and the SOAP peer.
target_link_libraries(${corvina_area_target} PRIVATE corvina_test_peer)
