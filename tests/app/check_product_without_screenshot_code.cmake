# The shipped client carries none of the screenshot tool: no symbol of its code and none of the
# variables it is driven by (sign-in and dialogs included).
#   cmake -DCLIENT=<brenvox-hmi> -DNM=<nm> -DGREP=<grep> -P check_product_without_screenshot_code.cmake
# nm and grep do the reading: CMake's own regular expressions take minutes over a binary this size.
if(NOT EXISTS "${CLIENT}")
    message(FATAL_ERROR "no client at '${CLIENT}'")
endif()
execute_process(COMMAND "${NM}" -C "${CLIENT}" COMMAND "${GREP}" -i -c "" RESULTS_VARIABLE results
                OUTPUT_VARIABLE symbol_count OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT results STREQUAL "0;0" OR symbol_count LESS 1000)
    message(FATAL_ERROR "'${NM}' could not list the client's symbols (${results}, ${symbol_count} lines)")
endif()
execute_process(COMMAND "${NM}" -C "${CLIENT}" COMMAND "${GREP}" -i "screenshot" OUTPUT_VARIABLE symbols)
execute_process(COMMAND "${GREP}" -a -o "BRENVOX_SCREENSHOT_[A-Z_]*" "${CLIENT}" OUTPUT_VARIABLE variables)
if(NOT symbols STREQUAL "" OR NOT variables STREQUAL "")
    # One unbroken word first: CMake wraps a long message at its spaces.
    message(FATAL_ERROR "screenshot-code-found in ${CLIENT}:\n${symbols}${variables}")
endif()
message(STATUS "no screenshot code in ${CLIENT}")
