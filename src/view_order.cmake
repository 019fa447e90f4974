# The order inside the view library, checked at build time: core/ui is the bottom and includes no other
# view folder, widgets include no dialog or page, dialogs include no page. An include against it fails
# the build with the file and the line.
#   cmake -DSOURCE_DIR=<src> -DVIEW_FOLDERS=<view folders, separated by "|"> -P view_order.cmake

string(REPLACE "|" ";" above_core_ui "${VIEW_FOLDERS}")
list(REMOVE_ITEM above_core_ui core/ui)
list(JOIN above_core_ui "|" above_core_ui)

# A folder, then the folders it must not include, separated by "|".
set(rules "core/ui:${above_core_ui}" "widgets:dialogs|screens" "dialogs:screens")

set(offences "")
foreach(rule IN LISTS rules)
    string(FIND "${rule}" ":" colon)
    string(SUBSTRING "${rule}" 0 ${colon} folder)
    math(EXPR after "${colon} + 1")
    string(SUBSTRING "${rule}" ${after} -1 forbidden)
    file(GLOB_RECURSE files RELATIVE "${SOURCE_DIR}" "${SOURCE_DIR}/${folder}/*.h" "${SOURCE_DIR}/${folder}/*.cpp")
    foreach(file IN LISTS files)
        file(STRINGS "${SOURCE_DIR}/${file}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<](${forbidden})/")
        foreach(line IN LISTS lines)
            string(STRIP "${line}" line)
            list(APPEND offences "  ${file}: ${line}")
        endforeach()
    endforeach()
endforeach()

if(offences)
    list(JOIN offences "\n" text)
    message(FATAL_ERROR "An include against the view library's order (core/ui < widgets < dialogs < pages):\n${text}")
endif()
