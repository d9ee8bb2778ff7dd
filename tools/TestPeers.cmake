# The peers that are Node programs (tests/peers: the blob storage emulator and the storage side of
# the SOAP peer), installed from the committed lock file into the build tree's peers/ folder by
# `npm ci`, once, and again only when the package or lock file changes.
set(CORVINA_PEERS_DIR ${CMAKE_BINARY_DIR}/peers)
# Included by the tests and the benchmarks; the first one defines the step.
if(TARGET corvina_test_peers_npm)
    return()
endif()
set(corvina_peers_stamp ${CORVINA_PEERS_DIR}/node_modules/.corvina-installed)
find_program(CORVINA_NPM npm REQUIRED)
add_custom_command(OUTPUT ${corvina_peers_stamp}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CORVINA_PEERS_DIR}
    COMMAND ${CMAKE_COMMAND} -E copy ${PROJECT_SOURCE_DIR}/tests/peers/package.json
            ${PROJECT_SOURCE_DIR}/tests/peers/package-lock.json ${CORVINA_PEERS_DIR}
    COMMAND ${CORVINA_NPM} ci --no-audit --no-fund --ignore-scripts --loglevel=error
    COMMAND ${CMAKE_COMMAND} -E touch ${corvina_peers_stamp}
    WORKING_DIRECTORY ${CORVINA_PEERS_DIR}
    DEPENDS ${PROJECT_SOURCE_DIR}/tests/peers/package.json ${PROJECT_SOURCE_DIR}/tests/peers/package-lock.json
    COMMENT "Installing the test peers (npm ci into ${CORVINA_PEERS_DIR})"
    VERBATIM)
add_custom_target(corvina_test_peers_npm DEPENDS ${corvina_peers_stamp})
file(MAKE_DIRECTORY ${CORVINA_PEERS_DIR})

