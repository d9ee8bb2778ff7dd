# The journeys drive the whole program headless on a screen of a small laptop's size, each with a
# home folder of its own; their screenshots go to screenshots/journeys/.
find_package(Qt6 REQUIRED COMPONENTS Test)
target_link_libraries(${corvina_area_target} PRIVATE Qt6::Test)
set(journey_home ${CMAKE_CURRENT_BINARY_DIR}/journey-home)
file(MAKE_DIRECTORY ${journey_home})
gtest_discover_tests(${corvina_area_target} DISCOVERY_TIMEOUT 60
    PROPERTIES TIMEOUT 600 ENVIRONMENT
    "QT_QPA_PLATFORM=offscreen:configfile=${corvina_area_dir}/screen-1366x768.json;${CORVINA_TEST_SANITIZER_ENV};HOME=${journey_home};XDG_CONFIG_HOME=${journey_home}/.config")
