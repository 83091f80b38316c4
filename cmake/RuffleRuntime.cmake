# The Flash emulator's web build, from the npm lock file, copied beside the
# program; the list of its files is generated for the game area's check.
set(RUFFLE_SOURCE ${CMAKE_SOURCE_DIR}/node_modules/@ruffle-rs/ruffle)
if(NOT EXISTS ${RUFFLE_SOURCE}/ruffle.js)
    message(FATAL_ERROR "The Flash emulator's runtime (npm package @ruffle-rs/ruffle) is missing: run 'npm ci' "
                        "in ${CMAKE_SOURCE_DIR} first (make does it).")
endif()
file(GLOB RUFFLE_FILES ${RUFFLE_SOURCE}/*.js ${RUFFLE_SOURCE}/*.wasm ${RUFFLE_SOURCE}/LICENSE_*)
set(RUFFLE_RUNTIME_FILES)  # what the player loads (the licences are in the package's copyright)
set(RUFFLE_RUNTIME_NAMES "")
set(RUFFLE_COPIES)
foreach(file ${RUFFLE_FILES})
    get_filename_component(name ${file} NAME)
    if(name STREQUAL "ruffle.js")
        add_custom_command(OUTPUT ${LEARN3A_APP_DIR}/ruffle/${name}
            COMMAND ${CMAKE_COMMAND} -DSOURCE=${file} -DTARGET=${LEARN3A_APP_DIR}/ruffle/${name}
                    -P ${CMAKE_SOURCE_DIR}/cmake/CopyRuffleScript.cmake
            DEPENDS ${file} ${CMAKE_SOURCE_DIR}/cmake/CopyRuffleScript.cmake)
    else()
        add_custom_command(OUTPUT ${LEARN3A_APP_DIR}/ruffle/${name}
            COMMAND ${CMAKE_COMMAND} -E copy_if_different ${file} ${LEARN3A_APP_DIR}/ruffle/${name}
            DEPENDS ${file})
    endif()
    list(APPEND RUFFLE_COPIES ${LEARN3A_APP_DIR}/ruffle/${name})
    if(NOT name MATCHES "^LICENSE")
        list(APPEND RUFFLE_RUNTIME_FILES ${LEARN3A_APP_DIR}/ruffle/${name})
        string(APPEND RUFFLE_RUNTIME_NAMES "    \"${name}\",\n")
    endif()
endforeach()
add_custom_target(ruffle_runtime ALL DEPENDS ${RUFFLE_COPIES})
# The list the game area checks at start-up: every file the player loads.
file(CONFIGURE OUTPUT ${CMAKE_BINARY_DIR}/generated/ui/PlayerRuntimeFiles.h CONTENT
"#pragma once
// Made by the build from the runtime in package-lock.json: the files of the
// game player's runtime, each of which must lie in ruffle/ beside the program.
inline constexpr const char* kPlayerRuntimeFiles[] = {
${RUFFLE_RUNTIME_NAMES}};
")

